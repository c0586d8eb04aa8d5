/*
 * Turns integers into German-style text and back, and does 32-bit arithmetic without overflow
 * along the way. The formatters build ASCII text with std::to_string or snprintf and widen it to
 * UTF-16. FormatFixed and ParseFixed both index kPow10 by the decimal count, after checking that
 * it is 0..9. The arithmetic helpers compute in double, int64_t or __int128 and pass the wide
 * result through a ClampToInt32 overload, so an out-of-range result saturates instead of wrapping.
 */
#include "support/numbers.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace lm {

namespace {

// 10^decimals for 0..9 decimals; 10^9 is the largest power of ten an int32_t holds, so more
// decimals are refused.
constexpr int32_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                100000, 1000000, 10000000, 100000000, 1000000000};

std::u16string Widen(const char* text) {
  std::u16string out;
  for (; *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}

// Inserts "." between groups of three digits counted from the right.
std::u16string GroupDigits(const std::string& digits) {
  std::u16string out;
  size_t start = 0;
  if (!digits.empty() && digits[0] == '-') {
    out += u'-';
    start = 1;
  }
  const size_t count = digits.size() - start;
  for (size_t i = 0; i < count; ++i) {
    // A dot goes before a digit when a multiple of three digits remains from it: for -1234, count
    // is 4, and at i = 1 three remain, giving -1.234.
    if (i > 0 && (count - i) % 3 == 0) out += u'.';
    out += static_cast<char16_t>(digits[start + i]);
  }
  return out;
}

// The cast truncates toward zero, so the callers round first.
int32_t ClampToInt32(double v) {
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int32_t ClampToInt32(__int128 v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

std::u16string FormatGroupedInt(int32_t value) {
  return GroupDigits(std::to_string(value));
}

std::u16string FormatGroupedUInt(uint32_t value) {
  return GroupDigits(std::to_string(value));
}

std::u16string FormatGroupedUInt64(uint64_t value) {
  return GroupDigits(std::to_string(value));
}

std::u16string FormatByteSize(uint32_t bytes) {
  static const char* const kUnits[] = {"Byte", "KB", "MB", "GB", "TB"};
  unsigned groups[4];
  // 10-bit groups for bytes, KiB, MiB and GiB; the highest holds at most 3 because the input has
  // 32 bits.
  for (int i = 0; i < 4; ++i) groups[i] = (bytes >> (10 * i)) & 1023;
  int unit = 0;
  // Only the highest non-zero group and the one below it are shown: 1536 gives whole 1 and part
  // 512, and 512 * 100 / 1024 = 50 gives 1,50 KB.
  for (int i = 3; i > 0; --i) {
    if (groups[i] != 0) {
      unit = i;
      break;
    }
  }
  unsigned whole = groups[unit];
  unsigned part = unit > 0 ? groups[unit - 1] : 0;
  // Four digits would not fit the three-digit display: 1000 KB is shown as 0,97 MB.
  if (whole >= 1000) {
    part = whole;
    whole = 0;
    ++unit;
  }
  char text[32];
  if (unit == 0) {
    std::snprintf(text, sizeof text, "%u %s", whole, kUnits[unit]);
  } else if (whole < 10) {
    // part is 0..1023, so the truncated hundredths stay 0..99, and %02u pads them to two digits.
    std::snprintf(text, sizeof text, "%u,%02u %s", whole, part * 100 / 1024, kUnits[unit]);
  } else if (whole < 100) {
    std::snprintf(text, sizeof text, "%u,%u %s", whole, part * 10 / 1024, kUnits[unit]);
  } else {
    std::snprintf(text, sizeof text, "%u %s", whole, kUnits[unit]);
  }
  return Widen(text);
}

int FormatFixed(std::u16string& dst, int32_t value, int decimals, int minDecimals,
                char16_t separator) {
  if (decimals < 0 || decimals > 9) return kFixedRange;
  // Both division and remainder truncate toward zero, so whole carries the sign and rest is made
  // non-negative: -15 with one decimal gives whole -1 and rest 5.
  const int32_t whole = value / kPow10[decimals];
  const int32_t rest = std::abs(value % kPow10[decimals]);
  char text[32];
  if (minDecimals <= 0 && rest == 0) {
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(whole));
    dst = Widen(text);
    return kFixedOk;
  }
  // The sign of a value between -1 and 0 is not in its integer part.
  const char* sign = value < 0 && whole == 0 ? "-" : "";
  std::snprintf(text, sizeof text, "%s%ld", sign, static_cast<long>(whole));
  dst = Widen(text);
  dst += separator;
  const size_t separatorPos = dst.size() - 1;
  std::snprintf(text, sizeof text, "%0*d", decimals, static_cast<int>(rest));
  dst += Widen(text);
  // With decimals 3 and minDecimals 1, 1200 is written 1,200 and trimmed to 1,2; a non-zero rest
  // always keeps its last non-zero digit.
  while (dst.size() > 1 && dst.back() == u'0' &&
         static_cast<int>(dst.size() - separatorPos - 1) > minDecimals) {
    dst.pop_back();
  }
  return kFixedOk;
}

int ParseFixed(std::u16string_view text, int decimals, int32_t* out) {
  if (decimals < 0 || decimals > 9) return kFixedRange;
  size_t i = 0;
  while (i < text.size() && text[i] >= 1 && text[i] <= 32) ++i;
  if (i == text.size()) return kFixedNoNumber;
  // The plus is taken before the minus, so +-5 reads as -5, while -+5 finds no digit and gives
  // kFixedNoNumber.
  if (text[i] == u'+') ++i;
  int sign = 1;
  if (i < text.size() && text[i] == u'-') {
    sign = -1;
    ++i;
  }
  bool anyDigit = false;
  while (i < text.size() && text[i] == u'0') {
    anyDigit = true;
    ++i;
  }
  int64_t whole = 0;
  int wholeDigits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    // Nine digits keep whole below 10^9, so whole * 10^9 still fits in 64 bits; leading zeros were
    // skipped above and do not count.
    if (++wholeDigits > 9) return kFixedRange;
    whole = whole * 10 + (text[i] - u'0');
    anyDigit = true;
    ++i;
  }
  const int64_t scaled = whole * kPow10[decimals];
  if (scaled > std::numeric_limits<int32_t>::max()) return kFixedRange;
  int64_t fraction = 0;
  if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
    ++i;
    int fractionDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      anyDigit = true;
      if (fractionDigits < decimals) {
        fraction = fraction * 10 + (text[i] - u'0');
        ++fractionDigits;
      }
    }
    for (; fractionDigits < decimals; ++fractionDigits) fraction *= 10;
  }
  // A fraction alone is a number (,5 with two decimals gives 50); a lone separator is not.
  if (!anyDigit) return kFixedNoNumber;
  // The fraction can push a value at the very top of the range beyond 32 bits.
  const int64_t result = (scaled + fraction) * sign;
  if (result > std::numeric_limits<int32_t>::max() ||
      result < std::numeric_limits<int32_t>::min()) {
    return kFixedRange;
  }
  *out = static_cast<int32_t>(result);
  return kFixedOk;
}

