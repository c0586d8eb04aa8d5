// The test-pattern reader: the keyword file and its defaults, the generated frame and hatching
// line by line, the line orientations through the whole reading chain, and the delays, which
// wait as asked and stop at once when the reading is cancelled.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../linecapture.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "image/testpattern/testreader.h"
#include "support/utf.h"

using namespace lmtest;
using readertest::cReading;

namespace {

using Clock = std::chrono::steady_clock;

// Message text the reader reports for status code 1, as the case table below expects for every
// refused file.
const std::u16string kNotTest = u"Kein LUMORA_TEST-Format oder Datei defekt";
// Description the reader reports for most files below; the tables expect an empty one only for a
// file of comments alone and for an empty file.
const std::u16string kDescription = u"LUMORA-Test - 24 Bit RGB Farben";

// Copies the characters one for one into bytes, with no terminator, so the temp file holds exactly
// the text.
std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Writes the text into a fresh directory that belongs to this call and reads it through the shared
// reading helper, so every result the tests check must be held in the returned cReading.
cReading Read(const std::string& text, lm::cPicReaderCallback* callback = nullptr) {
  cTempDir dir;
  const std::u16string path = dir.Write("pattern.lumora_test", Bytes(text));
  pic_cTestFileReader reader;
  return readertest::ReadWith(reader, path, callback);
}

// kGreen uses 128 rather than 255, so it differs from both default colours (magenta and white) as
// well as from red.
constexpr cRgb kRed{255, 0, 0};
constexpr cRgb kGreen{0, 128, 0};
constexpr cRgb kWhite{255, 255, 255};
constexpr cRgb kMagenta{255, 0, 255};

// Delivered lines drawn as text: 'F' foreground, '.' background; one string per line.
std::vector<std::string> Drawn(const cReading& r, cRgb foreground, cRgb background) {
  // Lines are taken in delivery order, and each is as long as the output format's line, so
  // transposed formats give one string per column.
  std::vector<std::string> out;
  for (int index : r.capture->Indexes()) {
    std::string text;
    for (int j = 0; j < r.format.LineLength(); ++j) {
      const cRgb c = r.capture->Pixel(index, j);
      // Any other colour becomes '?', so a pixel of the wrong colour fails the string comparison
      // instead of being counted as either side.
      text += c == foreground ? 'F' : c == background ? '.' : '?';
    }
    out.push_back(text);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Keyword file

TEST(TestPatternFile, KeywordLineAloneGivesTheDefaultPicture) {
  // With no size, frame or hatch, every pixel of the 640 x 480 default is background, which
  // defaults to white; the count below checks all 307200 of them.
  const cReading r = Read("lumora_test\n");
  ASSERT_TRUE(r.headerOk);
  EXPECT_EQ(r.status.code, 0);
  EXPECT_EQ(r.header.description, kDescription);
  EXPECT_EQ(r.format, (cPicFormat{640, 480, 24, 0}));
  EXPECT_EQ(r.file.width, 640);
  EXPECT_EQ(r.file.height, 480);
  EXPECT_EQ(r.file.bits, 24);
  EXPECT_EQ(r.file.colorBits, 24);
  EXPECT_TRUE(r.InOrder(480));
  const cRgbImage picture = r.capture->Picture(eMissing::kMarked);
  int white = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) white += picture.At(x, y) == kWhite;
  EXPECT_EQ(white, 640 * 480);
}

struct cFileCase {
  const char* name;
  std::string text;
  int code;
  // Compared only when code is 0, since a refused header gives no format to check.
  cPicFormat format;  // checked for code 0
  std::u16string description;
};

TEST(TestPatternFile, KeywordsSizesAndOrientations) {
  const std::u16string none;
  // Worked cases: ten lines are read at most, so in the eleventh-line case the tenth line, size 9
  // 9, is the last read; the 300 blanks push the tail of line two past the cut, so only the later
  // size 6 changes the width, giving 6 x 5; orientation 2 1 -1 sets only the transpose flag.
  const cFileCase cases[] = {
      {"comment first, no keyword line",
       "; just a comment\nsize 10 20\n",
       0,
       {10, 20, 24, 0},
       kDescription},
      {"comments only", ";a\n;b", 0, {640, 480, 24, 0}, none},
      {"keyword in capitals, CR LF", "LUMORA_TEST\r\nSiZe 5 6\r\n", 0, {5, 6, 24, 0}, kDescription},
      {"leading blanks, no final line end",
       "  lumora_test\n\tsize\t7   9",
       0,
       {7, 9, 24, 0},
       kDescription},
      {"byte-order mark", "\xEF\xBB\xBFlumora_test\nsize 3 4\n", 0, {3, 4, 24, 0}, kDescription},
      {"size with one number", "lumora_test\nsize 10\n", 0, {10, 480, 24, 0}, kDescription},
      {"negative size keeps the default",
       "lumora_test\nsize -1 100\n",
       0,
       {640, 100, 24, 0},
       kDescription},
      {"number ended by letters", "lumora_test\nsize 12abc 7\n", 0, {12, 480, 24, 0}, kDescription},
      {"later size wins", "lumora_test\nsize 10 10\nsize 20\n", 0, {20, 10, 24, 0}, kDescription},
      {"unknown keywords are ignored",
       "lumora_test\ncolour 1 2 3\nsize 4 4\n",
       0,
       {4, 4, 24, 0},
       kDescription},
      {"eleventh line is not read",
       "lumora_test\n;2\n;3\n;4\n;5\n;6\n;7\n;8\n;9\nsize 9 9\nsize 11 11\n",
       0,
       {9, 9, 24, 0},
       kDescription},
      {"long line is cut, the next one read",
       "lumora_test\nsize 5 5" + std::string(300, ' ') + "size 1 1\nsize 6\n",
       0,
       {6, 5, 24, 0},
       kDescription},
      {"orientation reversed",
       "lumora_test\norientation 1 0 0\n",
       0,
       {640, 480, 24, PF_REVERSE_LINES},
       kDescription},
      {"orientation transposed",
       "lumora_test\norientation 0 1 0\n",
       0,
       {640, 480, 24, PF_TRANSPOSE},
       kDescription},
      {"orientation mirrored",
       "lumora_test\norientation 0 0 1\n",
       0,
       {640, 480, 24, PF_MIRROR},
       kDescription},
      {"orientation all",
       "lumora_test\norientation 1 1 1\n",
       0,
       {640, 480, 24, PF_REVERSE_LINES | PF_TRANSPOSE | PF_MIRROR},
       kDescription},
      {"orientation only ones count",
       "lumora_test\norientation 2 1 -1\n",
       0,
       {640, 480, 24, PF_TRANSPOSE},
       kDescription},
      {"largest side", "lumora_test\nsize 131072 1\n", 0, {131072, 1, 24, 0}, kDescription},

      {"first line another keyword", "size 10 10\n", 1, {}, kDescription},
      {"first line empty", "\nlumora_test\n", 1, {}, kDescription},
      {"empty file", "", 1, {}, none},
      {"zero width", "lumora_test\nsize 0 100\n", 1, {}, kDescription},
      {"zero height", "lumora_test\nsize 100 0\n", 1, {}, kDescription},
      {"side too large", "lumora_test\nsize 131073 1\n", 1, {}, kDescription},
      {"too many pixels", "lumora_test\nsize 131072 131072\n", 1, {}, kDescription},
  };
  // Each case gets its own file and reader, so no state from a previous case can reach it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cTempDir dir;
    pic_cTestFileReader reader;
    ASSERT_TRUE(reader.Open(dir.Write("p.lumora_test", Bytes(c.text))));
    // ReadHeader succeeds exactly when the case expects code 0, and IsReadable below follows the
    // same result.
    EXPECT_EQ(reader.ReadHeader(), c.code == 0);
    EXPECT_EQ(reader.Status().code, c.code);
    // A refused header carries the text for its own code; a successful one carries the text the
    // reader gives for -1.
    EXPECT_EQ(reader.Status().message,
              std::u16string(pic_cTestFileReader::Message(c.code ? c.code : -1)));
    // Compared as UTF-8 so that a failure prints readable text.
    EXPECT_EQ(lm::ToUtf8(reader.Status().description), lm::ToUtf8(c.description));
    EXPECT_EQ(reader.IsReadable(), c.code == 0);
    if (c.code == 0) {
      EXPECT_EQ(reader.OutputFormat(), c.format);
    }
  }
}

TEST(TestPatternFile, MessagesAreTheGermanTexts) {
  EXPECT_EQ(pic_cTestFileReader::Message(1), kNotTest);
  EXPECT_EQ(pic_cTestFileReader::Message(2), u"Datei defekt");
  EXPECT_EQ(pic_cTestFileReader::Message(3), u"Zu wenig Speicher");
  EXPECT_EQ(pic_cTestFileReader::Message(4), u"Dateiformat nicht unterstützt");
}

// The second file has no size line, so getting 640 x 480 shows that the 3 x 4 from the first
// header does not carry over when the same reader opens another file.
TEST(TestPatternFile, HeaderIsReadAfreshEachTime) {
  cTempDir dir;
  pic_cTestFileReader reader;
  ASSERT_TRUE(reader.Open(dir.Write("a.lumora_test", Bytes("lumora_test\nsize 3 4\n"))));
  ASSERT_TRUE(reader.ReadHeader());
  ASSERT_TRUE(reader.Open(dir.Write("b.lumora_test", Bytes("lumora_test\n"))));
  ASSERT_TRUE(reader.ReadHeader());
  EXPECT_EQ(reader.OutputFormat(), (cPicFormat{640, 480, 24, 0}));
}

// ---------------------------------------------------------------------------------------------
// Generated lines

const std::string kRedOnGreen = "lumora_test\nfgcolor 255 0 0\nbkcolor 0 128 0\n";

struct cPatternCase {
  const char* name;
  std::string keywords;
  std::vector<std::string> lines;
};

TEST(TestPatternLines, FrameHatchAndMarkLineByLine) {
  const cPatternCase cases[] = {
      {"frame and hatch",
       "size 8 6\nframe 1\nhatch 3\n",
       {"FFFFFFFF", "FF..F..F", "FFF..F.F", "FF.F..FF", "FF..F..F", "FFFFFFFF"}},
      // Transposed: lines are columns, 6 pixels long, 8 of them.
      {"transposed, wide frame, mark of a quarter line",
       "size 8 6\norientation 0 1 0\nframe 2\nhatch 4\n",
       {"FFFFFF", "FFFFFF", "FFF.FF", "FF.FFF", "FF..FF", "FF..FF", "FFFFFF", "FFFFFF"}},
      {"hatch without frame, mark only on the first 3 spacings",
       "size 5 8\nhatch 2\n",
       {"F.F.F", "FF.F.", "F.F.F", "FF.F.", "F.F.F", "FF.F.", "F.F.F", ".F.F."}},
      {"frame without a number is one pixel", "size 4 3\nframe\n", {"FFFF", "F..F", "FFFF"}},
      {"frame wider than half a line", "size 3 4\nframe 2\n", {"FFF", "FFF", "FFF", "FFF"}},
      {"frame of 0 and hatch of 0 draw nothing", "size 3 2\nframe 0\nhatch 0\n", {"...", "..."}},
      {"negative frame is one pixel", "size 4 3\nframe -7\n", {"FFFF", "F..F", "FFFF"}},
      {"mirrored and reversed lines are generated alike",
       "size 4 3\norientation 1 0 1\nframe 1\n",
       {"FFFF", "F..F", "FFFF"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Red foreground on green background comes first, so Drawn can tell every pixel apart.
    const cReading r = Read(kRedOnGreen + c.keywords);
    ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
    // The number of lines expected also fixes how many lines must arrive, in order.
    EXPECT_TRUE(r.InOrder(static_cast<int>(c.lines.size())));
    EXPECT_EQ(Drawn(r, kRed, kGreen), c.lines);
  }
}

TEST(TestPatternLines, HatchWithoutNumberEvery16PixelsMarkOn48Lines) {
  // Worked case: the hatch spacing defaults to 16, the mark is min(16, 100 / 4 = 25) = 16 pixels,
  // and it lasts 3 * 16 = 48 lines.
  const cReading r = Read(kRedOnGreen + "size 100 60\nhatch\n");
  ASSERT_EQ(r.status.code, 0);
  const auto lines = Drawn(r, kRed, kGreen);
  ASSERT_EQ(lines.size(), 60u);
  for (int i = 0; i < 60; ++i) {
    std::string expected(100, '.');
    // The hatch is a diagonal: on line i it falls on every x with x mod 16 equal to i mod 16.
    for (int x = i % 16; x < 100; x += 16) expected[x] = 'F';
    // The mark: 16 pixels, at most a quarter of the line (25).
    if (i < 48) expected.replace(0, 16, 16, 'F');
    EXPECT_EQ(lines[i], expected) << i;
  }
}

TEST(TestPatternLines, DefaultColoursAndTheirComponents) {
  struct cColourCase {
    const char* keywords;
    cRgb foreground, background;
  };
  // Defaults are magenta on white. Worked case: bkcolor 256 513 -1 keeps 256 & 255 = 0 and 513 &
  // 255 = 1, and the -1 leaves the default blue of 255.
  const cColourCase cases[] = {
      {"", kMagenta, kWhite},
      {"fgcolor 0 200 10\n", {0, 200, 10}, kWhite},
      // Low 8 bits; negative or missing components stay.
      {"bkcolor 256 513 -1\n", kMagenta, {0, 1, 255}},
      {"bkcolor 10\nfgcolor -1 -1 77\n", {255, 0, 77}, {10, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords);
    const cReading r = Read(std::string("lumora_test\nsize 3 3\nframe 1\n") + c.keywords);
    ASSERT_EQ(r.status.code, 0);
    const cRgbImage picture = r.capture->Picture(eMissing::kMarked);
    // In a 3 x 3 picture with a frame of one pixel, the corner is frame, which is foreground, and
    // the centre is the only background pixel.
    EXPECT_EQ(picture.At(0, 0), c.foreground);
    EXPECT_EQ(picture.At(1, 1), c.background);
  }
}

TEST(TestPatternLines, EveryOrientationLoadsWithTheMarkTopLeft) {
  // Whatever the line format, the first line's start is drawn where the format puts it.
  for (int flags = 0; flags < 8; ++flags) {
    // The three bits of flags give the three orientation numbers, so all eight combinations are
    // covered.
    const int r = flags & 1, t = (flags >> 1) & 1, m = (flags >> 2) & 1;
    SCOPED_TRACE(flags);
    const std::string text = kRedOnGreen + "size 12 8\nhatch 4\norientation " + std::to_string(r) +
                             " " + std::to_string(t) + " " + std::to_string(m) + "\n";
    const cReading lines = Read(text);
    ASSERT_EQ(lines.status.code, 0);
    cTempDir dir;
    // The same text goes through the full loading chain, which must pick the test-pattern type by
    // itself.
    const cLoadResult loaded = LoadPicture(dir.Write("p.lumora_test", Bytes(text)));
    ASSERT_EQ(loaded.type, FT_TEST);
    ASSERT_EQ(loaded.status.code, 0);
    ASSERT_TRUE(loaded.dib);
    const cRgbImage shown = RgbOfDib(*loaded.dib);
    EXPECT_EQ(shown.width, 12);
    EXPECT_EQ(shown.height, 8);
    // CompareRgb returns an empty string when the pictures match; the loaded picture must equal
    // the captured lines assembled into a picture, whatever the orientation.
    EXPECT_EQ(CompareRgb(shown, lines.capture->Picture(eMissing::kMarked)), "");
  }
}

// ---------------------------------------------------------------------------------------------
// Delays

// Records when each line arrives.
class cTimedWriter : public pic_cPicWriter {
 public:
  // Keeps only the arrival time and ignores the pixel data.
  void WriteLine(int, const uint8_t*) override { times.push_back(Clock::now()); }
  std::vector<Clock::time_point> times;
};

struct cTimedReading {
  Clock::time_point start, end;
  std::vector<Clock::time_point> lines;
  cPicStatus status;
};

// The start time is taken after Open and before ReadHeader, so the header wait falls inside
// lines[0] - start; the end time is taken after ReadPicture returns, so the end delay falls inside
// end - lines.back().
cTimedReading ReadTimed(const std::string& text, lm::cPicReaderCallback* callback = nullptr) {
  cTempDir dir;
  pic_cTestFileReader reader;
  reader.SetCallback(callback);
  cTimedReading t;
  EXPECT_TRUE(reader.Open(dir.Write("slow.lumora_test", Bytes(text))));
  t.start = Clock::now();
  if (reader.ReadHeader()) {
    cTimedWriter capture;
    // A budget of 0 is passed, as in the other delay readings.
    reader.ReadPicture(&capture, 0);
    t.lines = capture.times;
  }
  t.end = Clock::now();
  t.status = reader.Status();
  return t;
}

std::chrono::milliseconds Ms(Clock::duration d) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(d);
}

TEST(TestPatternDelays, DelaysWaitAtLeastTheirTime) {
  // delay gives the wait between lines, the wait before the first line and the wait after the last
  // line, 30, 40 and 50 ms here; wait 20 adds a wait in the header.
  const cTimedReading t = ReadTimed("lumora_test\nsize 2 3\ndelay 30 40 50\nwait 20\n");
  ASSERT_EQ(t.status.code, 0);
  ASSERT_EQ(t.lines.size(), 3u);
  // Only lower bounds are checked, since scheduling can make a wait longer but never shorter.
  EXPECT_GE(Ms(t.lines[0] - t.start).count(), 20 + 40);
  EXPECT_GE(Ms(t.lines[1] - t.lines[0]).count(), 30);
  EXPECT_GE(Ms(t.lines[2] - t.lines[1]).count(), 30);
  EXPECT_GE(Ms(t.end - t.lines[2]).count(), 50);
}

// A cancelled slow pattern stops at once: every wait below would take 20 s if it did not ask the
// callback while waiting.
TEST(TestPatternDelays, CancellingStopsEveryWaitAtOnce) {
  struct cCase {
    const char* name;
    const char* keywords;
    int answeredFalse;  // questions before the callback asks to stop
    size_t lines;
  };
  const cCase cases[] = {
      {"header wait", "wait 20000\n", 0, 0},
      {"start delay", "delay 0 20000 0\n", 0, 0},
      {"line delay after the first line", "delay 20000 0 0\n", 1, 1},
      {"end delay", "delay 0 0 20000\n", 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cRecordingCallback abort(c.answeredFalse);
    const cTimedReading t = ReadTimed(std::string("lumora_test\nsize 4 3\n") + c.keywords, &abort);
    // A cancelled reading still ends with code 0, not with an error.
    EXPECT_EQ(t.status.code, 0);
    EXPECT_EQ(t.lines.size(), c.lines);
    // Each case finishes in well under the 20 s its wait would take, so the wait must have asked
    // the callback and stopped.
    EXPECT_LT(Ms(t.end - t.start).count(), 5000);
  }
}

TEST(TestPatternDelays, AbortBeforeALineStopsTheReading) {
  // For each count the callback lets exactly that many of the nine lines through; the reading
  // stops before the next one and still reports code 0.
  for (int after : {0, 2, 5}) {
    SCOPED_TRACE(after);
    cRecordingCallback abort(after);
    const cReading r = Read("lumora_test\nsize 3 9\n", &abort);
    EXPECT_EQ(r.status.code, 0);
    EXPECT_TRUE(r.InOrder(after));
  }
}

}  // namespace
