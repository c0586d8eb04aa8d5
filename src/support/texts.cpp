/*
 * Implements the UTF-16 text helpers: bounded copies and printf-style formatting, trimming and
 * blank scans, case-insensitive comparisons, a number-aware name order, path ordering, and
 * Windows-1252 and code page 850 conversions through two tables indexed from byte 0x80. The
 * number-aware order alternates CompareTextRuns and CompareDigitRuns over shared positions i and
 * j, carrying a tie value that only the end decides. ComparePaths finds the first component where
 * two paths differ and hands it to CompareNamesNumeric or CollateNoCase. Formatting runs vsnprintf
 * to UTF-8, decodes the result with FromUtf8 and then cuts it to the bound.
 */
#include "support/texts.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "support/collation.h"
#include "support/utf.h"

namespace lm {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes without a character stand for the C1 control
// characters of the same code, so that every byte survives a round trip.
constexpr char16_t kAnsiHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code page 850 bytes 0x80..0xFF.
constexpr char16_t kOemHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// The character at k, or 0 past the end (the terminator of the text).
char16_t At(std::u16string_view s, size_t k) {
  // Returning 0 lets the comparison loops stop only when both texts are used up; a 0 character
  // inside a text also reads as its end.
  return k < s.size() ? s[k] : 0;
}

// Converts a UTF-16 text byte by byte; unrepresentable characters (and each surrogate pair)
// become one '?'.
template <typename ByteOf>
std::string Narrow(std::u16string_view src, ByteOf byteOf) {
  std::string out;
  out.reserve(src.size());
  for (size_t i = 0; i < src.size(); ++i) {
    const char16_t c = src[i];
    // A valid pair is consumed as one unit, but byteOf still sees only the high surrogate, which
    // both mappings reject with -1, so the pair yields a single '?'.
    if (IsHighSurrogate(c) && i + 1 < src.size() && IsLowSurrogate(src[i + 1])) ++i;
    const int b = byteOf(c);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

// Formats into a 256-byte stack buffer first, and only when the result does not fit formats again
// into a string of the exact size. The first pass uses a va_copy because a va_list that vsnprintf
// has consumed cannot be passed again; the second pass uses the untouched args. Unlike
// CopyBounded, an n of 0 clears dst.
size_t VFormatBounded(std::u16string& dst, size_t n, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char small[256];
  const int length = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  std::string text;
  if (length < 0) {
    text.clear();
  } else if (static_cast<size_t>(length) < sizeof small) {
    text.assign(small, static_cast<size_t>(length));
  } else {
    // vsnprintf needs room for its terminator; e.g. a 300-byte result is written into 301 bytes,
    // and then the terminator is cut off again.
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
  }
  std::u16string wide = FromUtf8(text);
  if (n == 0) {
    dst.clear();
    return 0;
  }
  // The bound counts UTF-16 units after decoding, not UTF-8 bytes.
  size_t keep = std::min(wide.size(), n - 1);
  // Dropping a high surrogate at the cut keeps its pair out whole; e.g. n = 128 and 130 units with
  // a high surrogate at index 126 keep 126. The check is skipped when nothing is cut, and keep > 0
  // guards the index.
  if (keep > 0 && keep < wide.size() && IsHighSurrogate(wide[keep - 1])) --keep;
  wide.resize(keep);
  dst = std::move(wide);
  return dst.size();
}

int Sign(int v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// A step of the number-aware comparison over a run of text: positions end at the next digit or
// the end. 0 when the runs compare equal.
int CompareTextRuns(std::u16string_view a, std::u16string_view b, size_t& i, size_t& j) {
  const size_t startA = i;
  const size_t startB = j;
  // Skips the identical prefix; stopping on an equal digit or the common end returns 0 with i and
  // j there, which leaves the digits to CompareDigitRuns.
  while (At(a, i) == At(b, j)) {
    const char16_t c = At(a, i);
    if (c == 0 || IsDigit(c)) return 0;
    ++i;
    ++j;
  }
  while (At(a, i) != 0 && !IsDigit(At(a, i))) ++i;
  while (At(b, j) != 0 && !IsDigit(At(b, j))) ++j;
  // Both runs include the common prefix, so "ab1" against "ab2" collates "ab" with "ab" and leaves
  // the digits to CompareDigitRuns. Both lengths are 0 only when the texts differ at the run start
  // itself.
  const size_t lengthA = i - startA;
  const size_t lengthB = j - startB;
  if (lengthA != 0 && lengthB != 0) {
    // A 0 from the collation, for runs it rates equal, returns with i and j past both runs, so the
    // comparison goes on.
    return CollateNoCase(a.substr(startA, lengthA), b.substr(startB, lengthB));
  }
  if (lengthA == 0 && lengthB == 0) return 0;
  // Text against a number or the end: the rest of the names decides, symbols and digits first.
  return CollateNoCase(a.substr(startA), b.substr(startB));
}

// Compares count digits character by character.
int CompareDigits(const char16_t* a, const char16_t* b, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
  }
  return 0;
}

// A step over the digit runs at i and j: compares their values; equal values with more digits
// (leading zeros) set the tie value, which only decides when nothing else does.
int CompareDigitRuns(std::u16string_view a, std::u16string_view b, size_t& i, size_t& j, int& tie) {
  size_t lengthA = 0;
  size_t lengthB = 0;
  while (IsDigit(At(a, i + lengthA))) ++lengthA;
  while (IsDigit(At(b, j + lengthB))) ++lengthB;
  int result = 0;
  int candidate = 0;
  // Equal lengths compare digit by digit, which orders the runs by value, and they leave no tie.
  if (lengthA == lengthB) {
    result = CompareDigits(a.data() + i, b.data() + j, lengthA);
  } else {
    // Mirror the shorter run onto b so that one rule serves both cases.
    const bool aLonger = lengthA > lengthB;
    const char16_t* longer = aLonger ? a.data() + i : b.data() + j;
    const char16_t* shorter = aLonger ? b.data() + j : a.data() + i;
    const size_t longLength = aLonger ? lengthA : lengthB;
    const size_t shortLength = aLonger ? lengthB : lengthA;
    const int direction = aLonger ? 1 : -1;
    // If the values turn out equal, the longer run (the one with leading zeros) sorts first: "007"
    // against "7" gives direction 1 and candidate -1.
    candidate = -direction;
    // A run of no digits happens only at the end of its text, so the side with digits is greater:
    // "a1" sorts after "a".
    if (shortLength == 0) {
      result = direction;
    } else {
      const size_t extra = longLength - shortLength;
      for (size_t k = 0; k < extra && result == 0; ++k) {
        // Any nonzero digit among the extra leading digits makes the longer value greater;
        // otherwise those digits are all zeros and the trailing digits decide, turned back by
        // direction.
        if (longer[k] > u'0') result = direction;
      }
      if (result == 0) result = direction * CompareDigits(longer + extra, shorter, shortLength);
    }
  }
  // Only the first leading-zero difference counts as the tie.
  if (tie == 0) tie = candidate;
  i += lengthA;
  j += lengthB;
  return result;
}

}  // namespace

// substr clamps the count, so a shorter src is copied whole; with n of 0, dst keeps its old
// contents.
void CopyBounded(std::u16string& dst, std::u16string_view src, size_t n) {
  if (n == 0) return;
  dst.assign(src.substr(0, n - 1));
}

std::u16string_view CutText(std::u16string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t keep = limit;
  // Cutting after a high surrogate would split its pair; e.g. limit 5 with text[4] a high
  // surrogate keeps 4.
  if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
  return text.substr(0, keep);
}

void AppendBounded(std::u16string& dst, std::u16string_view src, size_t n) {
  // e.g. n = 10 and a dst of 6 characters appends at most 3; a dst already at n - 1 characters or
  // longer is left as it is.
  if (n == 0 || dst.size() >= n - 1) return;
  dst.append(src.substr(0, n - 1 - dst.size()));
}

size_t FormatBounded(std::u16string& dst, size_t n, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const size_t length = VFormatBounded(dst, n, format, args);
  va_end(args);
  return length;
}

size_t FormatShort(std::u16string& dst, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // A bound of 128 leaves 127 characters.
  const size_t length = VFormatBounded(dst, 128, format, args);
  va_end(args);
  return length;
}

void TrimLeft(std::u16string& s) {
  s.erase(0, SkipBlanks(s));
}

void TrimRight(std::u16string& s) {
  size_t end = s.size();
  while (end > 0 && IsBlank(s[end - 1])) --end;
  s.resize(end);
}

void Trim(std::u16string& s) {
  TrimRight(s);
  TrimLeft(s);
}

std::u16string_view TrimView(std::u16string_view s) {
  s.remove_prefix(SkipBlanks(s));
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

size_t SkipBlanks(std::u16string_view s, size_t from) {
  while (from < s.size() && IsBlank(s[from])) ++from;
  // A from past the end returns s.size() rather than from.
  return std::min(from, s.size());
}

size_t FindBlank(std::u16string_view s, size_t from) {
  while (from < s.size() && !IsBlank(s[from])) ++from;
  return std::min(from, s.size());
}

size_t FindNthChar(std::u16string_view s, char16_t c, int n) {
  if (n < 1) return std::u16string_view::npos;
  size_t pos = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // pos counts matches only, so it reaches n at the n-th occurrence.
    if (s[i] == c && ++pos == static_cast<size_t>(n)) return i;
  }
  return std::u16string_view::npos;
}

char16_t LastChar(std::u16string_view s) {
  return s.empty() ? 0 : s.back();
}

void RemoveFirstChars(std::u16string& s, size_t n) {
  s.erase(0, std::min(n, s.size()));
}

void ReplaceChar(std::u16string& s, char16_t from, char16_t to) {
  for (auto& c : s) {
    if (c == from) c = to;
  }
}

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  // substr clamps, so an s shorter than prefix yields a shorter view that cannot be equal.
  return s.substr(0, prefix.size()) == prefix;
}

bool StartsWithNoCase(std::u16string_view s, std::u16string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (UpperChar(s[i]) != UpperChar(prefix[i])) return false;
  }
  return true;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  // Equal characters skip the upper-casing; the loop ends only at a common end or a difference.
  for (size_t i = 0;; ++i) {
    const char16_t ca = At(a, i);
    const char16_t cb = At(b, i);
    if (ca == cb) {
      if (ca == 0) return 0;
      continue;
    }
    // At an end the raw code of the other character decides, without upper-casing: "ab" against
    // "a" gives 98 - 0 = 98.
    if (ca == 0 || cb == 0) return static_cast<int>(ca) - static_cast<int>(cb);
    const char16_t ua = UpperChar(ca);
    const char16_t ub = UpperChar(cb);
    if (ua != ub) return static_cast<int>(ua) - static_cast<int>(ub);
  }
}

