/*
 * Tests the converters that turn palette lines into 8- or 24-bit lines, drop pixels and lines to
 * shrink a picture, undo mirrored lines and swap byte order, and the builder that joins them into
 * a reduced-read chain. Each converter gets a cCaptureWriter through SetNext, which takes
 * ownership, while the test keeps the raw pointer to read what arrived. The calls come in this
 * order: SetNext, then Init with the output and input format, then SetPalette, then WriteLine;
 * after a refused Init, WriteLine delivers nothing. The end-to-end tests run every depth and
 * orientation through the chain into a store and compare the stored bitmap with the shown picture
 * sampled at the kept columns and rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "helpers/capturewriter.h"
#include "image/converters/colorconv.h"
#include "image/converters/reduceconv.h"
#include "image/converters/storeconv.h"
#include "image/framework/picwriter.h"
#include "image/framework/reducedchain.h"
#include "sinktestpicture.h"

namespace {

using lmtest::cCaptureWriter;
using Bytes = std::vector<uint8_t>;

// ---- ComputeDecimation ----

TEST(ComputeDecimation, KnownReductions) {
  struct Case {
    int target, source;
    cDecimation expected;
  };
  // In these cases the factor is source / target and the start is half the dropped elements. For
  // 300 of 1000, the factor is 3 and the kept span is 1 + 299 * 3 = 898, so 102 are dropped, 51
  // before and 51 after. For 5000 of 10000, the single dropped element goes after, so the start is
  // 0. A target above the source keeps everything with a factor of 1.
  const Case cases[] = {
      {300, 1000, {3, 51, 300}},   {1000, 300, {1, 0, 300}}, {2000, 4001, {2, 1, 2000}},
      {5000, 10000, {2, 0, 5000}}, {3, 10, {3, 1, 3}},       {600, 1000, {1, 200, 600}},
      {300, 300, {1, 0, 300}},     {1, 7, {7, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + " of " + std::to_string(c.source));
    // Filled with -1 so that a field the function leaves unset shows up as a mismatch.
    cDecimation d{-1, -1, -1};
    ASSERT_TRUE(ComputeDecimation(c.target, c.source, &d));
    EXPECT_EQ(d.factor, c.expected.factor);
    EXPECT_EQ(d.start, c.expected.start);
    EXPECT_EQ(d.count, c.expected.count);
  }
}

TEST(ComputeDecimation, FailsWithoutElements) {
  cDecimation d;
  // A target or a source of zero or below has nothing to keep.
  EXPECT_FALSE(ComputeDecimation(0, 5, &d));
  EXPECT_FALSE(ComputeDecimation(5, 0, &d));
  EXPECT_FALSE(ComputeDecimation(-1, 5, &d));
  EXPECT_FALSE(ComputeDecimation(5, -1, &d));
}

TEST(ComputeDecimation, KeptElementsLieInsideAndCentred) {
  // Every pair up to 70 on each side, covering reductions, equal sizes and enlargements.
  for (int source = 1; source <= 70; ++source)
    for (int target = 1; target <= 70; ++target) {
      SCOPED_TRACE(std::to_string(target) + " of " + std::to_string(source));
      cDecimation d;
      ASSERT_TRUE(ComputeDecimation(target, source, &d));
      // There is no enlargement: the count never exceeds the source.
      ASSERT_EQ(d.count, std::min(target, source));
      const int last = d.start + (d.count - 1) * d.factor;
      ASSERT_GE(d.start, 0);
      ASSERT_LT(last, source);
      // The dropped elements are split evenly, one more after than before at most.
      const int after = source - 1 - last;
      ASSERT_TRUE(after == d.start || after == d.start + 1) << d.start << " " << after;
    }
  cDecimation d;
  // At the top of the int range, a single kept element must still start at half of the INT32_MAX -
  // 1 dropped elements.
  ASSERT_TRUE(ComputeDecimation(1, INT32_MAX, &d));
  EXPECT_EQ(d.start, (INT32_MAX - 1) / 2);
}

// ---- palettes ----

// Entry i of a test palette: no entry equals another one with red and blue exchanged.
uint32_t Colour(int i) {
  // Per entry, red falls by 3, green rises by 3 and blue rises by 2: entry 0 is 0xF02008 and entry
  // 1 is 0xED230A.
  return uint32_t(0xF0 - 3 * i) << 16 | uint32_t(0x20 + 3 * i) << 8 | uint32_t(0x08 + 2 * i);
}
// Each entry is blue, green, red and a zero byte, the layout passed with PAL_QUAD.
Bytes QuadPalette(int count) {
  Bytes p;
  for (int i = 0; i < count; ++i) {
    const uint32_t c = Colour(i);
    p.insert(p.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
  }
  return p;
}
// Each entry is red, green and blue, the layout passed with PAL_RGB.
Bytes RgbPalette(int count) {
  Bytes p;
  for (int i = 0; i < count; ++i) {
    const uint32_t c = Colour(i);
    p.insert(p.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  }
  return p;
}
// Blue, green, red of palette entries (-1: black).
Bytes BgrOf(std::initializer_list<int> entries) {
  // The 24-bit output here carries PF_BGR, so expected lines are built blue first.
  Bytes out;
  for (int i : entries) {
    const uint32_t c = i < 0 ? 0 : Colour(i);
    out.insert(out.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
  }
  return out;
}

// ---- cColorConv ----

struct ColorCase {
  const char* name;
  int inBits, target, length;
  Bytes input, expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
  *os << c.name;
}

class ColorConvTable : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorConvTable, ConvertsThroughThePalette) {
  const ColorCase& c = GetParam();
  // The sink is sized to the expected line and owned by the converter from SetNext on; the raw
  // pointer stays valid as long as conv.
  auto* sink = new cCaptureWriter(c.expected.size());
  cColorConv conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  // The input is two lines of c.length pixels at the input depth; the target depth decides the
  // output, and a 24-bit output comes with PF_BGR set.
  conv.Init({c.length, 2, c.inBits, 0}, c.target);
  EXPECT_EQ(conv.OutputFormat(), (cPicFormat{c.length, 2, c.target, c.target == 24 ? PF_BGR : 0}));
  const Bytes palette = QuadPalette(16);
  // The palette arrives after Init; in the 8-bit cases it is forwarded to the sink at that point.
  conv.SetPalette(palette.data(), 16, PAL_QUAD);
  conv.WriteLine(1, c.input.data());
  ASSERT_EQ(sink->received.size(), 1u);
  EXPECT_EQ(sink->received[0].index, 1);
  EXPECT_EQ(sink->received[0].bytes, c.expected);
  // Palette lines keep their palette; 24-bit lines need none.
  if (c.target == 8) {
    EXPECT_EQ(sink->paletteCalls, 1);
    EXPECT_EQ(sink->paletteKind, PAL_QUAD);
    EXPECT_EQ(sink->palette, palette);
  } else {
    EXPECT_EQ(sink->paletteCalls, 0);
  }
}

// Traced inputs: 0xA0 at 1 bit reads 1 0 1 0; 0x3C 0x50 at 4 bits reads 3, 12, 5, and the last
// nibble is unused; in EightTo24, index 255 lies past the 16 entries and comes out black.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ColorConvTable,
    ::testing::Values(ColorCase{"OneTo24", 1, 24, 4, {0xA0}, BgrOf({1, 0, 1, 0})},
                      ColorCase{"OneTo8", 1, 8, 10, {0xA0, 0x40}, {1, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
                      ColorCase{"FourTo24", 4, 24, 3, {0x3C, 0x50}, BgrOf({3, 12, 5})},
                      ColorCase{"FourTo8", 4, 8, 3, {0x3C, 0x50}, {3, 12, 5}},
                      ColorCase{"EightTo24", 8, 24, 3, {2, 15, 255}, BgrOf({2, 15, -1})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorConv, TakesOnlyWhatThePaletteHolds) {
  auto* sink = new cCaptureWriter(1);
  cColorConv conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  // Init is called twice with different input depths, and only the second one counts.
  conv.Init({1, 1, 8, 0}, 8);
  conv.Init({1, 1, 4, 0}, 8);  // a second Init replaces the first
  const Bytes big = QuadPalette(256);
  Bytes longer = big;
  longer.resize(300 * 4, 0x77);
  // Of the 300 entries offered, only 256 reach the sink, so the trailing 0x77 bytes never show.
  conv.SetPalette(longer.data(), 300, PAL_QUAD);
  EXPECT_EQ(sink->paletteCount, 256);
  EXPECT_EQ(sink->palette, big);
  // A null palette with a count of 5 goes on as five all-zero entries, 20 bytes.
  conv.SetPalette(nullptr, 5, PAL_QUAD);
  EXPECT_EQ(sink->palette, Bytes(20, 0));
  // A negative count hands on an empty palette.
  conv.SetPalette(big.data(), -4, PAL_QUAD);
  EXPECT_EQ(sink->paletteCount, 0);
}

TEST(ColorConv, SameDepthPassesTheLineAsItIs) {
  auto* sink = new cCaptureWriter(3);
  cColorConv conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  conv.Init({3, 1, 8, 0}, 8);
  const Bytes line = {1, 2, 3};
  conv.WriteLine(0, line.data());
  ASSERT_EQ(sink->received.size(), 1u);
  // At equal depths the converter hands on the caller's own pointer, not a copy.
  EXPECT_EQ(sink->received[0].handed, line.data());
}

// ---- cConv1or4To8Bit ----

struct UnpackCase {
  const char* name;
  cPicFormat input;
  int outLength;
  Bytes line, expected;
};

void PrintTo(const UnpackCase& c, std::ostream* os) {
  *os << c.name;
}

class Conv1or4To8BitTable : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(Conv1or4To8BitTable, UnpacksOneIndexPerByte) {
  const UnpackCase& c = GetParam();
  auto* sink = new cCaptureWriter(c.expected.size());
  cConv1or4To8Bit conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  cPicFormat output = c.input;
  output.bits = 8;
  // The output copies the input's flags, so for a transposed format the length set here runs along
  // the height.
  output.SetLineLength(c.outLength);
  ASSERT_TRUE(conv.Init(output, c.input));
  conv.WriteLine(4, c.line.data());
  ASSERT_EQ(sink->received.size(), 1u);
  EXPECT_EQ(sink->received[0].index, 4);
  EXPECT_EQ(sink->received[0].bytes, c.expected);
}

// 0xA0 0x40 at 1 bit reads 1 0 1 0 0 0 0 0 0 1. In the transposed case the line is a column of 10
// pixels, and 0x81 0xC0 gives 1 0 0 0 0 0 0 1 1 1. A shorter input line is padded with zero
// indices, and a longer one is cut at the output length.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conv1or4To8BitTable,
    ::testing::Values(
        UnpackCase{"TenBits", {10, 2, 1, 0}, 10, {0xA0, 0x40}, {1, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        UnpackCase{"Nibbles", {5, 2, 4, 0}, 5, {0x12, 0x34, 0x5F}, {1, 2, 3, 4, 5}},
        UnpackCase{"TransposedLineIsAColumn",
                   {2, 10, 1, PF_TRANSPOSE},
                   10,
                   {0x81, 0xC0},
                   {1, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
        UnpackCase{"ShorterInputLeavesZeros", {3, 1, 1, 0}, 5, {0xE0}, {1, 1, 1, 0, 0}},
        UnpackCase{"LongerInputIsCut", {5, 1, 4, 0}, 3, {0x12, 0x34, 0x50}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conv1or4To8Bit, RefusesOtherDepthsAndEmptyLines) {
  struct Case {
    const char* name;
    cPicFormat output, input;
  };
  // Each case breaks one rule: the output must be 8 bits, the input 1 or 4 bits, and both lines
  // need a length above zero.
  const Case cases[] = {
      {"24-bit output", {8, 1, 24, 0}, {8, 1, 1, 0}},
      {"8-bit input", {8, 1, 8, 0}, {8, 1, 8, 0}},
      {"24-bit input", {8, 1, 8, 0}, {8, 1, 24, 0}},
      {"no output length", {0, 1, 8, 0}, {8, 1, 1, 0}},
      {"no input length", {8, 1, 8, 0}, {0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* sink = new cCaptureWriter(8);
    cConv1or4To8Bit conv;
    conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
    EXPECT_FALSE(conv.Init(c.output, c.input));
    const Bytes line(8, 0xFF);
    // After a refused Init, a written line goes nowhere.
    conv.WriteLine(0, line.data());
    EXPECT_TRUE(sink->received.empty());
  }
}

// ---- cConv1or4To24Bit ----

TEST(Conv1or4To24Bit, ShortRgbPaletteLeavesTheOtherEntriesBlack) {
  auto* sink = new cCaptureWriter(12);
  cConv1or4To24Bit conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  ASSERT_TRUE(conv.Init({4, 1, 24, PF_BGR}, {4, 1, 4, 0}));
  // A full white palette comes first, then a two-entry RGB palette over it. Entries 2 and 15 come
  // out black, not white, so the second palette replaces the whole table.
  Bytes white(256 * 4, 0xFF);
  conv.SetPalette(white.data(), 256, PAL_QUAD);
  const Bytes two = RgbPalette(2);
  conv.SetPalette(two.data(), 2, PAL_RGB);
  const Bytes line = {0x01, 0x2F};  // entries 0, 1, 2, 15
  conv.WriteLine(0, line.data());
  ASSERT_EQ(sink->received.size(), 1u);
  EXPECT_EQ(sink->received[0].bytes, BgrOf({0, 1, -1, -1}));
  EXPECT_EQ(sink->paletteCalls, 0);  // the palette ends here
}

TEST(Conv1or4To24Bit, QuadPaletteAndOneBitLines) {
  auto* sink = new cCaptureWriter(27);
  cConv1or4To24Bit conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  // In this transposed 2 x 9 picture each line runs along the height, so it holds 9 one-bit
  // pixels.
  ASSERT_TRUE(conv.Init({2, 9, 24, PF_TRANSPOSE | PF_BGR}, {2, 9, 1, PF_TRANSPOSE}));
  const Bytes palette = QuadPalette(2);
  conv.SetPalette(palette.data(), 2, PAL_QUAD);
  const Bytes line = {0x6B, 0x80};  // 0 1 1 0 1 0 1 1 1
  conv.WriteLine(1, line.data());
  ASSERT_EQ(sink->received.size(), 1u);
  EXPECT_EQ(sink->received[0].bytes, BgrOf({0, 1, 1, 0, 1, 0, 1, 1, 1}));
}

TEST(Conv1or4To24Bit, OddPalettesAreHandledSafely) {
  struct Case {
    const char* name;
    bool present;
    int count;
    int kind;
    Bytes expected;  // entries 0 and 1
  };
  const Case cases[] = {
      {"no palette", false, 5, PAL_QUAD, BgrOf({-1, -1})},
      {"negative count", true, -3, PAL_QUAD, BgrOf({-1, -1})},
      {"more than 256 entries", true, 1000, PAL_QUAD, BgrOf({0, 1})},
      {"more than 256 RGB entries", true, 1000, PAL_RGB, BgrOf({0, 1})},
      {"unknown kind", true, 2, 7, BgrOf({-1, -1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* sink = new cCaptureWriter(6);
    cConv1or4To24Bit conv;
    conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
    ASSERT_TRUE(conv.Init({2, 1, 24, PF_BGR}, {2, 1, 1, 0}));
    // Exactly 256 entries: anything read past them is a fault the sanitizer sees.
    const Bytes palette = c.kind == PAL_RGB ? RgbPalette(256) : QuadPalette(256);
    conv.SetPalette(c.present ? palette.data() : nullptr, c.count, c.kind);
    const Bytes line = {0x40};
    conv.WriteLine(0, line.data());
    ASSERT_EQ(sink->received.size(), 1u);
    EXPECT_EQ(sink->received[0].bytes, c.expected);
  }
}

TEST(Conv1or4To24Bit, RefusesOtherDepths) {
  cConv1or4To24Bit conv;
  // Refused are an 8-bit output, an 8-bit input and an output line of length 0.
  EXPECT_FALSE(conv.Init({4, 1, 8, 0}, {4, 1, 1, 0}));
  EXPECT_FALSE(conv.Init({4, 1, 24, 0}, {4, 1, 8, 0}));
  EXPECT_FALSE(conv.Init({0, 1, 24, 0}, {4, 1, 4, 0}));
}

// ---- cConvScale8To24Bit ----

struct PickCase {
  const char* name;
  cPicFormat input, output;
  std::vector<int> picked;  // input pixels in output order; -1: nothing (black)
};

void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.name;
}

// An 8-bit line whose pixel j holds index j.
Bytes IndexLine(int length) {
  Bytes line(length);
  for (int j = 0; j < length; ++j) line[j] = static_cast<uint8_t>(j);
  return line;
}

class ConvScale8To24BitTable : public ::testing::TestWithParam<PickCase> {};

TEST_P(ConvScale8To24BitTable, PicksAndLooksUp) {
  const PickCase& c = GetParam();
  auto* sink = new cCaptureWriter(3 * c.picked.size());
  cConvScale8To24Bit conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  ASSERT_TRUE(conv.Init(c.output, c.input));
  const Bytes palette = RgbPalette(16);
  // A 16-entry palette covers every index the test lines hold (at most 9), so black in the output
  // means that no input pixel was picked there.
  conv.SetPalette(palette.data(), 16, PAL_RGB);
  const Bytes line = IndexLine(c.input.LineLength());
  conv.WriteLine(2, line.data());
  ASSERT_EQ(sink->received.size(), 1u);
  EXPECT_EQ(sink->received[0].index, 2);
  Bytes expected;
  for (int i : c.picked) {
    const Bytes one = BgrOf({i});
    expected.insert(expected.end(), one.begin(), one.end());
  }
  EXPECT_EQ(sink->received[0].bytes, expected);
  EXPECT_EQ(sink->paletteCalls, 0);
}

// Ten to three keeps pixels 1, 4 and 7, as ComputeDecimation gives for 3 of 10. With PF_MIRROR on
// the input only, shown pixel 1 is stored pixel 10 - 1 - 1 = 8, so the picks run 8, 5, 2. An
// output longer than its input is not enlarged; it ends in black.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvScale8To24BitTable,
    ::testing::Values(
        PickCase{"Same", {6, 1, 8, 0}, {6, 1, 24, PF_BGR}, {0, 1, 2, 3, 4, 5}},
        PickCase{"TenToThree", {10, 1, 8, 0}, {3, 1, 24, PF_BGR}, {1, 4, 7}},
        PickCase{"TenToThreeMirrored", {10, 1, 8, PF_MIRROR}, {3, 1, 24, PF_BGR}, {8, 5, 2}},
        PickCase{"Mirrored", {4, 1, 8, PF_MIRROR}, {4, 1, 24, PF_BGR}, {3, 2, 1, 0}},
        PickCase{"TransposedLineIsAColumn",
                 {2, 10, 8, PF_TRANSPOSE},
                 {2, 3, 24, PF_TRANSPOSE | PF_BGR},
                 {1, 4, 7}},
        PickCase{"LongerOutputEndsBlack", {3, 1, 8, 0}, {5, 1, 24, PF_BGR}, {0, 1, 2, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvScale8To24Bit, RefusesOtherDepths) {
  cConvScale8To24Bit conv;
  EXPECT_FALSE(conv.Init({4, 1, 24, 0}, {4, 1, 4, 0}));
  EXPECT_FALSE(conv.Init({4, 1, 8, 0}, {4, 1, 8, 0}));
  // With PF_TRANSPOSE the output line length is its height, here 0, so Init refuses it.
  EXPECT_FALSE(conv.Init({4, 0, 24, PF_TRANSPOSE}, {4, 1, 8, PF_TRANSPOSE}));
}

// ---- cConvScale24To24Bit ----

// Pixel j of a 24-bit test line: three bytes that tell j and their own position.
Bytes Line24(int length) {
  Bytes line;
  for (int j = 0; j < length; ++j)
    line.insert(line.end(), {uint8_t(0x10 + j), uint8_t(0x80 + j), uint8_t(0xF0 - j)});
  return line;
}

struct Pick24Case {
  const char* name;
  cPicFormat input, output;
  std::vector<int> picked;  // -1: nothing (zero)
  bool swapped;
  bool passThrough;
};

void PrintTo(const Pick24Case& c, std::ostream* os) {
  *os << c.name;
}

class ConvScale24To24BitTable : public ::testing::TestWithParam<Pick24Case> {};

TEST_P(ConvScale24To24BitTable, PicksReordersAndSwaps) {
  const Pick24Case& c = GetParam();
  auto* sink = new cCaptureWriter(3 * c.picked.size());
  cConvScale24To24Bit conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  ASSERT_TRUE(conv.Init(c.output, c.input));
  // Pass-through means the converter has nothing to change for this pair of formats.
  EXPECT_EQ(conv.IsPassThrough(), c.passThrough);
  const Bytes line = Line24(c.input.LineLength());
  conv.WriteLine(5, line.data());
  ASSERT_EQ(sink->received.size(), 1u);
  EXPECT_EQ(sink->received[0].index, 5);
  // Passed through means handed on without a copy.
  EXPECT_EQ(sink->received[0].handed == line.data(), c.passThrough);
  Bytes expected;
  for (int j : c.picked) {
    if (j < 0) {
      expected.insert(expected.end(), {0, 0, 0});
      continue;
    }
    const uint8_t* p = &line[3 * j];
    // In the swapped cases the first and third byte of each kept pixel trade places.
    expected.insert(expected.end(), {c.swapped ? p[2] : p[0], p[1], c.swapped ? p[0] : p[2]});
  }
  EXPECT_EQ(sink->received[0].bytes, expected);
}

// Eight to four has a factor of 2 and one dropped pixel placed after, so it keeps 0, 2, 4, 6. Six
// to four has a factor of 1 and two dropped pixels, one before, so it keeps 1 to 4 and needs a
// copy. Five to four drops its one pixel at the end, so the line's first four pixels pass
// unchanged. The transposed six-pixel column halves to shown pixels 0, 2, 4, which with the mirror
// are stored 5, 3, 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvScale24To24BitTable,
    ::testing::Values(
        Pick24Case{"Same", {4, 1, 24, PF_BGR}, {4, 1, 24, PF_BGR}, {0, 1, 2, 3}, false, true},
        Pick24Case{"MirrorOnly",
                   {4, 1, 24, PF_BGR | PF_MIRROR},
                   {4, 1, 24, PF_BGR},
                   {3, 2, 1, 0},
                   false,
                   false},
        Pick24Case{"ByteOrderOnly", {3, 1, 24, 0}, {3, 1, 24, PF_BGR}, {0, 1, 2}, true, false},
        Pick24Case{"ByteOrderAndMirror",
                   {3, 1, 24, PF_MIRROR},
                   {3, 1, 24, PF_BGR},
                   {2, 1, 0},
                   true,
                   false},
        Pick24Case{"Halved", {8, 1, 24, PF_BGR}, {4, 1, 24, PF_BGR}, {0, 2, 4, 6}, false, false},
        Pick24Case{"HalvedMirrored",
                   {8, 1, 24, PF_BGR | PF_MIRROR},
                   {4, 1, 24, PF_BGR},
                   {7, 5, 3, 1},
                   false,
                   false},
        Pick24Case{"TenToThree", {10, 1, 24, 0}, {3, 1, 24, PF_BGR}, {1, 4, 7}, true, false},
        Pick24Case{
            "CentredCut", {6, 1, 24, PF_BGR}, {4, 1, 24, PF_BGR}, {1, 2, 3, 4}, false, false},
        Pick24Case{"LongerLinePassesAsItIs",
                   {5, 1, 24, PF_BGR},
                   {4, 1, 24, PF_BGR},
                   {0, 1, 2, 3},
                   false,
                   true},
        Pick24Case{"ShorterLineIsPadded",
                   {3, 1, 24, PF_BGR},
                   {5, 1, 24, PF_BGR},
                   {0, 1, 2, -1, -1},
                   false,
                   false},
        Pick24Case{"TransposedLineIsAColumn",
                   {1, 6, 24, PF_TRANSPOSE | PF_MIRROR | PF_BGR},
                   {1, 3, 24, PF_TRANSPOSE | PF_BGR},
                   {5, 3, 1},
                   false,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvScale24To24Bit, RefusesOtherDepths) {
  cConvScale24To24Bit conv;
  EXPECT_FALSE(conv.Init({4, 1, 24, 0}, {4, 1, 8, 0}));
  EXPECT_FALSE(conv.Init({4, 1, 8, 0}, {4, 1, 24, 0}));
  // A zero output length is refused too; calling SetNext after the refusals shows that a failed
  // Init leaves nothing to write.
  EXPECT_FALSE(conv.Init({0, 1, 24, 0}, {4, 1, 24, 0}));
  auto* sink = new cCaptureWriter(12);
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  const Bytes line = Line24(4);
  conv.WriteLine(0, line.data());
  EXPECT_TRUE(sink->received.empty());
}

// ---- cConvScaleVert ----

TEST(ConvScaleVert, TenLinesToThreeKeepsOneFourSeven) {
  auto* sink = new cCaptureWriter(2);
  cConvScaleVert conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  ASSERT_TRUE(conv.Init({2, 3, 8, 0}, {2, 10, 8, 0}));
  std::vector<Bytes> lines;
  for (int i = 0; i < 14; ++i) lines.push_back({uint8_t(i), uint8_t(i)});
  for (int i = -1; i < 14; ++i) conv.WriteLine(i, lines[i < 0 ? 0 : i].data());
  ASSERT_EQ(sink->received.size(), 3u);
  const int kept[3] = {1, 4, 7};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(sink->received[k].index, k);
    EXPECT_EQ(sink->received[k].handed, lines[kept[k]].data());  // untouched, not copied
  }
}

TEST(ConvScaleVert, PassesThePaletteOnAndKeepsAllLinesWithoutReduction) {
  auto* sink = new cCaptureWriter(1);
  cConvScaleVert conv;
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  // In a transposed 3 x 4 format the lines run along the height, so there are 3 of them, one per
  // column, and all pass because the formats match.
  ASSERT_TRUE(conv.Init({3, 4, 24, PF_TRANSPOSE}, {3, 4, 24, PF_TRANSPOSE}));
  const Bytes palette = RgbPalette(2);
  conv.SetPalette(palette.data(), 2, PAL_RGB);
  EXPECT_EQ(sink->palette, palette);
  const Bytes line = {9};
  for (int i = 0; i < 3; ++i) conv.WriteLine(i, line.data());
  EXPECT_EQ(sink->received.size(), 3u);
}

TEST(ConvScaleVert, RefusesWhatItCannotServe) {
  cConvScaleVert conv;
  EXPECT_FALSE(conv.Init({2, 3, 24, 0}, {2, 10, 8, 0}));  // depths differ
  // Output lines may not be longer than input lines.
  EXPECT_FALSE(conv.Init({3, 3, 8, 0}, {2, 10, 8, 0}));   // longer lines
  EXPECT_FALSE(conv.Init({2, 0, 8, 0}, {2, 10, 8, 0}));   // no lines
  EXPECT_FALSE(conv.Init({2, 3, 8, 0}, {2, 0, 8, 0}));
  auto* sink = new cCaptureWriter(2);
  conv.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  const Bytes line = {1, 2};
  conv.WriteLine(0, line.data());
  EXPECT_TRUE(sink->received.empty());
}

// ---- the reduced-read chain ----

// Checks the lines of the 10000 x 8000 reduction as they come, without storing them.
class HalvingChecker : public pic_cPicWriter {
 public:
  void WriteLine(int index, const uint8_t* data) override {
    // Each line must arrive with the next index in turn; a gap or a repeat counts as a fault.
    if (index != lines) ++faults;
    ++lines;
    // Line index maps back to source row 2 * index and pixel k to column 2 * k, because 10000 to
    // 5000 and 8000 to 4000 both halve with a start of 0.
    const int y = 2 * index;
    for (int k = 0; k < 5000; ++k) {
      const int x = 2 * k;
      const uint8_t* p = data + 3 * k;
      // Blue, green, red now: the source was red, green, blue.
      if (p[0] != (y & 0xFF) || p[1] != ((x >> 8) | ((y >> 8) & 3) << 6) || p[2] != (x & 0xFF))
        ++faults;
    }
  }
  int lines = 0;
  int faults = 0;
};

TEST(ReducedReadChain, HalvingKeepsEverySecondPixelOfEverySecondLine) {
  cPicWriterChain chain;
  const cPicFormat source{10000, 8000, 24, 0};
  cPicFormat result;
  ASSERT_TRUE(BuildReducedReadChain(chain, source, {5000, 4000, 24, 0}, &result));
  // The chain adds PF_BGR: its 24-bit output is blue first although the source was red first.
  EXPECT_EQ(result, (cPicFormat{5000, 4000, 24, PF_BGR}));
  auto* checker = new HalvingChecker;
  chain.SetTerminal(std::unique_ptr<pic_cPicWriter>(checker));
  // Red and green tell x, blue and the top of green tell y.
  Bytes line(3 * 10000);
  for (int y = 0; y < 8000; ++y) {
    for (int x = 0; x < 10000; ++x) {
      line[3 * x] = x & 0xFF;
      // Columns reach 9999, so x >> 8 is at most 39 and fits in the low six bits of green, leaving
      // the top two bits for bits 8 and 9 of y.
      line[3 * x + 1] = (x >> 8) | ((y >> 8) & 3) << 6;
      line[3 * x + 2] = y & 0xFF;
    }
    chain.Head()->WriteLine(y, line.data());
  }
  // The checker ends with 4000 lines and no faults only if every kept row was picked, numbered and
  // converted.
  chain.Head()->Finish();
  EXPECT_EQ(checker->lines, 4000);
  EXPECT_EQ(checker->faults, 0);
}

TEST(ReducedReadChain, OddLineCountKeepsTheMiddleLines) {
  // 4001 lines to 2000: lines 1, 3, ..., 3999; the 24-bit lines go on without a copy.
  cPicWriterChain chain;
  const cPicFormat source{2, 4001, 24, PF_BGR};
  cPicFormat result;
  ASSERT_TRUE(BuildReducedReadChain(chain, source, {2, 2000, 24, PF_BGR}, &result));
  EXPECT_EQ(result, (cPicFormat{2, 2000, 24, PF_BGR}));
  auto* sink = new cCaptureWriter(6);
  chain.SetTerminal(std::unique_ptr<pic_cPicWriter>(sink));
  std::vector<Bytes> lines;
  // Each line's first two bytes carry y, while the test identifies lines by their pointer.
  for (int y = 0; y < 4001; ++y) lines.push_back({uint8_t(y >> 8), uint8_t(y), 0x55, 0, 0, 0});
  for (int y = 0; y < 4001; ++y) chain.Head()->WriteLine(y, lines[y].data());
  ASSERT_EQ(sink->received.size(), 2000u);
  for (int k = 0; k < 2000; ++k) {
    ASSERT_EQ(sink->received[k].index, k);
    ASSERT_EQ(sink->received[k].handed, lines[2 * k + 1].data()) << "line " << k;
  }
}

TEST(ReducedReadChain, UnreducedTrueColourLinesPassWithoutCopy) {
  // The flag mixes include red-first, blue-first, mirrored and transposed, reversed lines.
  for (const int32_t flags : std::initializer_list<int32_t>{0, PF_BGR, PF_BGR | PF_MIRROR,
                                                            PF_TRANSPOSE | PF_REVERSE_LINES}) {
    SCOPED_TRACE(flags);
    cPicWriterChain chain;
    const cPicFormat source{3, 2, 24, flags};
    cPicFormat result;
    // Source and target are the same format, so nothing is reduced.
    ASSERT_TRUE(BuildReducedReadChain(chain, source, source, &result));
    // The terminal stores them in display order and byte order itself.
    EXPECT_EQ(result, source);
    auto* sink = new cCaptureWriter(6);
    chain.SetTerminal(std::unique_ptr<pic_cPicWriter>(sink));
    const Bytes line = Line24(3);
    chain.Head()->WriteLine(0, line.data());
    ASSERT_EQ(sink->received.size(), 1u);
    EXPECT_EQ(sink->received[0].handed, line.data());
  }
}

TEST(ReducedReadChain, FinalFormat) {
  struct Case {
    const char* name;
    cPicFormat source, target, expected;
  };
  // The mirrored 8-bit source turned into 24 bits loses PF_MIRROR, and so do reduced 24-bit lines.
  // A 4-bit source keeps the orientation the target asks for. A 20 x 30 target over a 9 x 7 source
  // gives 9 x 7. A transposed 9 x 7 source reduced to 3 x 4 stays transposed.
  const Case cases[] = {
      {"palette lines lose the mirror", {9, 7, 8, PF_MIRROR}, {9, 7, 24, 0}, {9, 7, 24, PF_BGR}},
      {"reduced true colour loses the mirror",
       {9, 7, 24, PF_MIRROR},
       {3, 7, 24, PF_MIRROR},
       {3, 7, 24, PF_BGR}},
      {"few colours keep the orientation",
       {9, 7, 4, PF_TRANSPOSE | PF_MIRROR},
       {9, 7, 24, PF_TRANSPOSE | PF_MIRROR},
       {9, 7, 24, PF_TRANSPOSE | PF_MIRROR | PF_BGR}},
      {"few colours mirrored by the way of bytes",
       {9, 7, 1, PF_MIRROR},
       {9, 7, 24, 0},
       {9, 7, 24, PF_BGR}},
      {"no enlargement", {9, 7, 24, PF_BGR}, {20, 30, 24, PF_BGR}, {9, 7, 24, PF_BGR}},
      {"transposed lines reduce along the height",
       {9, 7, 8, PF_TRANSPOSE},
       {3, 4, 24, PF_TRANSPOSE},
       {3, 4, 24, PF_TRANSPOSE | PF_BGR}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cPicWriterChain chain;
    cPicFormat result;
    ASSERT_TRUE(BuildReducedReadChain(chain, c.source, c.target, &result));
    EXPECT_EQ(result, c.expected);
  }
}

TEST(ReducedReadChain, InvalidFormatsLeaveTheChainAlone) {
  struct Case {
    const char* name;
    cPicFormat source, target;
  };
  const Case cases[] = {
      {"16-bit source", {4, 4, 16, 0}, {2, 2, 24, 0}},
      {"empty source", {0, 4, 8, 0}, {2, 2, 24, 0}},
      {"no target width", {4, 4, 8, 0}, {0, 2, 24, 0}},
      {"no target height", {4, 4, 8, 0}, {2, -1, 24, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cPicWriterChain chain;
    // Filled with marker values so that a refused build can be seen to leave the result untouched.
    cPicFormat result{1, 2, 3, 4};
    EXPECT_FALSE(BuildReducedReadChain(chain, c.source, c.target, &result));
    // A refusal adds no writer to the chain.
    EXPECT_EQ(chain.Head(), nullptr);
    EXPECT_EQ(result, (cPicFormat{1, 2, 3, 4}));
  }
}

// Every depth and orientation through the chain into a store: the stored picture is the
// source picture as shown, sampled at the kept columns and rows.

constexpr int kW = 9;
// With odd sides, each reduction to 3 keeps centred columns and rows starting at 1.
constexpr int kH = 7;

// Palette indices of the 9 x 7 picture for a depth.
int IndexAt(int bits, int x, int y) {
  switch (bits) {
    case 1:
      // Mixes x, y and x * y with a diagonal step, so that the 1-bit picture has no flip or turn
      // symmetry that would hide an orientation error.
      return (x * 3 + y * 5 + x * y + (x > 2 * y ? 1 : 0)) % 2;
    case 4:
      return (x * 5 + y * 3 + x * y) % 16;
    default:
      // The 8-bit indices run from 0 to 8 + 9 * 6 = 62, so the 64-entry palette used below covers
      // them.
      return x + kW * y;
  }
}

sinktest::Picture Shown(int bits) {
  // A 24-bit picture needs no palette; each of its pixels gets its own colour.
  if (bits == 24) return sinktest::Distinct(kW, kH);
  sinktest::Picture p{kW, kH, {}};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) p.rgb.push_back(Colour(IndexAt(bits, x, y)));
  return p;
}

struct Size {
  int width, height;
  std::vector<int> xs, ys;  // kept columns and rows of the shown picture
};

// Nine to three keeps columns 1, 4, 7 (factor 3, start 1), and seven to three keeps rows 1, 3, 5
// (factor 2, one row dropped on each side).
const Size kSizes[] = {
    {9, 7, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6}},
    {3, 3, {1, 4, 7}, {1, 3, 5}},
    {9, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 3, 5}},
    {3, 7, {1, 4, 7}, {0, 1, 2, 3, 4, 5, 6}},
};

std::vector<std::vector<uint32_t>> Expected(const sinktest::Picture& p, const Size& s) {
  std::vector<std::vector<uint32_t>> rows;
  for (int y : s.ys) {
    rows.emplace_back();
    for (int x : s.xs) rows.back().push_back(p.At(x, y));
  }
  return rows;
}

// The fixture can show a fault: no sampled picture equals its own flip or turn.
TEST(ReducedReadChain, TestPicturesAreAsymmetric) {
  for (int bits : {1, 4, 8, 24})
    for (const Size& s : kSizes) {
      SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(s.width) + " x " +
                   std::to_string(s.height));
      const auto e = Expected(Shown(bits), s);
      auto flippedRows = e;
      std::reverse(flippedRows.begin(), flippedRows.end());
      auto mirrored = e;
      for (auto& row : mirrored) std::reverse(row.begin(), row.end());
      EXPECT_NE(e, flippedRows);
      EXPECT_NE(e, mirrored);
      // A turn can only equal the picture when it is square, so only the 3 x 3 sample is checked
      // against it.
      if (s.width == s.height) {
        auto turned = e;
        for (size_t y = 0; y < e.size(); ++y)
          for (size_t x = 0; x < e.size(); ++x) turned[y][x] = e[x][y];
        EXPECT_NE(e, turned);
      }
    }
}

class ReducedReadEndToEnd
    : public ::testing::TestWithParam<std::tuple<int /*bits*/, int /*orientation*/>> {};

