/*
 * Tests the sinks that lines pass through. cPicWriterChain links converters in front of one
 * terminal writer and owns them all. FillMissingLines writes blank lines after the last one read.
 * cDibWriter stores lines into a bitmap in display orientation for every mix of mirror, reverse
 * and transpose flags. cStoreConv keeps the whole picture through its writer and passes a clipped
 * rectangle on top-down: at once when lines arrive in order, otherwise at Finish. cDisplayWriter
 * paints rows onto a surface through a paint context. Capture writers record what arrives, and
 * counters owned by the tests record destructions.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "display/displaywriter.h"
#include "display/screenpaint.h"
#include "helpers/capturewriter.h"
#include "image/converters/storeconv.h"
#include "image/framework/picwriter.h"
#include "image/sinks/dibwriter.h"
#include "sinktestpicture.h"

namespace {

using lmtest::cCaptureWriter;
using sinktest::DibPixel;
using sinktest::Picture;

// A capture writer that counts its destruction, for what a chain owns.
class cCountedWriter : public cCaptureWriter {
 public:
  // destroyed must outlive the writer, since the destructor increments it.
  cCountedWriter(size_t lineBytes, int* destroyed)
      : cCaptureWriter(lineBytes), destroyed_(destroyed) {}
  ~cCountedWriter() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

// ---- chain holder ----

// A converter that notes that it saw a line, passes it on, and counts its destruction.
class Probe : public pic_cPicConverter {
 public:
  Probe(int id, std::vector<int>* trail, int* destroyed)
      : id_(id), trail_(trail), destroyed_(destroyed) {}
  ~Probe() override { ++*destroyed_; }
  // Records its id, then forwards through next_, the link the chain sets. Without a next sink the
  // line stops here.
  void WriteLine(int index, const uint8_t* data) override {
    trail_->push_back(id_);
    if (next_) next_->WriteLine(index, data);
  }

 private:
  int id_;
  std::vector<int>* trail_;
  int* destroyed_;
};

// A converter appended after SetTerminal still goes in front of the terminal. The order a, b,
// terminal follows the order of the Append calls.
TEST(PicWriterChain, ConvertersBeforeAndAfterTheTerminalFormOneChain) {
  std::vector<int> trail;
  int destroyed = 0;
  cPicWriterChain chain;
  auto* a = new Probe(1, &trail, &destroyed);
  auto* b = new Probe(2, &trail, &destroyed);
  auto* terminal = new cCountedWriter(1, &destroyed);
  chain.Append(std::unique_ptr<pic_cPicConverter>(a));
  chain.SetTerminal(std::unique_ptr<pic_cPicWriter>(terminal));
  chain.Append(std::unique_ptr<pic_cPicConverter>(b));
  EXPECT_EQ(chain.Head(), a);
  EXPECT_EQ(chain.Tail(), b);
  EXPECT_EQ(chain.Terminal(), terminal);
  EXPECT_EQ(a->Next(), b);
  EXPECT_EQ(b->Next(), terminal);

  const uint8_t byte = 7;
  // One line passes both probes in order and arrives once at the terminal with its index.
  chain.Head()->WriteLine(3, &byte);
  EXPECT_EQ(trail, (std::vector<int>{1, 2}));
  ASSERT_EQ(terminal->received.size(), 1u);
  EXPECT_EQ(terminal->received[0].index, 3);

  chain.Clear();
  // Clear destroys both probes and the terminal, leaving the chain empty.
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(chain.Head(), nullptr);
  EXPECT_EQ(chain.Tail(), nullptr);
  EXPECT_EQ(chain.Terminal(), nullptr);
}

TEST(PicWriterChain, TerminalAloneIsTheHeadUntilAConverterComes) {
  std::vector<int> trail;
  int destroyed = 0;
  {
    cPicWriterChain chain;
    auto* terminal = new cCountedWriter(1, &destroyed);
    chain.SetTerminal(std::unique_ptr<pic_cPicWriter>(terminal));
    // With no converter, the terminal itself is the head. The first converter appended takes that
    // place and links to it.
    EXPECT_EQ(chain.Head(), terminal);
    auto* a = new Probe(1, &trail, &destroyed);
    chain.Append(std::unique_ptr<pic_cPicConverter>(a));
    EXPECT_EQ(chain.Head(), a);
    EXPECT_EQ(a->Next(), terminal);
  }
  // The holder's end destroys the whole chain, each sink once.
  EXPECT_EQ(destroyed, 2);
}

// A second SetTerminal destroys the first terminal at once. It then links the new one behind the
// last converter, or makes it the head when there is none.
TEST(PicWriterChain, SetTerminalTwiceDestroysTheFirst) {
  for (const bool withConverter : {false, true}) {
    SCOPED_TRACE(withConverter ? "with a converter" : "terminal only");
    std::vector<int> trail;
    int firstGone = 0;
    int othersGone = 0;
    {
      cPicWriterChain chain;
      Probe* a = withConverter ? new Probe(1, &trail, &othersGone) : nullptr;
      // When there is no converter, this appends a null pointer, which the chain ignores.
      chain.Append(std::unique_ptr<pic_cPicConverter>(a));
      chain.SetTerminal(std::make_unique<cCountedWriter>(1, &firstGone));
      auto* second = new cCountedWriter(1, &othersGone);
      chain.SetTerminal(std::unique_ptr<pic_cPicWriter>(second));
      EXPECT_EQ(firstGone, 1);
      EXPECT_EQ(chain.Terminal(), second);
      if (withConverter) {
        EXPECT_EQ(chain.Head(), a);
        EXPECT_EQ(a->Next(), second);
      } else {
        EXPECT_EQ(chain.Head(), second);
      }
      const uint8_t byte = 1;
      chain.Head()->WriteLine(0, &byte);
      EXPECT_EQ(second->received.size(), 1u);
    }
    EXPECT_EQ(firstGone, 1);
    // At scope end the chain destroys the second terminal and, if present, the probe. The first
    // terminal is not destroyed a second time.
    EXPECT_EQ(othersGone, withConverter ? 2 : 1);
  }
}

// A null Append and a null SetTerminal change nothing and destroy nothing. Tail stays null because
// no converter was ever added.
TEST(PicWriterChain, NullSinksAreIgnored) {
  int destroyed = 0;
  cPicWriterChain chain;
  auto* terminal = new cCountedWriter(1, &destroyed);
  chain.SetTerminal(std::unique_ptr<pic_cPicWriter>(terminal));
  chain.Append(nullptr);
  chain.SetTerminal(nullptr);
  EXPECT_EQ(chain.Head(), terminal);
  EXPECT_EQ(chain.Terminal(), terminal);
  EXPECT_EQ(chain.Tail(), nullptr);
  EXPECT_EQ(destroyed, 0);
}

// ---- FillMissingLines ----

struct FillCase {
  const char* name;
  cPicFormat format;
  // Index of the last line read; -1 when none was.
  int lastLine;
  std::vector<int> expected;
  size_t bytes;  // of each blank line
  uint8_t value;
};

// Lets gtest print the case name instead of the raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

class FillMissing : public ::testing::TestWithParam<FillCase> {};

// FillMissingLines writes every line from lastLine + 1 to the end, each of `bytes` bytes filled
// with `value`.
TEST_P(FillMissing, WritesBlankLinesAfterTheLastOne) {
  const FillCase& c = GetParam();
  cCaptureWriter sink(c.bytes);
  FillMissingLines(&sink, c.format, c.lastLine);
  std::vector<int> indexes;
  for (const auto& line : sink.received) {
    indexes.push_back(line.index);
    EXPECT_EQ(line.bytes, std::vector<uint8_t>(c.bytes, c.value)) << "line " << line.index;
  }
  EXPECT_EQ(indexes, c.expected);
}

// Palette depths fill with 0 and 24-bit lines with 128, the grey 0x808080. With PF_TRANSPOSE each
// line is a column: 4 lines of 3 pixels, 9 bytes each. A lastLine at or past the end, or a width
// of 0, writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillMissing,
    ::testing::Values(
        FillCase{"Palette", {4, 5, 8, 0}, 2, {3, 4}, 4, 0},
        FillCase{"TrueColourGrey", {4, 5, 24, 0}, 2, {3, 4}, 12, 128},
        FillCase{"TransposedUsesHeightAsLength", {4, 3, 24, PF_TRANSPOSE}, 0, {1, 2, 3}, 9, 128},
        FillCase{"NothingReadFillsAll", {4, 5, 1, 0}, -1, {0, 1, 2, 3, 4}, 4, 0},
        FillCase{"CompletePicture", {4, 5, 24, 0}, 4, {}, 12, 128},
        FillCase{"LastLineBeyondTheEnd", {4, 5, 24, 0}, 9, {}, 12, 128},
        FillCase{"NoLength", {0, 5, 24, 0}, -1, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- cDibWriter: the eight orientations ----

// A 3 x 2 picture, A B C over D E F, in colours that stay apart when red and blue are
// exchanged.
constexpr uint32_t kColour[6] = {0xF01000, 0x20E030, 0x4050D0, 0x900860, 0x1070B0, 0xC8C828};

struct OrientationCase {
  const char* name;
  int32_t flags;
  // Lines as they arrive, for the picture that must end up stored as ABC over DEF.
  std::vector<std::string> lines;  // letters A..F, first pixel first
};

// With PF_TRANSPOSE the lines are columns. With PF_REVERSE_LINES they arrive last first. With
// PF_MIRROR each line runs from its far end.
const OrientationCase kOrientations[] = {
    {"Plain", 0, {"ABC", "DEF"}},
    {"Mirror", PF_MIRROR, {"CBA", "FED"}},
    {"Reverse", PF_REVERSE_LINES, {"DEF", "ABC"}},
    {"ReverseMirror", PF_REVERSE_LINES | PF_MIRROR, {"FED", "CBA"}},
    {"Transpose", PF_TRANSPOSE, {"AD", "BE", "CF"}},
    {"TransposeMirror", PF_TRANSPOSE | PF_MIRROR, {"DA", "EB", "FC"}},
    // A 90 degree clockwise turn of the decoded picture: line 0 is the rightmost column.
    {"TransposeReverse", PF_TRANSPOSE | PF_REVERSE_LINES, {"CF", "BE", "AD"}},
    {"TransposeReverseMirror", PF_TRANSPOSE | PF_REVERSE_LINES | PF_MIRROR, {"FC", "EB", "DA"}},
};

void PrintTo(const OrientationCase& c, std::ostream* os) {
  *os << c.name;
}

// Three bytes per letter, in blue-green-red order when bgr is set. For example, 'A' = 0xF01000
// becomes F0 10 00, or 00 10 F0 in BGR.
std::vector<uint8_t> LineOf(const std::string& letters, bool bgr) {
  std::vector<uint8_t> line;
  for (char letter : letters) {
    const uint32_t c = kColour[letter - 'A'];
    // Each conversion to uint8_t keeps the low byte of the shifted value.
    const uint8_t r = c >> 16, g = c >> 8, b = c;
    line.insert(line.end(), {bgr ? b : r, g, bgr ? r : b});
  }
  return line;
}

class DibWriterOrientation
    : public ::testing::TestWithParam<std::tuple<OrientationCase, bool /*bgr*/>> {};

