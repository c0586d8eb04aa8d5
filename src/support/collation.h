// The elements names are collated by: each character gives one or two elements, a primary
// weight (class and base letter) and an accent weight. Names compare by the primary weights
// first, then by the accents; case never counts.
#pragma once

#include <cstdint>
#include <string_view>

namespace lm {

// Classes of the primary weights, in their order.
enum : uint32_t { kSymbol = 0, kDigitClass = 1, kLatinLetter = 2, kOtherLetter = 3 };

constexpr uint32_t Weight(uint32_t cls, uint32_t value) {
  return (cls << 16) | value;
}
constexpr uint32_t ClassOf(uint32_t primary) {
  return primary >> 16;
}
constexpr uint32_t ValueOf(uint32_t primary) {
  return primary & 0xFFFF;
}

// The elements of a text one after the other. Every primary weight is above 0.
class cCollationElements {
 public:
  // The text holds no NUL character (no name does).
  explicit cCollationElements(std::u16string_view s) : s_(s) {}

  // False at the end of the text.
  bool Next(uint32_t& primary, char16_t& accent);

 private:
  bool Expand(char16_t first, char16_t second, char16_t c, uint32_t& primary, char16_t& accent);

  std::u16string_view s_;
  size_t pos_ = 0;
  char16_t pending_ = 0;
  char16_t pendingAccent_ = 0;
};

}  // namespace lm