int CompareNoCaseN(std::u16string_view a, std::u16string_view b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // LowerChar folds only ASCII and Latin-1 letters, a narrower set than UpperChar in
    // CompareNoCase.
    const char16_t la = LowerChar(At(a, i));
    const char16_t lb = LowerChar(At(b, i));
    if (la != lb) return static_cast<int>(la) - static_cast<int>(lb);
    // A common end stops early, so n may exceed both lengths.
    if (la == 0) break;
  }
  return 0;
}

// Walks the collation elements of both texts in step: Next yields a primary weight and an accent
// value and returns false when its text runs out. The first primary difference decides at once.
// The first accent difference is only kept, and it decides only when every primary is equal and
// both texts end together. A text whose elements continue past the other's end is greater.
int CollateNoCase(std::u16string_view a, std::u16string_view b) {
  cCollationElements ea(a);
  cCollationElements eb(b);
  int accentOrder = 0;
  for (;;) {
    uint32_t pa = 0;
    uint32_t pb = 0;
    char16_t accentA = 0;
    char16_t accentB = 0;
    const bool moreA = ea.Next(pa, accentA);
    const bool moreB = eb.Next(pb, accentB);
    if (!moreA || !moreB) {
      if (moreA != moreB) return moreA ? 1 : -1;
      return accentOrder;
    }
    if (pa != pb) return pa < pb ? -1 : 1;
    if (accentOrder == 0 && accentA != accentB) accentOrder = accentA < accentB ? -1 : 1;
  }
}

