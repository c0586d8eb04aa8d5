// Numbers as German text (grouped thousands, decimal comma, byte sizes) and small integer
// arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lm {

// Decimal digits with "." between groups of three, counted from the right; "-" kept.
// 1234567 gives "1.234.567", -1234 gives "-1.234".
std::u16string FormatGroupedInt(int32_t value);
std::u16string FormatGroupedUInt(uint32_t value);
std::u16string FormatGroupedUInt64(uint64_t value);

// A byte count in the largest unit that is not zero ("Byte", "KB", "MB", "GB"), with two, one or
// no decimals after a comma depending on the size: 999 gives "999 Byte", 1000 "0,97 KB",
// 1024 "1,00 KB", 10 MiB "10,0 MB". Decimals are truncated, not rounded.
std::u16string FormatByteSize(uint32_t bytes);

// Results of FormatFixed and ParseFixed.
enum : int {
  kFixedOk = 0,
  kFixedNoNumber = 1,  // ParseFixed: nothing but blanks, or no digit
  kFixedRange = 2,     // more than 9 decimals, too many digits or a value beyond 32 bits
};

// value counts units of 10^-decimals. Writes the integer part, then the separator and the
// decimals, trailing zeros removed down to minDecimals decimals; with minDecimals <= 0 and no
// remainder only the integer part. -5 with one decimal gives "-0,5". decimals above 9 give
// kFixedRange and leave dst untouched; otherwise kFixedOk.
int FormatFixed(std::u16string& dst, int32_t value, int decimals, int minDecimals,
                char16_t separator);

// The inverse of FormatFixed: skips leading blanks (codes 1..32), an optional "+" then an optional
// "-", up to 9 integer digits after leading zeros, then "." or "," and at most decimals fraction
// digits (further ones are ignored, not rounded). Text after the number is ignored.
// " 12,345" with 2 decimals gives 1234. *out is written only on kFixedOk.
int ParseFixed(std::u16string_view text, int decimals, int32_t* out);

// An optional "-" and 1 to 10 decimal digits that fit a signed 32-bit value.
bool IsIntegerText(std::u16string_view text);

// a*b/c in double precision, rounded half away from zero, clamped to 32 bits; c = 0 counts as 1.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c);
// a*b*c/(d*e) the same way.
int32_t MulMulDivRound(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
// a*b/c with a 64-bit product, truncated toward zero, clamped to 32 bits; c = 0 counts as 1.
int32_t MulDivTrunc(int32_t a, int32_t b, int32_t c);
// Sign of a*b - c*d: -1, 0 or 1.
int CompareProducts(int32_t a, int32_t b, int32_t c, int32_t d);

// y0 + (x - x0) * (y1 - y0) / (x1 - x0) with integer division (in 64 bits, clamped to 32 bits);
// y0 when x0 == x1.
int32_t Interpolate(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x);
// y0 left of x0, y1 right of x1, else Interpolate.
int32_t InterpolateClamped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x);

// Greatest common divisor of |a| and |b|; 1 when either is 0. Gcd(INT32_MIN, INT32_MIN) is 2^31,
// which comes back as INT32_MIN (the same bits; dividing INT32_MIN by it still gives 1).
int32_t Gcd(int32_t a, int32_t b);
// Number of low bits that are zero in both values; 0 when both are 0.
int CommonTrailingZeroBits(uint32_t a, uint32_t b);
int BitCount(uint32_t v);
uint32_t SaturateToUInt32(int64_t v);

// A (key, value) pair of a lookup table. Tables searched without a count end with a pair whose
// value is 0.
struct cIntPair {
  int32_t key;
  int32_t value;
};
// The value stored for key, or 0 when the table has none.
int32_t FindPair(const cIntPair* table, int32_t key);
int32_t FindPair(const cIntPair* table, size_t count, int32_t key);

}  // namespace lm
