/*
 * Pins down the numeric helpers by example: grouped integer text with dots, byte sizes with units
 * and decimal commas, fixed-point formatting and parsing, 32-bit integer text checks, widened
 * multiply-divide arithmetic with clamping, interpolation, bit helpers and a pair lookup. The
 * tests feed edge values, chiefly the int32_t extremes kMin and kMax, to show where results
 * saturate instead of overflowing. The fixed-point tests also show that a failing call leaves its
 * output untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/numbers.h"

namespace {

// kMin has no positive int32_t counterpart, since its magnitude is one above kMax, so it exposes
// any code that negates first.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(NumbersGrouped, PutsDotsBetweenGroupsOfThreeFromTheRight) {
  struct Case {
    int32_t value;
    const char16_t* text;
  };
  const Case cases[] = {{0, u"0"},
                        {7, u"7"},
                        {999, u"999"},
                        {-999, u"-999"},
                        {1000, u"1.000"},
                        {-1234, u"-1.234"},
                        {12345, u"12.345"},
                        {123456, u"123.456"},
                        {1234567, u"1.234.567"},
                        {-123456, u"-123.456"},
                        {kMax, u"2.147.483.647"},
                        {kMin, u"-2.147.483.648"}};
  for (const Case& c : cases) EXPECT_EQ(lm::FormatGroupedInt(c.value), c.text) << c.value;
  // The unsigned and 64-bit variants cover values above the int32_t range, up to their own maxima.
  EXPECT_EQ(lm::FormatGroupedUInt(4294967295u), u"4.294.967.295");
  EXPECT_EQ(lm::FormatGroupedUInt(100000u), u"100.000");
  EXPECT_EQ(lm::FormatGroupedUInt(12u), u"12");
  EXPECT_EQ(lm::FormatGroupedUInt64(18446744073709551615ull), u"18.446.744.073.709.551.615");
  EXPECT_EQ(lm::FormatGroupedUInt64(4294967296ull), u"4.294.967.296");
}

TEST(NumbersByteSize, ChoosesUnitAndDecimalsBySize) {
  struct Case {
    uint32_t bytes;
    const char16_t* text;
  };
  // A value of four digits in one unit is shown in the next unit: 1000 bytes is 1000 / 1024 =
  // 0.976 KB, cut to 0,97 KB. Below 10 there are two decimals, below 100 one, above that none. So
  // 10 * 1024 + 1023 = 11263 bytes is 10.999 KB and shows as 10,9, and 4294967295 is 3.999 GB and
  // shows as 3,99.
  const Case cases[] = {
      {0, u"0 Byte"},
      {999, u"999 Byte"},
      {1000, u"0,97 KB"},  // four digits move up a unit
      {1023, u"0,99 KB"},
      {1024, u"1,00 KB"},
      {1536, u"1,50 KB"},
      {10 * 1024 + 1023, u"10,9 KB"},  // one decimal, truncated
      {100 * 1024 + 1023, u"100 KB"},
      {999 * 1024 + 1023, u"999 KB"},
      {1048575, u"0,99 MB"},
      {1048576, u"1,00 MB"},
      {10 * 1024 * 1024, u"10,0 MB"},
      {1000u * 1024 * 1024, u"0,97 GB"},
      {3u * 1024 * 1024 * 1024, u"3,00 GB"},
      {4294967295u, u"3,99 GB"},
  };
  for (const Case& c : cases) EXPECT_EQ(lm::FormatByteSize(c.bytes), c.text) << c.bytes;
}

TEST(NumbersFixed, FormatsWithSeparatorAndTrimsZeros) {
  struct Case {
    int32_t value;
    int decimals;
    int minDecimals;
    char16_t separator;
    const char16_t* text;
  };
  // The value is scaled by 10 to the power of decimals, so 1250 with 2 decimals is 12.50. Trailing
  // zeros are dropped down to minDecimals, giving 12,5, and the separator goes too when no
  // decimals remain. -5 with 1 decimal keeps its sign on the zero integer part: -0,5.
  const Case cases[] = {
      {1250, 2, 0, u',', u"12,5"},
      {1200, 2, 0, u',', u"12"},
      {1200, 2, 1, u',', u"12,0"},
      {1200, 2, 2, u',', u"12,00"},
      {1205, 2, 0, u'.', u"12.05"},
      {-5, 1, 0, u',', u"-0,5"},
      {-1250, 2, 0, u',', u"-12,5"},
      {-1200, 2, 0, u',', u"-12"},
      {7, 3, 0, u',', u"0,007"},
      {0, 2, 0, u',', u"0"},
      {0, 2, 1, u',', u"0,0"},
      {42, 0, 0, u',', u"42"},
      {kMin, 9, 0, u',', u"-2,147483648"},
      {kMax, 0, 0, u',', u"2147483647"},
  };
  for (const Case& c : cases) {
    // A result that was never written would keep this preset text and fail the comparison.
    std::u16string text = u"old";
    EXPECT_EQ(lm::FormatFixed(text, c.value, c.decimals, c.minDecimals, c.separator), lm::kFixedOk);
    EXPECT_EQ(text, c.text) << c.value << " " << c.decimals << " " << c.minDecimals;
  }
}

TEST(NumbersFixed, RejectsMoreThanNineDecimalsWithoutWriting) {
  std::u16string text = u"old";
  EXPECT_EQ(lm::FormatFixed(text, 5, 10, 0, u','), lm::kFixedRange);
  EXPECT_EQ(text, u"old");
  int32_t value = 77;
  // ParseFixed keeps the same limit of nine decimals and does not touch value when it refuses.
  EXPECT_EQ(lm::ParseFixed(u"1", 10, &value), lm::kFixedRange);
  EXPECT_EQ(value, 77);
}

TEST(NumbersFixed, ParsesTheFormattedTexts) {
  struct Case {
    const char16_t* text;
    int decimals;
    int result;
    int32_t value;
  };
  // Leading blanks and tabs are skipped, either , or . is taken as the separator, and reading
  // stops at the first character that cannot continue the number. Extra decimals are cut, not
  // rounded, so 12,345 with 2 decimals is 1234. At most nine integer digits are taken: 2147483647
  // with 0 decimals is refused, while 21474836,47 with 2 decimals is accepted. 21474837 with 2
  // decimals would scale to 2147483700, beyond kMax.
  const Case cases[] = {
      {u" 12,345", 2, lm::kFixedOk, 1234},  // further digits cut, not rounded
      {u"12.5", 2, lm::kFixedOk, 1250},
      {u"\t+-3,25x", 2, lm::kFixedOk, -325},
      {u"-0,5", 1, lm::kFixedOk, -5},
      {u",5", 2, lm::kFixedOk, 50},
      {u"7,", 1, lm::kFixedOk, 70},
      {u"0000000000012", 0, lm::kFixedOk, 12},  // leading zeros do not count as digits
      {u"999999999", 0, lm::kFixedOk, 999999999},
      {u"2147483647", 0, lm::kFixedRange, 0},  // a tenth digit
      {u"21474836,47", 2, lm::kFixedOk, 2147483647},
      {u"-21474836,47", 2, lm::kFixedOk, -2147483647},
      {u"21474837", 2, lm::kFixedRange, 0},  // integer part beyond the range
      {u"21474836,48", 2, lm::kFixedRange, 0},
      {u"abc", 2, lm::kFixedNoNumber, 0},
      {u"   ", 2, lm::kFixedNoNumber, 0},
      {u"", 2, lm::kFixedNoNumber, 0},
      {u"-", 2, lm::kFixedNoNumber, 0},
      {u",", 2, lm::kFixedNoNumber, 0},
      {u"-+1", 0, lm::kFixedNoNumber, 0},
  };
  for (const Case& c : cases) {
    // This sentinel shows that any failure leaves value unwritten.
    int32_t value = 12345678;
    EXPECT_EQ(lm::ParseFixed(c.text, c.decimals, &value), c.result)
        << std::u16string_view(c.text).size();
    EXPECT_EQ(value, c.result == lm::kFixedOk ? c.value : 12345678);
  }
}

TEST(NumbersFixed, FormattingThenParsingGivesTheValueBack) {
  for (int32_t value : {0, 1, -1, 9, 10, 99, 100, 1234, -1234, 100000, -987654, kMax, kMin + 1}) {
    for (int decimals = 0; decimals <= 9; ++decimals) {
      std::u16string text;
      ASSERT_EQ(lm::FormatFixed(text, value, decimals, 0, u','), lm::kFixedOk);
      int32_t back = 0;
      // Every value formatted with 0 to 9 decimals must parse back exactly unless the parser
      // reports a range error; for example, kMax with 0 decimals has ten digits and is skipped.
      const int result = lm::ParseFixed(text, decimals, &back);
      // The parser takes at most 9 integer digits and an integer part within the range.
      if (result == lm::kFixedRange) continue;
      EXPECT_EQ(result, lm::kFixedOk);
      EXPECT_EQ(back, value) << decimals;
    }
  }
}

TEST(NumbersInteger, AcceptsTextsThatFitThirtyTwoBits) {
  struct Case {
    const char16_t* text;
    bool accepted;
  };
  // Only an optional minus and digits are accepted, with no plus sign or blanks. At most ten
  // digits are allowed, leading zeros included, so 0000000001 passes but 00000000001 fails. The
  // value must fit int32_t: -2147483648 passes, 2147483648 fails.
  const Case cases[] = {{u"0", true},
                        {u"-0", true},
                        {u"123456789", true},
                        {u"2147483647", true},
                        {u"2147483648", false},
                        {u"-2147483648", true},
                        {u"-2147483649", false},
                        {u"9999999999", false},
                        {u"0000000001", true},
                        {u"00000000001", false},
                        {u"", false},
                        {u"-", false},
                        {u"+5", false},
                        {u"12a", false},
                        {u" 1", false},
                        {u"--1", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(lm::IsIntegerText(c.text), c.accepted) << std::u16string_view(c.text).size();
  }
}

TEST(NumbersArithmetic, MulDivRoundsHalfAwayFromZeroAndClamps) {
  // Halves round away from zero: 5 / 2 = 2.5 gives 3, and -2.5 gives -3.
  EXPECT_EQ(lm::MulDivRound(5, 1, 2), 3);
  EXPECT_EQ(lm::MulDivRound(-5, 1, 2), -3);
  EXPECT_EQ(lm::MulDivRound(7, 1, 3), 2);
  EXPECT_EQ(lm::MulDivRound(7, 3, 0), 21);  // divisor 0 counts as 1
  // The product is clamped to the int32_t range: kMax * kMax gives kMax, and kMax * kMin gives
  // kMin.
  EXPECT_EQ(lm::MulDivRound(kMax, kMax, 1), kMax);
  EXPECT_EQ(lm::MulDivRound(kMax, kMin, 1), kMin);
  EXPECT_EQ(lm::MulDivRound(100000, 100000, 100000), 100000);  // no 32-bit overflow inside
  EXPECT_EQ(lm::MulMulDivRound(3, 5, 7, 2, 4), 13);            // 105 / 8 = 13.125
  EXPECT_EQ(lm::MulMulDivRound(1, 1, 3, 2, 1), 2);             // 1.5 rounds up
  EXPECT_EQ(lm::MulMulDivRound(-1, 1, 3, 2, 1), -2);
  // A zero factor makes the whole divisor 1, not only that factor: 2 * 3 * 4 = 24 is divided by 1,
  // giving 24 rather than 24 / 5.
  EXPECT_EQ(lm::MulMulDivRound(2, 3, 4, 0, 5), 24);
  // 65536 cubed is 2^48, far beyond int32_t, so the result clamps to kMax.
  EXPECT_EQ(lm::MulMulDivRound(65536, 65536, 65536, 1, 1), kMax);
}

TEST(NumbersArithmetic, MulDivTruncTruncatesTowardZero) {
  EXPECT_EQ(lm::MulDivTrunc(7, 1, 2), 3);
  EXPECT_EQ(lm::MulDivTrunc(-7, 1, 2), -3);
  EXPECT_EQ(lm::MulDivTrunc(7, -1, 2), -3);
  EXPECT_EQ(lm::MulDivTrunc(65536, 65536, 65536), 65536);  // 64-bit product
  // kMin * -1 is 2^31, one above kMax, so the result clamps; dividing kMin by -1 clamps the same
  // way.
  EXPECT_EQ(lm::MulDivTrunc(kMin, -1, 1), kMax);
  EXPECT_EQ(lm::MulDivTrunc(kMin, 1, -1), kMax);
  EXPECT_EQ(lm::MulDivTrunc(kMax, kMax, -1), kMin);
  // A zero divisor counts as 1 here too.
  EXPECT_EQ(lm::MulDivTrunc(9, 4, 0), 36);
}

TEST(NumbersArithmetic, CompareProductsUsesWideProducts) {
  EXPECT_EQ(lm::CompareProducts(2, 3, 3, 2), 0);
  EXPECT_EQ(lm::CompareProducts(2, 3, 1, 7), -1);
  EXPECT_EQ(lm::CompareProducts(65536, 65536, 1, kMax), 1);  // 2^32 > 2^31 - 1
  // kMin * kMin = 2^62 is greater than kMax * kMax = 2^62 - 2^32 + 1, so the result is 1.
  EXPECT_EQ(lm::CompareProducts(kMin, kMin, kMax, kMax), 1);
  EXPECT_EQ(lm::CompareProducts(-1, 5, 1, -4), -1);
}

TEST(NumbersArithmetic, InterpolatesWithIntegerDivision) {
  // The arguments are two points and an x: the line through (0,0) and (10,100) at 5 gives 50.
  // Outside the points the line is extended, so (0,10) to (10,20) at 20 gives 30; when both x are
  // equal, the first y is returned.
  EXPECT_EQ(lm::Interpolate(0, 0, 10, 100, 5), 50);
  EXPECT_EQ(lm::Interpolate(0, 0, 3, 10, 1), 3);
  EXPECT_EQ(lm::Interpolate(0, 0, 3, -10, 1), -3);  // toward zero
  EXPECT_EQ(lm::Interpolate(0, 10, 10, 20, 20), 30);
  EXPECT_EQ(lm::Interpolate(4, 7, 4, 99, 100), 7);
  EXPECT_EQ(lm::Interpolate(kMin, kMin, kMax, kMax, 0), 0);  // no overflow inside
  // The clamped form keeps x within the two points, so -5 gives 10 and 15 gives 20.
  EXPECT_EQ(lm::InterpolateClamped(0, 10, 10, 20, -5), 10);
  EXPECT_EQ(lm::InterpolateClamped(0, 10, 10, 20, 15), 20);
  EXPECT_EQ(lm::InterpolateClamped(0, 10, 10, 20, 5), 15);
}

TEST(NumbersBits, GcdTrailingZerosAndCounts) {
  // Signs are ignored, and a zero argument gives 1 rather than the other number.
  EXPECT_EQ(lm::Gcd(12, 18), 6);
  EXPECT_EQ(lm::Gcd(-12, 18), 6);
  EXPECT_EQ(lm::Gcd(12, -18), 6);
  EXPECT_EQ(lm::Gcd(17, 5), 1);
  EXPECT_EQ(lm::Gcd(0, 5), 1);
  EXPECT_EQ(lm::Gcd(5, 0), 1);
  // kMin = -2^31 with 6 still gives 2, even though kMin has no positive int32_t counterpart.
  EXPECT_EQ(lm::Gcd(kMin, 6), 2);
  EXPECT_EQ(lm::Gcd(1200, 1024), 16);
  // This counts the trailing zero bits both numbers share: 8 has three and 12 has two, giving 2. A
  // zero takes the other number's count, and two zeros give 0.
  EXPECT_EQ(lm::CommonTrailingZeroBits(8, 12), 2);
  EXPECT_EQ(lm::CommonTrailingZeroBits(0, 16), 4);
  EXPECT_EQ(lm::CommonTrailingZeroBits(0, 0), 0);
  EXPECT_EQ(lm::CommonTrailingZeroBits(0x80000000u, 0), 31);
  EXPECT_EQ(lm::BitCount(0), 0);
  EXPECT_EQ(lm::BitCount(0xFFFFFFFFu), 32);
  EXPECT_EQ(lm::BitCount(0x00F00F01u), 9);
  // Negative values saturate to 0, and values above 2^32 - 1 saturate to the maximum.
  EXPECT_EQ(lm::SaturateToUInt32(-1), 0u);
  EXPECT_EQ(lm::SaturateToUInt32(4294967295LL), 4294967295u);
  EXPECT_EQ(lm::SaturateToUInt32(4294967296LL), 4294967295u);
  EXPECT_EQ(lm::SaturateToUInt32(123), 123u);
}

TEST(NumbersPairs, FindsValueStopsAtEndMarkerOrCount) {
  // The pairs are searched in order, and the {4, 0} pair ends the search, so key 8 behind it is
  // not found; 0 is returned for not found.
  const lm::cIntPair table[] = {{1, 10}, {5, 50}, {-3, 7}, {4, 0}, {8, 80}};
  EXPECT_EQ(lm::FindPair(table, 5), 50);
  EXPECT_EQ(lm::FindPair(table, -3), 7);
  EXPECT_EQ(lm::FindPair(table, 8), 0);  // behind the end marker
  EXPECT_EQ(lm::FindPair(table, 2), 0);
  // With three arguments the count comes first and the key second: a count of 5 finds key 8 past
  // the {4, 0} pair, a count of 2 leaves -3 out, and a count of 0 finds nothing.
  EXPECT_EQ(lm::FindPair(table, 5, 8), 80);
  EXPECT_EQ(lm::FindPair(table, 2, -3), 0);  // outside the count
  EXPECT_EQ(lm::FindPair(table, 0, 1), 0);
}

}  // namespace
