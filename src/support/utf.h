// Conversions between the UTF-16 texts the program keeps and the UTF-8 the system speaks.
#pragma once

#include <string>
#include <string_view>

namespace lm {

// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16. A malformed sequence becomes U+FFFD.
std::u16string FromUtf8(std::string_view text);

// Lower-cases ASCII and Latin-1 letters; other characters stay as they are.
char16_t LowerChar(char16_t c);
std::u16string ToLower(std::u16string_view text);

// Upper-cases the letters of Latin-1, Latin Extended-A, Greek, Cyrillic and the full-width Latin
// letters by their simple one-character mapping ("ß" stays, "ÿ" becomes "Ÿ"); others stay.
char16_t UpperChar(char16_t c);
std::u16string ToUpper(std::u16string_view text);

}  // namespace lm
