// Text helpers on UTF-16 texts: bounded copies, trimming, case-insensitive comparison, the
// number-aware name order, and the Windows-1252 ("ANSI") and code page 850 ("OEM") conversions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lm {

// Copies at most n - 1 characters of src (a buffer of n characters with its terminator);
// nothing happens when n is 0.
void CopyBounded(std::u16string& dst, std::u16string_view src, size_t n);
// Appends as much of src as keeps dst within n - 1 characters.
void AppendBounded(std::u16string& dst, std::u16string_view src, size_t n);
// The first limit characters of text (all of a shorter text); a surrogate pair at the cut is
// left out whole rather than split.
std::u16string_view CutText(std::u16string_view text, size_t limit);

// printf into dst, cut to at most n - 1 characters (never in the middle of a surrogate pair).
// The format and %s arguments are UTF-8 (pass UTF-16 texts through ToUtf8); note that a
// precision such as "%.260s" counts bytes of the UTF-8 argument. Returns the length of dst.
[[gnu::format(printf, 3, 4)]] size_t FormatBounded(std::u16string& dst, size_t n,
                                                   const char* format, ...);
// FormatBounded with a bound of 127 characters.
[[gnu::format(printf, 2, 3)]] size_t FormatShort(std::u16string& dst, const char* format, ...);

// Blanks are the characters with codes 1..32.
inline bool IsBlank(char16_t c) {
  return c >= 1 && c <= 32;
}
void TrimLeft(std::u16string& s);
void TrimRight(std::u16string& s);
void Trim(std::u16string& s);
// The text without leading and trailing blanks, as a view of the same characters.
std::u16string_view TrimView(std::u16string_view s);

// Position of the first character at or after from that is not (is) a blank; s.size() when none.
size_t SkipBlanks(std::u16string_view s, size_t from = 0);
size_t FindBlank(std::u16string_view s, size_t from = 0);
// Position of the n-th occurrence (n >= 1) of c; npos when there are fewer (or n < 1).
size_t FindNthChar(std::u16string_view s, char16_t c, int n);
// The last character, 0 for an empty text.
char16_t LastChar(std::u16string_view s);
// Removes the first n characters (all when n is at least the length).
void RemoveFirstChars(std::u16string& s, size_t n);
void ReplaceChar(std::u16string& s, char16_t from, char16_t to);

bool StartsWith(std::u16string_view s, std::u16string_view prefix);
// Prefix test on upper-cased characters.
bool StartsWithNoCase(std::u16string_view s, std::u16string_view prefix);
// Case-insensitive comparison by character codes: the difference of the first pair of characters
// that differ after upper-casing (the end of a text counts as code 0); 0 for equal texts.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
// The same on lower-cased characters over at most n characters.
int CompareNoCaseN(std::u16string_view a, std::u16string_view b, size_t n);

// The order a user expects between names, ignoring case: letters in alphabetical order with
// accented letters next to their base letter ("ß" as "ss"), symbols before digits before letters.
// -1, 0 or 1. This is the standard-library collation of the core; window code may use a
// QCollator-based one later.
int CollateNoCase(std::u16string_view a, std::u16string_view b);
// Names with digit runs compared by value ("Bild2" before "Bild10") and text runs by
// CollateNoCase; equal values with more leading zeros come first ("a007" before "a7"). -1, 0, 1.
int CompareNamesNumeric(std::u16string_view a, std::u16string_view b);
// Full paths compared component by component; a file sorts before the contents of a sibling
// folder. Components compare by CompareNamesNumeric when numeric is true, else by CollateNoCase.
int ComparePaths(std::u16string_view a, std::u16string_view b, bool numeric);

// The text in double quotes.
std::u16string Quote(std::u16string_view s);
// Removes a leading and a trailing double quote, each when present.
void Unquote(std::u16string& s);

// Windows-1252 ("ANSI") and code page 850 ("OEM"), both ways. Every byte has a character (the five
// undefined bytes of 1252 stand for the control characters of the same code); characters a code
// page cannot represent become '?' (no look-alike substitutes).
char16_t AnsiCharToWide(unsigned char c);
char16_t OemCharToWide(unsigned char c);
// The byte of c, or -1 when the code page cannot represent it.
int WideCharToAnsi(char16_t c);
int WideCharToOem(char16_t c);
std::u16string AnsiToWide(std::string_view src);
// A surrogate pair becomes a single '?', as does an unpaired surrogate.
std::string WideToAnsi(std::u16string_view src);
std::string WideToOem(std::u16string_view src);
// Bounded forms for a destination of n characters with its terminator: when the whole text does
// not fit in n - 1 characters (or n is 0) the conversion fails and dst is left empty.
bool AnsiToWide(std::u16string& dst, std::string_view src, size_t n);
bool WideToAnsi(std::string& dst, std::u16string_view src, size_t n);
bool WideToOem(std::string& dst, std::u16string_view src, size_t n);

}  // namespace lm
