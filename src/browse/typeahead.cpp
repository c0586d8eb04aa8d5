/*
 * Grows the search text while characters arrive within kPauseMs of each other, capped at
 * kMaxChars.
 */
#include "browse/typeahead.h"

const std::u16string& cTypeAhead::Add(char16_t character, int64_t nowMs) {
  const bool continues = !text_.empty() && nowMs - lastMs_ <= kPauseMs;
  if (!continues) text_.clear();
  if (text_.size() < kMaxChars) text_.push_back(character);
  lastMs_ = nowMs;
  return text_;
}