int CompareNamesNumeric(std::u16string_view a, std::u16string_view b) {
  size_t i = 0;
  size_t j = 0;
  int tie = 0;
  // The names open with a text run, possibly empty; Sign keeps the result at -1, 0 or 1.
  int result = CompareTextRuns(a, b, i, j);
  if (result != 0) return Sign(result);
  // Each pass takes a digit run and then a text run; after a text run that returns 0, both
  // positions stand on a digit or the end.
  while (At(a, i) != 0 || At(b, j) != 0) {
    result = CompareDigitRuns(a, b, i, j, tie);
    if (result != 0) return result;
    if (At(a, i) == 0 && At(b, j) == 0) break;
    result = CompareTextRuns(a, b, i, j);
    if (result != 0) return Sign(result);
  }
  // Only names equal in every run get here, and the leading-zero tie then decides: "a007" before
  // "a7".
  return tie;
}

int ComparePaths(std::u16string_view a, std::u16string_view b, bool numeric) {
  constexpr char16_t kSep = u'/';
  for (;;) {
    size_t i = 0;
    size_t componentStart = 0;
    // Scans the common prefix and remembers where the component holding the first difference
    // begins; identical paths return 0. a[i] is in range there because At gave the same nonzero
    // character on both sides.
    while (At(a, i) == At(b, i)) {
      if (At(a, i) == 0) return 0;
      if (a[i] == kSep) componentStart = i + 1;
      ++i;
    }
    size_t endA = a.find(kSep, componentStart);
    size_t endB = b.find(kSep, componentStart);
    // e.g. "x/b.txt" against "x/a/c": the names start at 2, a has no further '/' and b does, so -1
    // is returned and the file sorts first although "a" comes before "b".
    const bool lastA = endA == std::u16string_view::npos;
    const bool lastB = endB == std::u16string_view::npos;
    if (lastA) endA = a.size();
    if (lastB) endB = b.size();
    // A file comes before the contents of a folder beside it.
    if (lastA != lastB) return lastA ? -1 : 1;
    const std::u16string_view nameA = a.substr(componentStart, endA - componentStart);
    const std::u16string_view nameB = b.substr(componentStart, endB - componentStart);
    const int result = numeric ? CompareNamesNumeric(nameA, nameB) : CollateNoCase(nameA, nameB);
    if (result != 0) return result;
    // Equal last components make the paths equal; otherwise both advance past their '/' and the
    // scan restarts on the rest, since names rated equal may still differ in characters, such as
    // by case.
    if (lastA) return 0;
    a.remove_prefix(endA + 1);
    b.remove_prefix(endB + 1);
  }
}