TEST_P(ReducedReadEndToEnd, StoresThePictureAsShownAtTheTargetSize) {
  const auto [bits, orientation] = GetParam();
  // Orientation bit 0 transposes, bit 1 reverses the lines and bit 2 mirrors, so the values 0 to 7
  // cover all eight orientations.
  const int32_t flags = ((orientation & 1) ? PF_TRANSPOSE : 0) |
                        ((orientation & 2) ? PF_REVERSE_LINES : 0) |
                        ((orientation & 4) ? PF_MIRROR : 0);
  const sinktest::Picture shown = Shown(bits);
  for (const bool bgr : {false, true}) {
    // Blue-first order exists only for 24-bit lines; palette lines have no byte order.
    if (bgr && bits != 24) continue;
    const int32_t sourceFlags = flags | (bgr ? PF_BGR : 0);
    // The target either keeps the source's mirror flag or asks for lines without it.
    for (const bool keepMirror : {true, false})
      for (const Size& size : kSizes) {
        SCOPED_TRACE(std::string(bgr ? "BGR " : "") + (keepMirror ? "" : "unmirrored target ") +
                     std::to_string(size.width) + " x " + std::to_string(size.height));
        const cPicFormat source{kW, kH, bits, sourceFlags};
        // The target is always 24 bits at the chosen size and keeps or drops the source's mirror
        // flag.
        const cPicFormat target{size.width, size.height, 24,
                                keepMirror ? sourceFlags : sourceFlags & ~PF_MIRROR};
        cPicWriterChain chain;
        cPicFormat result;
        ASSERT_TRUE(BuildReducedReadChain(chain, source, target, &result));
        ASSERT_EQ(result.width, size.width);
        ASSERT_EQ(result.height, size.height);
        ASSERT_EQ(result.bits, 24);
        auto* store = new cStoreConv;
        // The store takes the chain's result as its input format and stores blue-first 24-bit
        // lines of the target size.
        ASSERT_TRUE(store->Init({size.width, size.height, 24, PF_BGR}, result, nullptr));
        chain.SetTerminal(std::unique_ptr<pic_cPicWriter>(store));

        std::vector<Bytes> lines;
        if (bits == 24) {
          // The source lines are derived from the shown picture for the same flags, so the chain
          // and the store must undo the orientation to match it.
          lines = sinktest::Lines24(shown, sourceFlags);
        } else {
          std::vector<uint8_t> index;
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) index.push_back(IndexAt(bits, x, y));
          lines = sinktest::LinesIndexed(kW, kH, index, bits, sourceFlags);
          // The readers hand over both palette kinds.
          const int count = bits == 8 ? 64 : 1 << bits;
          const Bytes palette = bits == 4 ? QuadPalette(count) : RgbPalette(count);
          chain.Head()->SetPalette(palette.data(), count, bits == 4 ? PAL_QUAD : PAL_RGB);
        }
        for (size_t i = 0; i < lines.size(); ++i)
          chain.Head()->WriteLine(static_cast<int>(i), lines[i].data());
        // Finish lets the chain and the store complete the picture before its bitmap is read.
        chain.Head()->Finish();

        // Rows are read from the top through DibPixel, so a stored picture that is upside down,
        // mirrored or turned fails the comparison.
        const lm::cDib* dib = store->Writer().Dib();
        ASSERT_NE(dib, nullptr);
        std::vector<std::vector<uint32_t>> stored;
        for (int y = 0; y < size.height; ++y) {
          stored.emplace_back();
          for (int x = 0; x < size.width; ++x)
            stored.back().push_back(sinktest::DibPixel(*dib, x, y));
        }
        EXPECT_EQ(stored, Expected(shown, size));
      }
  }
}

INSTANTIATE_TEST_SUITE_P(DepthsAndOrientations, ReducedReadEndToEnd,
                         ::testing::Combine(::testing::Values(1, 4, 8, 24), ::testing::Range(0, 8)),
                         [](const auto& info) {
                           // The names read like 4BitTransposeMirror, and "Plain" marks the
                           // unchanged orientation.
                           const int o = std::get<1>(info.param);
                           return std::to_string(std::get<0>(info.param)) + "Bit" +
                                  ((o & 1) ? "Transpose" : "") + ((o & 2) ? "Reverse" : "") +
                                  ((o & 4) ? "Mirror" : "") + (o == 0 ? "Plain" : "");
                         });

}  // namespace
