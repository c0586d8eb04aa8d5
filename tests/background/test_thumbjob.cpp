// Reading one file into a thumbnail: every format through the same job, the reduced decode,
// EXIF orientation with automatic rotation, damaged and unreadable files, and stopping.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "background/thumbjob.h"
#include "helpers/bmpmaker.h"
#include "helpers/tempdir.h"
#include "image/gif/gifmaker.h"
#include "image/pcx/pcxmaker.h"
#include "image/png/pngmaker.h"
#include "image/tiff/tiffmaker.h"
#include "support/utf.h"
#include "thumbtesting.h"

namespace {

using lmtest::cRgb;
using lmtest::cRgbImage;
using thumbtest::kGreen;
using thumbtest::kRed;
using thumbtest::Near;

// 64 x 48 is 4:3, so at the default size of 50 the thumbnails below are 50 wide and 38 high (48 *
// 50 / 64 = 37.5, which the tests expect as 38).
constexpr int kWidth = 64;
constexpr int kHeight = 48;
// The same values as thumbtest::kRed and kGreen, so Near compares every format's pixels against
// the very colours written into it.
const cRgb kPureRed{230, 20, 0};
const cRgb kPureGreen{20, 170, 0};

// Red over green without the ramp, for the formats made from samples.
cRgbImage RedOverGreen() {
  // Rows 0 to 23 are red and 24 to 47 green. Thumbnail rows 2 and 35 fall well inside each half,
  // away from the blended rows at the boundary.
  cRgbImage picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) picture.Set(x, y, y < kHeight / 2 ? kPureRed : kPureGreen);
  return picture;
}

std::vector<uint8_t> Bmp() {
  lmtest::cBmpParts parts;
  parts.width = kWidth;
  parts.height = kHeight;
  parts.pixels = lmtest::PackRgb24(RedOverGreen());
  return lmtest::MakeBmp(parts);
}

std::vector<uint8_t> Png() {
  lmtest::cPngPicture png;
  png.width = kWidth;
  png.height = kHeight;
  png.rows = RedOverGreen().rgb;
  return lmtest::MakePng(png);
}

// Palette indices instead of samples: the vector starts all zero, which is red, the first colour
// of the header's palette. Only rows 24 to 47 are set to 1, which is green, the second.
std::vector<uint8_t> Gif() {
  std::vector<uint8_t> pixels(size_t{kWidth} * kHeight);
  for (int y = kHeight / 2; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels[size_t(y) * kWidth + x] = 1;
  lmtest::cGifImageParts image;
  image.width = kWidth;
  image.height = kHeight;
  image.pixels = pixels;
  return lmtest::cGifBuilder()
      .Header(true, kWidth, kHeight, {kPureRed, kPureGreen})
      .Image(image)
      .Trailer()
      .Bytes();
}

// The lines are cut to the header's bytesPerLine, so the data agrees with the line length Header
// computed for 64 pixels.
std::vector<uint8_t> Pcx() {
  const pcxtest::cPcxHeader header = pcxtest::Header(kWidth, kHeight, 8, 3);
  return pcxtest::MakePcx(header,
                          pcxtest::RgbLines(RedOverGreen().rgb, kWidth, kHeight,
                                            header.bytesPerLine));
}

// This maker writes the file itself, so it takes the folder and returns a path instead of bytes.
// Photometric 2 is RGB in the TIFF standard, matching three samples per pixel.
std::u16string Tiff(const lmtest::cTempDir& dir) {
  lmtest::cTiffPicture tiff;
  tiff.width = kWidth;
  tiff.height = kHeight;
  tiff.samplesPerPixel = 3;
  tiff.photometric = 2;
  const cRgbImage picture = RedOverGreen();
  tiff.samples.assign(picture.rgb.begin(), picture.rgb.end());
  lmtest::WriteTiff(dir.File("bild.tif"), tiff);
  return lmtest::U16(dir.File("bild.tif"));
}

// What one job leaves behind after Run, copied out so the job can go out of scope; thumbnail stays
// empty when the job produced no bitmap.
struct cBuilt {
  uint8_t state = 0;
  cPicStatus status;
  fileFormat picture;
  cRgbImage thumbnail;
};

// Runs one job on the calling thread with a cache built over the empty path. size is the longer
// side of the thumbnail, and a null abort pointer means nothing can stop the reading.
cBuilt Build(const std::u16string& path, int32_t size = 50, bool autoRotate = false,
             const std::atomic<bool>* abort = nullptr) {
  cThumbJobSettings settings;
  settings.size = size;
  settings.autoRotate = autoRotate;
  const cThumbCache noCache(u"");
  cThumbJob job(settings, noCache, abort, path);
  job.Run();
  cBuilt built{job.State(), job.Status(), job.PictureSize(), {}};
  // Thumbnail() is null for failed files, which is how DamagedAndUnreadableFiles tells a failure
  // from a partial result.
  if (job.Thumbnail()) built.thumbnail = lmtest::RgbOfDib(*job.Thumbnail());
  return built;
}

}  // namespace