TEST_P(DibWriterOrientation, StoresTheLinesInDisplayOrientation) {
  const auto& [c, bgr] = GetParam();
  // The byte order is added to the geometric flags, so each orientation is tested with both
  // channel orders.
  const int32_t flags = c.flags | (bgr ? PF_BGR : 0);
  cDibWriter writer;
  // The first format is the bitmap's and the second is the lines'. Only the lines carry the
  // orientation flags.
  ASSERT_TRUE(writer.Init({3, 2, 24, PF_BGR}, {3, 2, 24, flags}));
  lm::cDib* dib = writer.Dib();
  ASSERT_NE(dib, nullptr);
  ASSERT_EQ(writer.Stride(), 12);  // 9 bytes and 3 of padding
  // Two rows of 12 bytes are filled with 0xEE, so that any byte the writer leaves alone, including
  // the row padding, can be checked afterwards.
  std::memset(dib->bits(), 0xEE, 24);
  EXPECT_EQ(writer.LineCount(), static_cast<int>(c.lines.size()));

  for (size_t i = 0; i < c.lines.size(); ++i) {
    const std::vector<uint8_t> line = LineOf(c.lines[i], bgr);
    writer.WriteLine(static_cast<int>(i), line.data());
    if (c.flags & PF_TRANSPOSE) {
      // A transposed line spreads over every row, so there is no single row to report.
      EXPECT_EQ(writer.LastRow(), nullptr);
    } else {
      // The start of the row the line went to, even when it was written right to left.
      const int row = (c.flags & PF_REVERSE_LINES) ? 1 - static_cast<int>(i) : static_cast<int>(i);
      EXPECT_EQ(writer.LastRow(), dib->DisplayRow(row)) << "line " << i;
    }
  }
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(DibPixel(*dib, x, y), kColour[3 * y + x]) << "x " << x << " y " << y;
  // The padding after each row is untouched.
  for (int y = 0; y < 2; ++y)
    for (int i = 9; i < 12; ++i) EXPECT_EQ(dib->DisplayRow(y)[i], 0xEE);
}