std::u16string Quote(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size() + 2);
  out += u'"';
  out += s;
  out += u'"';
  return out;
}

void Unquote(std::u16string& s) {
  // A text of a single quote loses it at the first step, and the second step finds it empty.
  if (!s.empty() && s.front() == u'"') s.erase(0, 1);
  if (!s.empty() && s.back() == u'"') s.pop_back();
}

char16_t AnsiCharToWide(unsigned char c) {
  // Only 0x80..0x9F need the table; every other byte has the code it names.
  return c >= 0x80 && c < 0xA0 ? kAnsiHigh[c - 0x80] : static_cast<char16_t>(c);
}

char16_t OemCharToWide(unsigned char c) {
  return c >= 0x80 ? kOemHigh[c - 0x80] : static_cast<char16_t>(c);
}

int WideCharToAnsi(char16_t c) {
  // 0xA0..0xFF are the same codes both ways; the rest searches the 32 table entries, so each entry
  // maps back to its byte.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int k = 0; k < 32; ++k) {
    if (kAnsiHigh[k] == c) return 0x80 + k;
  }
  return -1;
}

int WideCharToOem(char16_t c) {
  if (c < 0x80) return c;
  // Linear search of the table; no code above 0x7F is taken as itself.
  for (int k = 0; k < 128; ++k) {
    if (kOemHigh[k] == c) return 0x80 + k;
  }
  return -1;
}

std::u16string AnsiToWide(std::string_view src) {
  std::u16string out;
  out.reserve(src.size());
  for (char c : src) out += AnsiCharToWide(static_cast<unsigned char>(c));
  return out;
}

std::string WideToAnsi(std::u16string_view src) {
  return Narrow(src, WideCharToAnsi);
}

std::string WideToOem(std::u16string_view src) {
  return Narrow(src, WideCharToOem);
}

bool AnsiToWide(std::u16string& dst, std::string_view src, size_t n) {
  // One byte gives one character, so the length is checked before converting.
  if (n == 0 || src.size() > n - 1) {
    dst.clear();
    return false;
  }
  dst = AnsiToWide(src);
  return true;
}

bool WideToAnsi(std::string& dst, std::u16string_view src, size_t n) {
  // Surrogate pairs shrink to one '?', so the length is known only after converting; e.g. n = 4
  // with "abcd" fails and leaves dst empty.
  dst = WideToAnsi(src);
  if (n == 0 || dst.size() > n - 1) {
    dst.clear();
    return false;
  }
  return true;
}

bool WideToOem(std::string& dst, std::u16string_view src, size_t n) {
  dst = WideToOem(src);
  if (n == 0 || dst.size() > n - 1) {
    dst.clear();
    return false;
  }
  return true;
}

}  // namespace lm
