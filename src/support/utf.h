// Conversions between the UTF-16 texts the program keeps and the UTF-8 the system speaks.
#pragma once

#include <string>
#include <string_view>

namespace lm {

// Bytes that are not UTF-8 (Linux file names are bytes, and old ones are often Latin-1) are
// carried through the UTF-16 texts as the lone surrogates U+DC80 to U+DCFF, one per byte, and
// go back out as the same bytes: no two byte strings become one text.
inline constexpr char16_t kEscapedByteFirst = 0xDC80;
inline constexpr char16_t kEscapedByteLast = 0xDCFF;

// UTF-16 to UTF-8. A lone surrogate U+DC80 to U+DCFF becomes the byte it stands for; any other
// unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16. Every byte that does not belong to a well-formed sequence becomes the lone
// surrogate U+DC00 + byte.
std::u16string FromUtf8(std::string_view text);

// Lower-cases ASCII and Latin-1 letters; other characters stay as they are.
char16_t LowerChar(char16_t c);
std::u16string ToLower(std::u16string_view text);

// Upper-cases the letters of Latin-1, Latin Extended-A, Greek, Cyrillic and the full-width Latin
// letters by their simple one-character mapping ("ß" stays, "ÿ" becomes "Ÿ"); others stay.
char16_t UpperChar(char16_t c);
std::u16string ToUpper(std::u16string_view text);

}  // namespace lm