// Eight orientations times two byte orders gives 16 instances, named like "MirrorBgr".
INSTANTIATE_TEST_SUITE_P(All, DibWriterOrientation,
                         ::testing::Combine(::testing::ValuesIn(kOrientations), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Bgr" : "Rgb");
                         });

// The line maker the other tests use agrees with the table above.
TEST(SinkTestPicture, LinesFollowTheOrientationTable) {
  Picture p{3, 2, std::vector<uint32_t>(std::begin(kColour), std::end(kColour))};
  for (const OrientationCase& c : kOrientations) {
    SCOPED_TRACE(c.name);
    // Lines24 must give, for every flag set, the same bytes the table spells out. The later tests
    // rely on it for their input lines.
    const auto lines = sinktest::Lines24(p, c.flags | PF_BGR);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], LineOf(c.lines[i], true));
  }
}

TEST(DibWriter, IgnoresLinesOutsideThePicture) {
  cDibWriter writer;
  ASSERT_TRUE(writer.Init({3, 2, 24, 0}, {3, 2, 24, PF_BGR}));
  std::memset(writer.Dib()->bits(), 0xEE, 24);
  const std::vector<uint8_t> line = LineOf("ABC", true);
  // Negative indices, indices at or past the height, and the int extremes are all dropped. No byte
  // changes and LastRow stays null.
  for (int index : {-1, 2, 3, 1000, INT_MAX, INT_MIN}) writer.WriteLine(index, line.data());
  for (int i = 0; i < 24; ++i) EXPECT_EQ(writer.Dib()->bits()[i], 0xEE) << "byte " << i;
  EXPECT_EQ(writer.LastRow(), nullptr);
}

