// Sort keys of names: two names from the input, and the order of their keys must be the order
// of the comparison each key stands for. Byte 0 separates the names; bytes below 0x80 are
// themselves, 0x80..0xBF pick a character from a table of letters with rules of their own, and
// a byte from 0xC0 takes the next two bytes as any UTF-16 unit but NUL.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/namekeys.h"
#include "support/texts.h"

namespace {

constexpr char16_t kSpecial[] =
    u"äÄöÖüÜßẞÆæĲĳŒœÞþÐðØøÅåÇçÉéÈèÑñŸÿŁłŠšŽž€…–—αΩЖж中€\u00A0\u00B2\u00BD"
    u"\u0130\u0131\u017F\u2160\u3000😀\uFFFD\uFFFF\u00D7\u00F7\u00AD";
constexpr size_t kSpecialCount = sizeof kSpecial / sizeof kSpecial[0] - 1;

int Sign(int v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

void Check(std::u16string_view a, std::u16string_view b,
           int (*compare)(std::u16string_view, std::u16string_view),
           void (*append)(std::u16string_view, std::string&)) {
  std::string keyA;
  std::string keyB;
  append(a, keyA);
  append(b, keyB);
  if (Sign(keyA.compare(keyB)) != Sign(compare(a, b))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string names[2];
  int which = 0;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = data[i];
    if (byte == 0) {
      if (++which == 2) break;
    } else if (byte < 0x80) {
      names[which] += static_cast<char16_t>(byte);
    } else if (byte < 0xC0) {
      names[which] += kSpecial[(byte - 0x80) % kSpecialCount];
    } else if (i + 2 < size) {
      const char16_t unit = static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]);
      if (unit != 0) names[which] += unit;
      i += 2;
    }
  }
  Check(names[0], names[1], lm::CollateNoCase, lm::AppendCollationKey);
  Check(names[0], names[1], lm::CompareNamesNumeric, lm::AppendNumericNameKey);
  Check(names[0], names[1], lm::CompareNoCase, lm::AppendNoCaseKey);
  return 0;
}