// The expected value is 0 or a negative power of two whose magnitude divides the longer side down
// to at most four times the size. For 4000 at 100, 4000 / 8 = 500 is over 400 but 4000 / 16 = 250
// is not, so -16. For 401 at 100, 401 is just over 400, so -2.
TEST(ThumbJob, ReductionKeepsTheDecodeWithinFourTimesTheSize) {
  const struct {
    int width, height, size, reduction;
  } cases[] = {
      {400, 400, 100, 0}, {401, 300, 100, -2}, {4000, 3000, 100, -16},
      {4000, 3000, 300, -4}, {1, 1, 50, 0},    {200000, 10, 50, -1024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.size);
    EXPECT_EQ(ThumbReduction(c.width, c.height, c.size), c.reduction);
  }
}

// Every format goes through the same Build at size 50. Red at row 2 and green at row 35 near the
// left edge show that the picture is upright and not flipped.
TEST(ThumbJob, EveryFormatGivesAnUprightThumbnail) {
  lmtest::cTempDir dir;
  struct cCase {
    const char* name;
    std::u16string path;
    bool colours;  // red over green
  };
  // The test pattern is not red over green, so only its thumbnail dimensions are checked.
  std::vector<cCase> cases = {
      {"BMP", dir.Write("bild.bmp", Bmp()), true},
      {"PNG", dir.Write("bild.png", Png()), true},
      {"JPEG", dir.Write("bild.jpg", thumbtest::Jpeg(kWidth, kHeight)), true},
      {"GIF", dir.Write("bild.gif", Gif()), true},
      {"PCX", dir.Write("bild.pcx", Pcx()), true},
      {"TIFF", Tiff(dir), true},
      // The default test pattern is 640 x 480: the same proportions.
      {"test pattern", dir.Write("bild.lumora_test", {'l', 'u', 'm', 'o', 'r', 'a', '_', 't', 'e',
                                                     's', 't', '\n'}),
       false},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    const cBuilt built = Build(c.path);
    // A failed expectation prints the job's status message with it.
    EXPECT_EQ(built.state, THUMB_BUILT) << lm::ToUtf8(built.status.message);
    ASSERT_EQ(built.thumbnail.width, 50);
    ASSERT_EQ(built.thumbnail.height, 38);
    if (c.colours) {
      EXPECT_EQ(built.picture.width, kWidth);
      EXPECT_EQ(built.picture.height, kHeight);
      EXPECT_TRUE(Near(built.thumbnail.At(1, 2), kRed));
      EXPECT_TRUE(Near(built.thumbnail.At(1, 35), kGreen));
    }
  }
}

// The test is skipped rather than failed when the data folder lacks the picture.
TEST(ThumbJob, PhotoCdFromThePublicSuite) {
  const std::filesystem::path pcd = std::filesystem::path(LUMORA_TESTDATA_DIR) / "pcd" / "hopper.pcd";
  if (!std::filesystem::exists(pcd)) GTEST_SKIP() << "no public PCD picture at " << pcd;
  const cBuilt built = Build(lmtest::U16(pcd), 100);
  EXPECT_EQ(built.state, THUMB_BUILT);
  // Only the longer side is checked, so the test holds whether the picture is wider or taller.
  EXPECT_EQ(std::max(built.thumbnail.width, built.thumbnail.height), 100);
}

// PictureSize reports the stored 1000 x 800. By ThumbReduction's rule, 1000 at 50 needs -8 (1000 /
// 4 = 250 is over 200, 1000 / 8 = 125 is not), and the 125 x 100 result is zoomed to 50 x 40.
TEST(ThumbJob, LargeJpegIsDecodedReducedAndZoomedToTheSize) {
  lmtest::cTempDir dir;
  const cBuilt built = Build(dir.Write("gross.jpg", thumbtest::Jpeg(1000, 800)), 50);
  EXPECT_EQ(built.state, THUMB_BUILT);
  EXPECT_EQ(built.picture.width, 1000);
  EXPECT_EQ(built.picture.height, 800);
  ASSERT_EQ(built.thumbnail.width, 50);
  ASSERT_EQ(built.thumbnail.height, 40);
  EXPECT_TRUE(Near(built.thumbnail.At(0, 1), kRed));
  EXPECT_TRUE(Near(built.thumbnail.At(0, 38), kGreen));
}