TEST(DibWriter, InitRefusesWhatItCannotStore) {
  struct Case {
    const char* name;
    cPicFormat dib;
    cPicFormat line;
  };
  // Both sides must be 24-bit and of one size, with positive width and height. 40000 x 40000 at 24
  // bits asks for a bitmap of about 4.8 GB.
  const Case cases[] = {
      {"palette lines", {3, 2, 24, 0}, {3, 2, 8, 0}},
      {"palette bitmap", {3, 2, 8, 0}, {3, 2, 24, 0}},
      {"sizes differ", {3, 2, 24, 0}, {2, 3, 24, PF_TRANSPOSE}},
      {"no width", {0, 2, 24, 0}, {0, 2, 24, 0}},
      {"no height", {3, 0, 24, 0}, {3, 0, 24, 0}},
      {"negative", {-3, 2, 24, 0}, {-3, 2, 24, 0}},
      {"no memory for the bitmap", {40000, 40000, 24, 0}, {40000, 40000, 24, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cDibWriter writer;
    // A successful Init comes first, so the failing one is shown to drop the bitmap already held.
    ASSERT_TRUE(writer.Init({3, 2, 24, 0}, {3, 2, 24, 0}));
    // A failed Init also drops what the writer held before.
    EXPECT_FALSE(writer.Init(c.dib, c.line));
    EXPECT_FALSE(writer.IsInitialised());
    EXPECT_EQ(writer.Dib(), nullptr);
    // The buffer is wide enough for the widest case, so WriteLine never reads past it while being
    // ignored.
    const std::vector<uint8_t> line(3 * 40000, 0);
    writer.WriteLine(0, line.data());
    EXPECT_EQ(writer.LastRow(), nullptr);
  }
}

// ShareDib turns the bitmap into a shared one at the same address. A second call changes nothing.
// Lines written afterwards still land in it, and the shared copy outlives the writer.
TEST(DibWriter, ShareDibKeepsTheBitmapWhereItIs) {
  const Picture p = sinktest::Distinct(4, 3);
  const auto lines = sinktest::Lines24(p, PF_BGR);
  lm::cSharedDib kept;
  {
    cDibWriter writer;
    ASSERT_TRUE(writer.Init({4, 3, 24, 0}, {4, 3, 24, PF_BGR}));
    lm::cDib* before = writer.Dib();
    writer.WriteLine(0, lines[0].data());
    EXPECT_EQ(writer.SharedDib(), nullptr);
    writer.ShareDib();
    ASSERT_NE(writer.SharedDib(), nullptr);
    EXPECT_EQ(writer.SharedDib().get(), before);
    EXPECT_EQ(writer.Dib(), before);
    writer.ShareDib();  // once only
    EXPECT_EQ(writer.SharedDib().get(), before);
    // Lines after sharing still land in the same bitmap.
    writer.WriteLine(1, lines[1].data());
    writer.WriteLine(2, lines[2].data());
    kept = writer.SharedDib();
  }
  // The writer is gone; the shared bitmap lives on with its rows.
  ASSERT_EQ(kept.use_count(), 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(DibPixel(*kept, x, y), p.At(x, y));
}

TEST(DibWriter, ResetReleasesTheSharedBitmap) {
  cDibWriter writer;
  ASSERT_TRUE(writer.Init({2, 2, 24, 0}, {2, 2, 24, 0}));
  writer.ShareDib();
  lm::cSharedDib held = writer.SharedDib();
  // The writer and the test each hold one share.
  EXPECT_EQ(held.use_count(), 2);
  // Reset drops the writer's share and its bitmap, and returns it to the uninitialised state.
  writer.Reset();
  EXPECT_EQ(writer.SharedDib(), nullptr);
  EXPECT_EQ(writer.Dib(), nullptr);
  EXPECT_FALSE(writer.IsInitialised());
  EXPECT_EQ(held.use_count(), 1);
}

// ---- cStoreConv ----

// The rows of a picture's rectangle as blue, green, red lines.
std::vector<std::vector<uint32_t>> RowsOf(const Picture& p, const cRect& r) {
  std::vector<std::vector<uint32_t>> rows;
  for (int y = r.top; y < r.bottom; ++y) {
    rows.emplace_back();
    for (int x = r.left; x < r.right; ++x) rows.back().push_back(p.At(x, y));
  }
  return rows;
}

std::vector<std::vector<uint32_t>> RecordedRows(const cCaptureWriter& sink) {
  std::vector<std::vector<uint32_t>> rows;
  for (const auto& line : sink.received) rows.push_back(sinktest::BgrPixels(line.bytes));
  return rows;
}

class StoreConvOrientation
    : public ::testing::TestWithParam<std::tuple<OrientationCase, bool /*bgr*/>> {};

// The clip {1,1,3,3} leaves 2 x 2 pixels, so each passed line is 6 bytes. Whatever the input
// flags, the output is top-down BGR.
TEST_P(StoreConvOrientation, PassesTheClippedRowsTopDown) {
  const auto& [c, bgr] = GetParam();
  const int32_t flags = c.flags | (bgr ? PF_BGR : 0);
  const Picture p = sinktest::Distinct(4, 3);
  const cRect clip{1, 1, 3, 3};
  auto* sink = new cCaptureWriter(6);
  cStoreConv store;
  store.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  ASSERT_TRUE(store.Init({4, 3, 24, PF_BGR}, {4, 3, 24, flags}, &clip));
  EXPECT_EQ(store.OutputFormat(), (cPicFormat{2, 2, 24, PF_BGR}));

  const auto lines = sinktest::Lines24(p, flags);
  for (size_t i = 0; i < lines.size(); ++i) store.WriteLine(static_cast<int>(i), lines[i].data());
  EXPECT_EQ(store.LastLine(), static_cast<int>(lines.size()) - 1);
  // Rows that arrive top to bottom go on at once; others wait for the end.
  const bool inOrder = (c.flags & (PF_TRANSPOSE | PF_REVERSE_LINES)) == 0;
  EXPECT_EQ(sink->received.size(), inOrder ? 2u : 0u);

  // Finish sends any rows still held, numbered from 0, and forwards Finish exactly once.
  store.Finish();
  ASSERT_EQ(sink->received.size(), 2u);
  EXPECT_EQ(sink->received[0].index, 0);
  EXPECT_EQ(sink->received[1].index, 1);
  EXPECT_EQ(RecordedRows(*sink), RowsOf(p, clip));
  EXPECT_EQ(sink->finishes, 1);
  // The bitmap holds the whole picture, not just the clipped part.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(DibPixel(*store.Writer().Dib(), x, y), p.At(x, y));
}

INSTANTIATE_TEST_SUITE_P(All, StoreConvOrientation,
                         ::testing::Combine(::testing::ValuesIn(kOrientations), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Bgr" : "Rgb");
                         });

// The clip is intersected with the picture. An empty intersection, such as one that only touches
// the right edge, means the whole picture is used. For example, {-5,2,2,10} with {0,0,4,3} leaves
// {0,2,2,3}.
TEST(StoreConv, ClipIsCutToThePictureOrIgnoredOutsideIt) {
  struct Case {
    const char* name;
    bool hasClip;
    cRect clip;
    cRect used;
  };
  const Case cases[] = {
      {"no clip", false, {}, {0, 0, 4, 3}},
      {"outside", true, {10, 10, 20, 20}, {0, 0, 4, 3}},
      {"touching the right edge only", true, {4, 0, 6, 3}, {0, 0, 4, 3}},
      {"partly outside", true, {-5, 2, 2, 10}, {0, 2, 2, 3}},
      {"inside", true, {1, 0, 4, 2}, {1, 0, 4, 2}},
  };
  const Picture p = sinktest::Distinct(4, 3);
  const auto lines = sinktest::Lines24(p, PF_BGR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three bytes per pixel of the used width.
    auto* sink = new cCaptureWriter(3 * static_cast<size_t>(c.used.Width()));
    cStoreConv store;
    store.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
    ASSERT_TRUE(store.Init({4, 3, 24, 0}, {4, 3, 24, PF_BGR}, c.hasClip ? &c.clip : nullptr));
    EXPECT_EQ(store.OutputFormat(), (cPicFormat{c.used.Width(), c.used.Height(), 24, PF_BGR}));
    for (int i = 0; i < 3; ++i) store.WriteLine(i, lines[i].data());
    store.Finish();
    EXPECT_EQ(RecordedRows(*sink), RowsOf(p, c.used));
  }
}

TEST(StoreConv, MissingLinesAreStoredAndPassedOnGrey) {
  const Picture p = sinktest::Distinct(4, 3);
  const auto lines = sinktest::Lines24(p, PF_BGR);
  auto* sink = new cCaptureWriter(12);
  cStoreConv store;
  store.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  ASSERT_TRUE(store.Init({4, 3, 24, 0}, {4, 3, 24, PF_BGR}, nullptr));
  store.WriteLine(0, lines[0].data());
  store.Finish();
  // The missing rows come out grey, both in the rows passed on and in the stored bitmap.
  const std::vector<uint32_t> grey(4, 0x808080);
  EXPECT_EQ(RecordedRows(*sink),
            (std::vector<std::vector<uint32_t>>{RowsOf(p, {0, 0, 4, 1})[0], grey, grey}));
  for (int y = 1; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(DibPixel(*store.Writer().Dib(), x, y), 0x808080u);
}

TEST(StoreConv, StoresWithoutANextSink) {
  const Picture p = sinktest::Distinct(3, 2);
  const auto lines = sinktest::Lines24(p, PF_REVERSE_LINES);
  cStoreConv store;
  ASSERT_TRUE(store.Init({3, 2, 24, 0}, {3, 2, 24, PF_REVERSE_LINES}, nullptr));
  store.WriteLine(0, lines[0].data());
  store.WriteLine(1, lines[1].data());
  store.Finish();
  // The deferred end shares the bitmap; the caller takes it from there.
  ASSERT_NE(store.Writer().SharedDib(), nullptr);
  const lm::cDib& dib = *store.Writer().SharedDib();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(DibPixel(dib, x, y), p.At(x, y));
}

TEST(StoreConv, FailedInitPassesNoLines) {
  auto* sink = new cCaptureWriter(9);
  cStoreConv store;
  store.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
  // Palette lines make Init fail.
  EXPECT_FALSE(store.Init({3, 2, 24, 0}, {3, 2, 8, 0}, nullptr));
  const uint8_t line[9] = {};
  store.WriteLine(0, line);
  // After the failed Init, WriteLine records nothing, so LastLine stays -1.
  EXPECT_EQ(store.LastLine(), -1);
  store.Finish();
  EXPECT_TRUE(sink->received.empty());
  // Finish still reaches the next sink once, but no line does.
  EXPECT_EQ(sink->finishes, 1);
}

// ---- cDisplayWriter ----

constexpr uint32_t kUnpainted = 0x102030;
constexpr uint32_t kBack = 0x3060A0;

// Rows y0..y1-1, columns x0..x1-1 of a surface.
std::vector<std::vector<uint32_t>> SurfaceRows(const cMemoryPaintSurface& s, const cRect& r) {
  std::vector<std::vector<uint32_t>> rows;
  for (int y = r.top; y < r.bottom; ++y) {
    rows.emplace_back();
    for (int x = r.left; x < r.right; ++x) rows.back().push_back(s.Pixel(x, y));
  }
  return rows;
}

// Every pixel of the surface outside r has the colour.
void ExpectOutside(const cMemoryPaintSurface& s, const cRect& r, uint32_t colour) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) continue;
      ASSERT_EQ(s.Pixel(x, y), colour) << "x " << x << " y " << y;
    }
}

TEST(DisplayWriter, PaintsEachRowIntoItsPlaceAsItArrives) {
  cMemoryPaintSurface surface(12, 8, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  const Picture p = sinktest::Distinct(3, 2);
  const auto lines = sinktest::Lines24(p, PF_BGR);
  cDisplayWriter writer(context);
  const cRect dest{4, 2, 7, 4};
  // The arguments are bitmap format, line format, deferred flag, destination and source. Without
  // deferral, source row y is painted at destination top + y - source top as soon as its line
  // arrives.
  ASSERT_TRUE(writer.Init({3, 2, 24, 0}, {3, 2, 24, PF_BGR}, false, dest, {0, 0, 3, 2}));

  writer.WriteLine(0, lines[0].data());
  EXPECT_EQ(SurfaceRows(surface, {4, 2, 7, 3}), RowsOf(p, {0, 0, 3, 1}));
  ExpectOutside(surface, {4, 2, 7, 3}, kUnpainted);

  writer.WriteLine(1, lines[1].data());
  EXPECT_EQ(SurfaceRows(surface, dest), RowsOf(p, {0, 0, 3, 2}));
  ExpectOutside(surface, dest, kUnpainted);
}

TEST(DisplayWriter, PaintsOnlyTheSourceRectangle) {
  cMemoryPaintSurface surface(6, 6, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  const Picture p = sinktest::Distinct(4, 3);
  const auto lines = sinktest::Lines24(p, PF_BGR);
  cDisplayWriter writer(context);
  // Source rows 1 and 2 go to surface rows 3 and 4. Source columns 1 and 2 go to columns 0 and 1.
  const cRect src{1, 1, 3, 3};
  const cRect dest{0, 3, 2, 5};
  ASSERT_TRUE(writer.Init({4, 3, 24, 0}, {4, 3, 24, PF_BGR}, false, dest, src));
  writer.WriteLine(0, lines[0].data());
  // An empty rectangle excludes nothing, so the whole surface must still be unpainted.
  ExpectOutside(surface, {}, kUnpainted);  // row 0 lies above the source rectangle
  writer.WriteLine(1, lines[1].data());
  writer.WriteLine(2, lines[2].data());
  EXPECT_EQ(SurfaceRows(surface, dest), RowsOf(p, src));
  ExpectOutside(surface, dest, kUnpainted);
}

TEST(DisplayWriter, DeferredPaintsAtFinishWithTheBorderErased) {
  cMemoryPaintSurface surface(8, 6, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  context.SetBackColour(kBack);
  const Picture p = sinktest::Distinct(3, 2);
  const auto lines = sinktest::Lines24(p, PF_BGR | PF_REVERSE_LINES);
  cDisplayWriter writer(context);
  const cRect dest{2, 1, 5, 3};
  // With deferral on, nothing is painted while lines arrive, even though they come in reverse
  // order.
  ASSERT_TRUE(
      writer.Init({3, 2, 24, 0}, {3, 2, 24, PF_BGR | PF_REVERSE_LINES}, true, dest, {0, 0, 3, 2}));
  writer.WriteLine(0, lines[0].data());
  writer.WriteLine(1, lines[1].data());
  ExpectOutside(surface, {}, kUnpainted);
  writer.Finish();
  EXPECT_EQ(SurfaceRows(surface, dest), RowsOf(p, {0, 0, 3, 2}));
  // Finish paints the picture and fills everything outside the destination with the background
  // colour.
  ExpectOutside(surface, dest, kBack);
}

TEST(DisplayWriter, ReadingStoppedAfterTenOfHundredLinesShowsTheRestGrey) {
  cMemoryPaintSurface surface(4, 100, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  cDisplayWriter writer(context);
  ASSERT_TRUE(
      writer.Init({4, 100, 24, 0}, {4, 100, 24, PF_BGR}, false, {0, 0, 4, 100}, {0, 0, 4, 100}));
  // Blue-green-red bytes 0,0,200 give the red 0xC80000.
  const std::vector<uint8_t> red = {0, 0, 200, 0, 0, 200, 0, 0, 200, 0, 0, 200};
  for (int i = 0; i < 10; ++i) writer.WriteLine(i, red.data());
  // Finish fills the 90 unread lines grey, on the surface and in the bitmap alike.
  writer.Finish();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint32_t expected = y < 10 ? 0xC80000u : 0x808080u;
      ASSERT_EQ(surface.Pixel(x, y), expected) << "x " << x << " y " << y;
      ASSERT_EQ(DibPixel(*writer.Dib(), x, y), expected) << "x " << x << " y " << y;
    }
}

TEST(DisplayWriter, FailedInitSaysSoInTheTopBand) {
  cMemoryPaintSurface surface(200, 100, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  context.SetBackColour(kBack);
  context.SetTextColour(0xFFFF00);
  cDisplayWriter writer(context);
  // The bitmap is too large to build. Init fails and paints its message instead.
  EXPECT_FALSE(writer.Init({40000, 40000, 24, 0}, {40000, 40000, 24, PF_BGR}, false,
                           {0, 0, 200, 100}, {0, 0, 200, 100}));
  // "Fehler beim Aufbau DIB": 22 characters of 8 pixels, centred in the top 16 rows.
  EXPECT_EQ(surface.Pixel(11, 0), kBack);
  EXPECT_EQ(surface.Pixel(12, 0), 0xFFFF00u);
  EXPECT_EQ(surface.Pixel(186, 15), 0xFFFF00u);
  EXPECT_EQ(surface.Pixel(188, 0), kBack);
  // Row 16 lies below the band and stays unpainted.
  EXPECT_EQ(surface.Pixel(100, 16), kUnpainted);
  const std::vector<uint8_t> line(600, 0);
  // After the failed Init, neither WriteLine nor Finish paints anything.
  writer.WriteLine(20, line.data());
  writer.Finish();
  EXPECT_EQ(surface.Pixel(100, 20), kUnpainted);
}

TEST(DisplayWriter, PaintsThroughTheProcessContextByDefault) {
  cMemoryPaintSurface surface(2, 1, kUnpainted);
  // A writer built without a context paints through the process-wide one, so the surface is
  // attached to that context.
  TheScreenPaintContext().Attach(&surface);
  {
    cDisplayWriter writer;
    ASSERT_TRUE(writer.Init({2, 1, 24, 0}, {2, 1, 24, PF_BGR}, false, {0, 0, 2, 1}, {0, 0, 2, 1}));
    const uint8_t line[6] = {0, 200, 0, 0, 200, 0};
    writer.WriteLine(0, line);
  }
  // Detaching keeps the process-wide context from pointing at this surface after the test ends.
  TheScreenPaintContext().Attach(nullptr);
  // Blue-green-red bytes 0,200,0 give the green 0x00C800.
  EXPECT_EQ(surface.Pixel(0, 0), 0x00C800u);
  EXPECT_EQ(surface.Pixel(1, 0), 0x00C800u);
}

}  // namespace
