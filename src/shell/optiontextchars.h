// The character and number helpers the pieces of the option text share: ASCII case, digits, the
// leading decimal number of a value and the decimal form of a number.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace optiontext {

inline bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

inline bool StartsWithDigit(std::u16string_view text) {
  return !text.empty() && IsDigit(text[0]);
}

inline char16_t UpperAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

inline char16_t LowerAscii(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The decimal number the text starts with; long digit runs saturate far above every range.
inline int64_t LeadingNumber(std::u16string_view text) {
  constexpr int64_t kCap = int64_t{1} << 40;
  int64_t n = 0;
  for (char16_t c : text) {
    if (!IsDigit(c)) break;
    n = std::min(kCap, n * 10 + (c - u'0'));
  }
  return n;
}

inline void AppendDecimal(std::u16string& out, int64_t value) {
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
}

}  // namespace optiontext
