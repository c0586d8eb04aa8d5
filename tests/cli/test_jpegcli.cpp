// lumora-cli with JPEG files, run as a user runs it: info, convert at full size against the
// library's own decode, convert --max decoded reduced by the library itself, a truncated file,
// and convert --auto-rotate on samples of all eight EXIF orientations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "helpers/command.h"
#include "helpers/jpegmaker.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"

using namespace lmtest;

namespace {

const std::filesystem::path kOriented =
    std::filesystem::path(LUMORA_TESTDATA_DIR) / "exif" / "orientation";

// The mean difference of all channels of two pictures of one size; -1 for different sizes.
double MeanDifference(const cRgbImage& a, const cRgbImage& b) {
  if (a.Empty() || a.width != b.width || a.height != b.height) return -1;
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return sum / static_cast<double>(a.rgb.size());
}

class JpegCli : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = EncodeJpeg(RedOverGreenRamp(400, 300), {.quality = 90, .subsampled = true});
    jpeg_ = dir_.File("photo.jpg").string();
    ASSERT_TRUE(WriteFile(jpeg_, file_));
  }
  // Runs lumora-cli; what it writes to standard error is part of out.
  cCommandResult Run(const std::vector<std::string>& arguments) {
    return RunCommand(CommandLine(LUMORA_CLI_PATH, arguments) + " 2>&1");
  }
  // The BMP file written, as a picture.
  cRgbImage Written(const std::string& bmp) {
    const cLoadResult loaded = LoadPicture(U16(bmp));
    return loaded.dib ? RgbOfDib(*loaded.dib) : cRgbImage{};
  }

  cTempDir dir_;
  std::vector<uint8_t> file_;
  std::string jpeg_;
};

TEST_F(JpegCli, InfoNamesTheFormat) {
  const cCommandResult run = Run({"info", jpeg_});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("Beschreibung: JPEG - 24 Bit YCbCr Farben"), std::string::npos);
  EXPECT_NE(run.out.find("Dateiformat: 400 x 300, 24 Bit, 24 Farbbits"), std::string::npos);
  EXPECT_NE(run.out.find("Status: 0"), std::string::npos);
}

TEST_F(JpegCli, ConvertWritesTheLibrarysDecode) {
  const std::string bmp = dir_.File("full.bmp").string();
  EXPECT_EQ(Run({"convert", jpeg_, bmp}).exitCode, 0);
  EXPECT_EQ(CompareRgb(Written(bmp), DecodeJpegReference(file_)), "");
}

TEST_F(JpegCli, ConvertWithMaxLetsTheLibraryDecodeReduced) {
  // Each size is covered by the library's 1/2, 1/4 or 1/8 decode, which the chain then keeps
  // as it is: the written picture is exactly the library's reduced decode, which differs from
  // any picking of pixels of the full decode.
  struct {
    const char* max;
    int denominator;
  } cases[] = {{"200x150", 2}, {"100x75", 4}, {"50x38", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    const std::string bmp = dir_.File("reduced.bmp").string();
    EXPECT_EQ(Run({"convert", jpeg_, bmp, "--max", c.max}).exitCode, 0);
    const cRgbImage written = Written(bmp);
    EXPECT_EQ(CompareRgb(written, DecodeJpegReference(file_, c.denominator)), "");
  }
  // A size between two steps takes the weaker one and picks the rest.
  const std::string bmp = dir_.File("between.bmp").string();
  EXPECT_EQ(Run({"convert", jpeg_, bmp, "--max", "120x90"}).exitCode, 0);
  const cRgbImage written = Written(bmp);
  EXPECT_EQ(written.width, 120);
  EXPECT_EQ(written.height, 90);
}

TEST_F(JpegCli, ConvertOfATruncatedJpegWritesWhatWasRead) {
  const std::vector<uint8_t> cut(file_.begin(), file_.begin() + file_.size() / 2);
  const std::string half = dir_.File("half.jpg").string();
  ASSERT_TRUE(WriteFile(half, cut));
  const std::string bmp = dir_.File("half.bmp").string();
  const cCommandResult run = Run({"convert", half, bmp});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("JPEG-Datei defekt"), std::string::npos);
  EXPECT_EQ(CompareRgb(Written(bmp), DecodeJpegReference(cut)), "");
}

TEST_F(JpegCli, AutoRotateTurnsEveryOrientationUpright) {
  if (!std::filesystem::is_directory(kOriented)) GTEST_SKIP() << "no samples at " << kOriented;
  // Each sample holds the same photograph stored turned as its orientation says. At 1/8 of
  // 1800 x 1200 the blocks of all of them cover the same pixels, so what differs is the loss
  // of the separate encodings.
  const auto convert = [&](const std::string& name, bool rotate) {
    const std::string bmp = dir_.File(name + ".bmp").string();
    std::vector<std::string> arguments{"convert", (kOriented / (name + ".jpg")).string(), bmp,
                                       "--max", "225x225"};
    if (rotate) arguments.push_back("--auto-rotate");
    EXPECT_EQ(Run(arguments).exitCode, 0) << name;
    return Written(bmp);
  };
  for (const char* shape : {"Landscape", "Portrait"}) {
    const cRgbImage upright = convert(std::string(shape) + "_1", false);
    ASSERT_EQ(upright.width * upright.height, 225 * 150);
    for (int orientation = 0; orientation <= 8; ++orientation) {
      const std::string name = std::string(shape) + "_" + std::to_string(orientation);
      SCOPED_TRACE(name);
      const double turned = MeanDifference(convert(name, true), upright);
      EXPECT_GE(turned, 0);
      EXPECT_LT(turned, 4);
      // Without the turn the stored pixels are another picture (or of another shape).
      if (orientation >= 2) {
        const double stored = MeanDifference(convert(name, false), upright);
        EXPECT_TRUE(stored < 0 || stored > 20) << stored;
      }
    }
  }
}

}  // namespace
