// The characters typed to find an item by the beginning of its name: a character that follows
// the previous one within 900 ms extends the search text, a later one starts it anew.
#pragma once

#include <cstdint>
#include <string>

class cTypeAhead {
 public:
  static constexpr int64_t kPauseMs = 900;
  static constexpr size_t kMaxChars = 79;

  // Takes a character typed at nowMs (a steady clock's milliseconds); returns the search text.
  const std::u16string& Add(char16_t character, int64_t nowMs);
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
  int64_t lastMs_ = 0;
};
