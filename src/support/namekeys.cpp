#include "support/namekeys.h"

#include <cstdint>

#include "support/collation.h"
#include "support/utf.h"

namespace lm {

namespace {

// The bytes of a key. Only some of them can stand in each place of a key, and those of one place
// compare as the names do:
// - a primary weight: one byte for the common characters, a lead byte and two bytes for the rest,
//   symbols before digits before Latin letters before other letters;
// - kRunEnd after the primary weights of a text: less than any weight, so a shorter text whose
//   weights begin the longer one's comes first; the accents follow, one per weight;
// - kEnd after the last run of a name, less than anything that may stand in its place.
constexpr unsigned kEnd = 0x00;
constexpr unsigned kRunEnd = 0x01;
constexpr unsigned kSymbolWide = 0x81;  // symbols from U+0080; those below are their code + 1
constexpr unsigned kDigits = 0x82;      // '0' .. '9' as 0x82 .. 0x8B
constexpr unsigned kLatin = 0x8C;       // Latin base letters as kLatin + their code
constexpr unsigned kLatinWide = 0xEC;
constexpr unsigned kOtherWide = 0xED;

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

void Put(std::string& key, unsigned byte) {
  key.push_back(static_cast<char>(byte));
}

void Put16(std::string& key, unsigned value) {
  Put(key, value >> 8 & 0xFF);
  Put(key, value & 0xFF);
}

void Put32(std::string& key, uint32_t value) {
  Put16(key, value >> 16);
  Put16(key, value & 0xFFFF);
}

void PutPrimary(std::string& key, uint32_t primary) {
  const uint32_t value = ValueOf(primary);
  switch (ClassOf(primary)) {
    case kSymbol:
      if (value < 0x80) {
        Put(key, value + 1);
      } else {
        Put(key, kSymbolWide);
        Put16(key, value);
      }
      break;
    case kDigitClass:
      Put(key, kDigits + (value - u'0'));
      break;
    case kLatinLetter:
      if (value < kLatinWide - kLatin) {
        Put(key, kLatin + value);
      } else {
        Put(key, kLatinWide);
        Put16(key, value);
      }
      break;
    default:
      Put(key, kOtherWide);
      Put16(key, value);
      break;
  }
}

// A text as CollateNoCase sees it: its primary weights, kRunEnd, then its accents (a plain letter
// before an accented one).
void PutRun(std::string& key, std::u16string_view text) {
  uint32_t primary = 0;
  char16_t accent = 0;
  cCollationElements weights(text);
  while (weights.Next(primary, accent)) PutPrimary(key, primary);
  Put(key, kRunEnd);
  cCollationElements accents(text);
  while (accents.Next(primary, accent)) {
    if (accent == 0) {
      Put(key, 0);
    } else {
      Put(key, 1);
      Put16(key, accent);
    }
  }
}

// The digit runs of a name: where each begins, how many leading zeros it has and how long it is.
template <typename Visit>
void ForEachNumber(std::u16string_view name, Visit visit) {
  size_t i = 0;
  while (i < name.size()) {
    if (!IsDigit(name[i])) {
      ++i;
      continue;
    }
    size_t zeros = 0;
    while (i + zeros < name.size() && name[i + zeros] == u'0') ++zeros;
    size_t end = i + zeros;
    while (end < name.size() && IsDigit(name[end])) ++end;
    visit(i, zeros, end - i - zeros);
    i = end;
  }
}

}  // namespace

void AppendCollationKey(std::u16string_view name, std::string& key) {
  PutRun(key, name);
}

void AppendNumericNameKey(std::u16string_view name, std::string& key) {
  // A name that begins with a number sorts after the names beginning with a symbol and before
  // those beginning with a letter, the place of its first digit.
  if (!name.empty() && IsDigit(name[0])) Put(key, kDigits);
  // Text runs and numbers by value: the count of significant digits, then the digits.
  size_t text = 0;
  ForEachNumber(name, [&](size_t start, size_t zeros, size_t digits) {
    if (start > text) PutRun(key, name.substr(text, start - text));
    if (digits < 0xFE) {
      Put(key, static_cast<unsigned>(digits) + 1);
    } else {
      Put(key, 0xFF);
      Put32(key, static_cast<uint32_t>(digits));
    }
    for (size_t k = start + zeros; k < start + zeros + digits; ++k) Put(key, name[k]);
    text = start + zeros + digits;
  });
  if (name.size() > text) PutRun(key, name.substr(text));
  Put(key, kEnd);
  // Equal names otherwise: the first number with more leading zeros comes first.
  ForEachNumber(name, [&](size_t, size_t zeros, size_t) {
    if (zeros < 0xFF) {
      Put(key, 0xFF - static_cast<unsigned>(zeros));
    } else {
      Put(key, 0);
      Put32(key, 0xFFFFFFFFu - static_cast<uint32_t>(zeros));
    }
  });
}

void AppendNoCaseKey(std::u16string_view text, std::string& key) {
  for (const char16_t c : text) Put16(key, UpperChar(c));
  Put16(key, 0);
}

}  // namespace lm
