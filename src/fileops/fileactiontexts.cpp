/*
 * Fills the placeholders of the file-action texts and formats numbers for them.
 */
#include "fileops/fileactiontexts.h"

#include "support/utf.h"

namespace fileactiontext {

std::u16string Fill(std::u16string_view text, const std::vector<std::u16string>& values) {
  std::u16string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only "%s" and "%d" are replaced, and only while values remain; extra placeholders stay as
    // literal text.
    if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u's' || text[i + 1] == u'd') &&
        next < values.size()) {
      out += values[next++];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::u16string Number(long long value) {
  return lm::FromUtf8(std::to_string(value));
}

std::u16string Bytes(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::u16string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes before each group of three digits counted from the right: 1234567 becomes
    // "1.234.567 Bytes".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u'.';
    out += static_cast<char16_t>(digits[i]);
  }
  return out + std::u16string(kBytes);
}

}  // namespace fileactiontext