// Orientation 6 swaps the sides only with autoRotate: the reported size becomes 300 x 400 and the
// thumbnail 75 x 100. Without it, the stored 400 x 300 gives 100 x 75.
TEST(ThumbJob, ExifOrientationSixTurnsWithAutomaticRotationOnly) {
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("hoch.jpg", thumbtest::Jpeg(400, 300, 6));
  const cBuilt turned = Build(path, 100, true);
  EXPECT_EQ(turned.state, THUMB_BUILT);
  EXPECT_EQ(turned.picture.width, 300);
  EXPECT_EQ(turned.picture.height, 400);
  ASSERT_EQ(turned.thumbnail.width, 75);
  ASSERT_EQ(turned.thumbnail.height, 100);
  // A quarter turn clockwise: the red top is on the right now, the green bottom on the left.
  EXPECT_TRUE(Near(turned.thumbnail.At(73, 1), kRed));
  // Column 1 is the left edge after the turn, where the former bottom rows end up.
  EXPECT_TRUE(Near(turned.thumbnail.At(1, 1), kGreen));

  const cBuilt asStored = Build(path, 100, false);
  EXPECT_EQ(asStored.picture.width, 400);
  ASSERT_EQ(asStored.thumbnail.width, 100);
  ASSERT_EQ(asStored.thumbnail.height, 75);
  EXPECT_TRUE(Near(asStored.thumbnail.At(0, 1), kRed));
}

TEST(ThumbJob, DamagedAndUnreadableFiles) {
  lmtest::cTempDir dir;
  std::vector<uint8_t> jpeg = thumbtest::Jpeg(320, 240);
  // Halving the bytes cuts the JPEG in the middle of its data; the check after the loop shows that
  // the top still arrived red.
  jpeg.resize(jpeg.size() / 2);
  const struct {
    const char* name;
    std::u16string path;
    uint8_t state;
  } cases[] = {
      // The readable top is kept, the rest completed with blank lines.
      {"truncated JPEG", dir.Write("halb.jpg", jpeg), THUMB_MESSAGE},
      {"no picture", dir.Write("kaputt.jpg", {'k', 'e', 'i', 'n', ' ', 'B', 'i', 'l', 'd'}),
       THUMB_FAILED},
      {"unknown type", dir.Write("notiz.xyz", {'h', 'i'}), THUMB_FAILED},
      {"missing", lmtest::U16(dir.File("fehlt.jpg")), THUMB_FAILED},
      {"empty path", u"", THUMB_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cBuilt built = Build(c.path);
    EXPECT_EQ(built.state, c.state);
    // Every case, partial or failed, carries a non-zero code and a message.
    EXPECT_NE(built.status.code, 0);
    EXPECT_FALSE(built.status.message.empty());
    // A thumbnail exists exactly when the state is not THUMB_FAILED, so the truncated file keeps
    // one.
    EXPECT_EQ(built.thumbnail.Empty(), c.state == THUMB_FAILED);
  }
  // Built again because the loop's results are gone; the partial thumbnail still has the full 50 x
  // 38.
  const cBuilt half = Build(cases[0].path);
  ASSERT_EQ(half.thumbnail.height, 38);
  EXPECT_TRUE(Near(half.thumbnail.At(0, 1), kRed));
  // Below what arrived, blank grey rather than whatever the memory held.
  EXPECT_TRUE(Near(half.thumbnail.At(25, 37), cRgb{128, 128, 128}, 2));
}

TEST(ThumbJob, StopEndsTheReadingUnderWay) {
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("bild.jpg", thumbtest::Jpeg(640, 480));
  // Set before Run, so the reading meets the stop at its very first check.
  const std::atomic<bool> stop{true};
  const cBuilt built = Build(path, 50, false, &stop);
  // An aborted reading ends quietly at its first check: no line of the picture arrived, the
  // thumbnail is blank. (The queue throws such results away: it stops only when it goes.)
  ASSERT_EQ(built.thumbnail.height, 38);
  EXPECT_TRUE(Near(built.thumbnail.At(0, 1), cRgb{128, 128, 128}, 2));
  EXPECT_TRUE(Near(built.thumbnail.At(0, 36), cRgb{128, 128, 128}, 2));
}