bool IsIntegerText(std::u16string_view text) {
  std::u16string_view digits = text;
  if (!digits.empty() && digits[0] == u'-') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 10) return false;
  for (char16_t c : digits) {
    if (!IsDigit(c)) return false;
  }
  if (digits.size() < 10) return true;
  // At equal length, comparing UTF-16 digits is numeric order; a negative text may reach
  // 2147483648 because its minus sign was removed.
  const std::u16string_view limit = digits.size() == text.size() ? u"2147483647" : u"2147483648";
  return digits <= limit;
}

int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
  const double divisor = c == 0 ? 1.0 : static_cast<double>(c);
  return ClampToInt32(std::round(static_cast<double>(a) * b / divisor));
}

int32_t MulMulDivRound(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  double divisor = static_cast<double>(d) * e;
  if (divisor == 0.0) divisor = 1.0;
  return ClampToInt32(std::round(static_cast<double>(a) * b * c / divisor));
}

int32_t MulDivTrunc(int32_t a, int32_t b, int32_t c) {
  // The 64-bit product cannot overflow, and the division truncates toward zero: 7, 3, 2 gives 10
  // and -7, 3, 2 gives -10.
  const int64_t divisor = c == 0 ? 1 : c;
  return ClampToInt32(static_cast<__int128>(static_cast<int64_t>(a) * b / divisor));
}

int CompareProducts(int32_t a, int32_t b, int32_t c, int32_t d) {
  const int64_t left = static_cast<int64_t>(a) * b;
  const int64_t right = static_cast<int64_t>(c) * d;
  return left < right ? -1 : (left > right ? 1 : 0);
}

int32_t Interpolate(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x) {
  if (x0 == x1) return y0;
  // Each difference needs 33 bits and their product up to 64, hence __int128; x0=0, y0=0, x1=3,
  // y1=10, x=1 gives 10 / 3 = 3.
  const __int128 step = static_cast<__int128>(static_cast<int64_t>(x) - x0) *
                        (static_cast<int64_t>(y1) - y0) / (static_cast<int64_t>(x1) - x0);
  return ClampToInt32(y0 + step);
}

int32_t InterpolateClamped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x) {
  if (x < x0) return y0;
  if (x > x1) return y1;
  return Interpolate(x0, y0, x1, y1, x);
}

int32_t Gcd(int32_t a, int32_t b) {
  if (a == 0 || b == 0) return 1;
  uint32_t u = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
  uint32_t v = b < 0 ? 0u - static_cast<uint32_t>(b) : static_cast<uint32_t>(b);
  while (v != 0) {
    const uint32_t r = u % v;
    u = v;
    v = r;
  }
  return static_cast<int32_t>(u);
}

int CommonTrailingZeroBits(uint32_t a, uint32_t b) {
  // A bit is clear in a | b only where both are clear: 12 | 8 is binary 1100 and gives 2. The zero
  // case is separate because std::countr_zero(0) is 32.
  const uint32_t both = a | b;
  return both == 0 ? 0 : std::countr_zero(both);
}

int BitCount(uint32_t v) {
  return std::popcount(v);
}

uint32_t SaturateToUInt32(int64_t v) {
  if (v < 0) return 0;
  if (v > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
    return std::numeric_limits<uint32_t>::max();
  }
  return static_cast<uint32_t>(v);
}

int32_t FindPair(const cIntPair* table, int32_t key) {
  // The scan ends at the first pair whose value is 0, so a key stored with 0 reads as absent, and
  // the first of any duplicate keys wins.
  for (; table->value != 0; ++table) {
    if (table->key == key) return table->value;
  }
  return 0;
}

int32_t FindPair(const cIntPair* table, size_t count, int32_t key) {
  for (size_t i = 0; i < count; ++i) {
    if (table[i].key == key) return table[i].value;
  }
  return 0;
}

}  // namespace lm
