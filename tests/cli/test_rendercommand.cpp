// lumora-cli render, run as a user runs it: what the framed picture window's client area shows
// once a picture is complete, for the zoom modes, turns and mirrors, the background colour, a
// slow reading, a picture above the memory budget, a missing file and wrong arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/bmpmaker.h"
#include "helpers/command.h"
#include "helpers/jpegmaker.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

namespace fs = std::filesystem;

namespace {

using lmtest::cRgb;
using lmtest::cRgbImage;

const cRgb kRed{220, 30, 0};
const cRgb kGreen{0, 160, 40};
const cRgb kGrey{128, 128, 128};  // the framed window's background

lmtest::cCommandResult Render(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"render"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return lmtest::RunProgram(LUMORA_CLI_PATH, all);
}

cRgbImage Written(const fs::path& bmp) {
  const cLoadResult loaded = LoadPicture(lm::FromUtf8(bmp.string()));
  return loaded.dib ? lmtest::RgbOfDib(*loaded.dib) : cRgbImage{};
}

bool Near(cRgb a, cRgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class RenderCommand : public testing::Test {
 protected:
  void SetUp() override {
    // 60 x 40: red over green.
    cRgbImage picture(60, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) picture.Set(x, y, y < 20 ? kRed : kGreen);
    lmtest::cBmpParts parts;
    parts.width = 60;
    parts.height = 40;
    parts.pixels = lmtest::PackRgb24(picture);
    picture_ = dir_.File("rg.bmp").string();
    ASSERT_TRUE(lmtest::WriteFile(picture_, lmtest::MakeBmp(parts)));
    out_ = dir_.File("out.bmp");
  }
  lmtest::cTempDir dir_;
  std::string picture_;
  fs::path out_;
};

TEST_F(RenderCommand, SmallPictureIsCentredAtItsOwnSize) {
  const auto run = Render({picture_, out_.string(), "--window", "100x80"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const cRgbImage shown = Written(out_);
  ASSERT_EQ(shown.width, 100);
  ASSERT_EQ(shown.height, 80);
  // The picture covers x 20 ... 79, y 20 ... 59.
  EXPECT_EQ(shown.At(19, 30), kGrey);
  EXPECT_EQ(shown.At(20, 20), kRed);
  EXPECT_EQ(shown.At(79, 39), kRed);
  EXPECT_EQ(shown.At(20, 40), kGreen);
  EXPECT_EQ(shown.At(79, 59), kGreen);
  EXPECT_EQ(shown.At(50, 60), kGrey);
  EXPECT_EQ(shown.At(80, 50), kGrey);
}

TEST_F(RenderCommand, FitToWindowAndFixedZoom) {
  struct cCase {
    std::vector<std::string> options;
    int width, height;
    // A pixel of the top half, of the bottom half, and one that must be background (or -1).
    int topX, topY, bottomX, bottomY, backX, backY;
  };
  const cCase cases[] = {
      // "Fenstergröße": 60 x 40 into 30 x 30 gives 30 x 20, centred at y 5.
      {{"/zm:A"}, 30, 30, 15, 7, 15, 22, 15, 2},
      // Enlarged to fit 120 x 100: 120 x 80 at y 10.
      {{"/zm:A", "/zi:1"}, 120, 100, 60, 12, 60, 88, 60, 5},
      // A fixed 200 % in 100 x 60: 120 x 80, centred, so the window is all picture.
      {{"--zoom", "200"}, 100, 60, 50, 5, 50, 55, -1, -1},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.options[0]);
    std::vector<std::string> arguments = {picture_, out_.string(), "--window",
                                          std::to_string(c.width) + "x" + std::to_string(c.height)};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const auto run = Render(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const cRgbImage shown = Written(out_);
    ASSERT_EQ(shown.width, c.width);
    EXPECT_TRUE(Near(shown.At(c.topX, c.topY), kRed));
    EXPECT_TRUE(Near(shown.At(c.bottomX, c.bottomY), kGreen));
    if (c.backX >= 0) {
      EXPECT_EQ(shown.At(c.backX, c.backY), kGrey);
    } else {
      for (const auto& [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}})
        EXPECT_NE(shown.At(x, y), kGrey);
    }
  }
}

TEST_F(RenderCommand, TurnsAndMirrors) {
  struct cCase {
    std::vector<std::string> options;
    // Where red is: 't' top, 'b' bottom, 'l' left, 'r' right.
    char red;
  };
  const cCase cases[] = {
      {{"--rotate", "1"}, 'r'}, {{"--rotate", "3"}, 'l'},
      {{"--rotate", "2"}, 'b'}, {{"--mirror", "v"}, 'b'},
      {{"--mirror", "h"}, 't'}, {{"--mirror", "h", "--mirror", "v"}, 'b'},
      {{"--rotate", "1", "--mirror", "h"}, 'l'},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.options[0] << " " << c.options[1] << " " << c.red);
    std::vector<std::string> arguments = {picture_, out_.string(), "--window", "100x100"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const auto run = Render(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const cRgbImage shown = Written(out_);
    // Turned by a quarter the picture is 40 x 60 at (30, 20), else 60 x 40 at (20, 30).
    const bool upright = c.red == 't' || c.red == 'b';
    const int cx = 50, cy = 50, reach = upright ? 9 : 14;
    const cRgb first = c.red == 't' || c.red == 'l' ? kRed : kGreen;
    const cRgb second = first == kRed ? kGreen : kRed;
    if (upright) {
      EXPECT_EQ(shown.At(cx, cy - reach), first);
      EXPECT_EQ(shown.At(cx, cy + reach), second);
    } else {
      EXPECT_EQ(shown.At(cx - reach, cy), first);
      EXPECT_EQ(shown.At(cx + reach, cy), second);
    }
    EXPECT_EQ(shown.At(upright ? 10 : cx, upright ? cy : 10), kGrey);
  }
}

TEST_F(RenderCommand, BackgroundColourOption) {
  const auto run = Render({picture_, out_.string(), "--window", "80x50", "/pb:102030"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The setting is blue, green, red.
  EXPECT_EQ(Written(out_).At(2, 2), (cRgb{0x30, 0x20, 0x10}));
}

TEST_F(RenderCommand, SlowReadingEndsComplete) {
  // 300 lines, 2 ms apart: painted in bands while the lines arrive.
  const std::string slow = dir_.File("slow.lumora_test").string();
  const std::string text = "lumora_test\nsize 40 300\nbkcolor 0 170 60\ndelay 2 0 0\n";
  ASSERT_TRUE(lmtest::WriteFile(slow, std::vector<uint8_t>(text.begin(), text.end())));
  for (const char* order : {"", "/hd:1"}) {
    SCOPED_TRACE(order);
    std::vector<std::string> arguments = {slow, out_.string(), "--window", "60x320", "--time"};
    if (*order) arguments.push_back(order);
    const auto run = Render(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const cRgbImage shown = Written(out_);
    for (int y = 10; y < 310; y += 7) ASSERT_EQ(shown.At(30, y), (cRgb{0, 170, 60})) << y;
    EXPECT_EQ(shown.At(5, 5), kGrey);
    EXPECT_NE(run.out.find("Kopf: "), std::string::npos);
    EXPECT_NE(run.out.find("erstes Band: "), std::string::npos);
    EXPECT_NE(run.out.find("fertig: "), std::string::npos);
  }
}

TEST_F(RenderCommand, PictureAboveTheBudgetIsShownReducedWithItsMessage) {
  // With 1 MB of memory a picture may have 8388608 pixels; 4200 x 2100 has more. The JPEG reader
  // decodes it at 1/2; the test pattern is read whole and halved by the store.
  const std::string pattern = dir_.File("big.lumora_test").string();
  const std::string text = "lumora_test\nsize 4200 2100\nbkcolor 200 0 0\n";
  ASSERT_TRUE(lmtest::WriteFile(pattern, std::vector<uint8_t>(text.begin(), text.end())));
  cRgbImage red(4200, 2100);
  for (int y = 0; y < red.height; ++y)
    for (int x = 0; x < red.width; ++x) red.Set(x, y, cRgb{200, 0, 0});
  const std::string jpeg = dir_.File("big.jpg").string();
  ASSERT_TRUE(lmtest::WriteFile(jpeg, lmtest::EncodeJpeg(red)));
  for (const std::string& big : {pattern, jpeg}) {
    SCOPED_TRACE(big);
    const auto run = Render({big, out_.string(), "--window", "100x100", "/wq:1", "/zm:A"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Bild zu groß / Auflösung verringert"), std::string::npos) << run.err;
    EXPECT_TRUE(Near(Written(out_).At(50, 50), cRgb{200, 0, 0}, 4));
  }
  // Without the limit the same picture is shown without a message.
  EXPECT_EQ(Render({jpeg, out_.string(), "--window", "100x100", "/zm:A"}).exitCode, 0);
}

TEST_F(RenderCommand, FilesThatCannotBeShown) {
  const std::string unsupported = dir_.File("notes.xyz").string();
  ASSERT_TRUE(lmtest::WriteFile(unsupported, {'x'}));
  struct cCase {
    std::string path;
    const char* message;
  };
  const cCase cases[] = {
      {dir_.File("gone.jpg").string(), "Bildanzeige nicht möglich / Datei nicht verfügbar"},
      {dir_.Path().string(), "Bildanzeige nicht möglich / Datei nicht verfügbar"},
      {unsupported, "Bildanzeige nicht möglich / Dateityp nicht unterstützt"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.path);
    const auto run = Render({c.path, out_.string(), "--window", "40x30"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The window shows its background.
    EXPECT_EQ(Written(out_).At(20, 15), kGrey);
  }
}

TEST_F(RenderCommand, WrongArgumentsDoNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {picture_, out_.string()},
      {picture_, out_.string(), "--window", "0x10"},
      {picture_, out_.string(), "--window", "10x10", "--rotate", "4"},
      {picture_, out_.string(), "--window", "10x10", "--mirror", "d"},
      {picture_, out_.string(), "--window", "10x10", "--zoom", "0"},
      {picture_, out_.string(), "--window", "10x10", "/xyq:1"},
      {picture_, "--window", "10x10"},
  };
  for (const auto& arguments : cases) {
    EXPECT_EQ(Render(arguments).exitCode, 2);
    EXPECT_FALSE(fs::exists(out_));
  }
}

}  // namespace
