// One display reading run through its phases on the test's own thread: the reduced decode of a
// picture above the pixel limit, the orientation from EXIF or forced, the signature retry, the
// unsupported type and the animation checks.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "display/readjob.h"
#include "helpers/exifblock.h"
#include "helpers/jpegmaker.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/gif/gifmaker.h"
#include "image/gif/picanim.h"
#include "image/png/pngmaker.h"
#include "info/exifmanager.h"

namespace {

using lmtest::cRgb;
using lmtest::cRgbImage;

// Message expected in readStatus whenever the stored picture is smaller than the file's own size,
// whether the JPEG decoder reduced it or the store halved a PNG.
constexpr char16_t kReduced[] = u"Bild zu groß\r\nAuflösung verringert";

// Collects what one run of Read leaves behind: the job data plus the result codes of the header
// phase and of the animation check. Both codes start at -1, so a phase that Read skipped stays
// recognisable; the animation code keeps -1 whenever the header phase fails.
struct cReading {
  cReadJobData data;
  int header = -1;
  int animation = -1;
};

// Runs the phases as the reader host's worker does.
void Read(cReading& reading, const std::u16string& path, const cReadJobSettings& settings) {
  // The job is given the path only through the data it is built on, so the path has to be stored
  // before the job is constructed.
  reading.data.path = path;
  cFileReadJob job(reading.data, settings, nullptr, nullptr);
  // Any header result other than kOk ends the run here, with no chain, image or animation check;
  // the tests for unknown types expect no dib afterwards.
  reading.header = job.OpenAndReadHeader();
  if (reading.header != cFileReadJob::kOk) return;
  job.MakeChain();
  job.ReadImage();
  job.AfterPicture();
  // Frames are loaded only when the animation check answers kOk; the too-large animation test
  // relies on kFailed leaving anim empty.
  reading.animation = job.CheckAnimation();
  if (reading.animation == cFileReadJob::kOk) job.LoadAnimationFrames();
}

// Only the pixel cap is set and every other setting keeps its default. Several tests pass
// 0xA000000, far above the pixel count of any picture they write, so no reduction happens there.
cReadJobSettings Limit(uint32_t maxPixels) {
  cReadJobSettings settings;
  settings.maxPixels = maxPixels;
  return settings;
}

// Builds an APP1 payload: the six bytes of "Exif" and two zeros, then a block whose IFD0 holds one
// short under tag 0x0112, the EXIF orientation tag.
std::vector<uint8_t> ExifWithOrientation(int orientation) {
  using B = lmtest::cExifBlockBuilder;
  std::vector<uint8_t> payload{'E', 'x', 'i', 'f', 0, 0};
  const std::vector<uint8_t> block =
      B().Shorts(B::kIfd0, 0x0112, {static_cast<uint16_t>(orientation)}).Build();
  payload.insert(payload.end(), block.begin(), block.end());
  return payload;
}

// Red top half over green, a blue ramp left to right.
std::vector<uint8_t> Jpeg(int width, int height, int orientation = 0) {
  lmtest::cJpegSettings settings;
  // Quality 100 keeps the colours close to the source, so Near only has to absorb the remaining
  // coding loss; orientation 0 writes no APP1 segment at all.
  settings.quality = 100;
  if (orientation) settings.app1 = {ExifWithOrientation(orientation)};
  return lmtest::EncodeJpeg(lmtest::RedOverGreenRamp(width, height), settings);
}

// The two halves of the picture at its left edge (no blue there).
const cRgb kRed{230, 20, 0};
const cRgb kGreen{20, 170, 0};

// Accepts colours whose every channel differs by less than 40, so JPEG coding loss does not fail a
// colour check.
bool Near(cRgb a, cRgb b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

TEST(ReadJob, PictureAboveTheLimitIsDecodedReducedWithTheMessage) {
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("big.jpg", Jpeg(208, 100));
  cReading reading;
  // 208 x 100 is above 5000 pixels, and so is 104 x 50: the reader decodes at 1/4 (52 x 25).
  Read(reading, path, Limit(5000));
  ASSERT_EQ(reading.header, cFileReadJob::kOk);
  // pictureSize keeps the file's own width, while lineFormat and targetFormat carry the reduced 52
  // x 25 that was actually decoded and stored.
  EXPECT_EQ(reading.data.pictureSize.width, 208);
  EXPECT_EQ(reading.data.lineFormat.width, 52);
  EXPECT_EQ(reading.data.targetFormat.width, 52);
  EXPECT_EQ(reading.data.targetFormat.height, 25);
  // The reduction is not a failure: status stays 0 and the message goes to readStatus with code
  // -1.
  EXPECT_EQ(reading.data.status.code, 0);
  EXPECT_EQ(reading.data.readStatus.code, -1);
  EXPECT_EQ(reading.data.readStatus.message, kReduced);
  ASSERT_TRUE(reading.data.dib);
  const cRgbImage shown = lmtest::RgbOfDib(*reading.data.dib);
  EXPECT_TRUE(Near(shown.At(0, 0), kRed));
  // Row 24 is the last of the 25 reduced rows, so it lies in the green lower half.
  EXPECT_TRUE(Near(shown.At(0, 24), kGreen));
}

// 100 x 50 is exactly 5000 pixels; only a count above maxPixels triggers reduction, so this
// picture is stored at full size with an empty readStatus.
TEST(ReadJob, PictureExactlyAtTheLimitIsNotReduced) {
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("fits.jpg", Jpeg(100, 50));
  cReading reading;
  Read(reading, path, Limit(5000));
  ASSERT_EQ(reading.header, cFileReadJob::kOk);
  EXPECT_EQ(reading.data.targetFormat.width, 100);
  EXPECT_EQ(reading.data.targetFormat.height, 50);
  EXPECT_EQ(reading.data.readStatus.code, 0);
  EXPECT_EQ(reading.data.readStatus.message, u"");
}

TEST(ReadJob, PictureHalvedWhenTheReaderCannotReduce) {
  // A PNG decodes at full size only; the store takes every second line and pixel.
  lmtest::cPngPicture png;
  png.width = 40;
  png.height = 20;
  png.rows.assign(static_cast<size_t>(png.RowBytes()) * png.height, 0);
  // Each pixel is three bytes; rows 0 to 9 set the first byte (red in PNG's RGB order) and rows 10
  // to 19 the second (green), as the expected colours below confirm.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) png.rows[static_cast<size_t>(y) * png.RowBytes() + 3 * x + (y < 10 ? 0 : 1)] = 255;
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("wide.png", lmtest::MakePng(png));
  cReading reading;
  // 40 x 20 is 800 pixels, above 400; halving gives 20 x 10, which is 200 and fits.
  Read(reading, path, Limit(400));
  ASSERT_EQ(reading.header, cFileReadJob::kOk);
  EXPECT_EQ(reading.data.targetFormat.width, 20);
  EXPECT_EQ(reading.data.targetFormat.height, 10);
  EXPECT_EQ(reading.data.readStatus.message, kReduced);
  const cRgbImage shown = lmtest::RgbOfDib(*reading.data.dib);
  EXPECT_EQ(shown.At(5, 0), (cRgb{255, 0, 0}));
  // Row 9 of the halved picture is taken from the green lower half of the source.
  EXPECT_EQ(shown.At(5, 9), (cRgb{0, 255, 0}));
}

TEST(ReadJob, ExifOrientationTurnsThePictureAndItsReportedSize) {
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("six.jpg", Jpeg(48, 32, 6));
  struct cCase {
    const char* name;
    int forced;
    bool autoRotate;
    int shownWidth, reportedWidth;
  };
  // Orientation 6 turns the 48 x 32 picture a quarter, so it shows 32 wide. A forced orientation
  // of 0 leaves the choice to autoRotate and EXIF; a nonzero one alone decides the display, even
  // against autoRotate, as the last case's 1 keeps the picture unturned. pictureSize turns only
  // with the EXIF-driven rotation.
  const cCase cases[] = {
      {"automatic", 0, true, 32, 32},
      {"not automatic", 0, false, 48, 48},
      // A forced orientation turns the display only.
      {"forced", 6, false, 32, 48},
      {"forced over automatic", 1, true, 48, 48},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cReadJobSettings settings = Limit(0xA000000);
    settings.forcedOrientation = c.forced;
    settings.autoRotate = c.autoRotate;
    cReading reading;
    Read(reading, path, settings);
    ASSERT_EQ(reading.header, cFileReadJob::kOk);
    ASSERT_TRUE(reading.data.exif);
    // The EXIF value reads as 6 in every case; the settings change only how it is applied.
    EXPECT_EQ(reading.data.exif->GetOrientation(), 6);
    EXPECT_EQ(reading.data.targetFormat.width, c.shownWidth);
    EXPECT_EQ(reading.data.pictureSize.width, c.reportedWidth);
    const cRgbImage shown = lmtest::RgbOfDib(*reading.data.dib);
    if (c.shownWidth == 32) {
      // Turned a quarter clockwise: the red top is now on the right, green on the left.
      EXPECT_TRUE(Near(shown.At(31, 0), kRed));
      EXPECT_TRUE(Near(shown.At(0, 0), kGreen));
    } else {
      EXPECT_TRUE(Near(shown.At(0, 0), kRed));
      EXPECT_TRUE(Near(shown.At(0, 31), kGreen));
    }
  }
}

TEST(ReadJob, WrongExtensionOpensByItsSignature) {
  lmtest::cPngPicture png;
  png.width = 3;
  png.height = 2;
  png.rows.assign(static_cast<size_t>(png.RowBytes()) * 2, 200);
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("really_a.jpg", lmtest::MakePng(png));
  cReading reading;
  Read(reading, path, Limit(0xA000000));
  ASSERT_EQ(reading.header, cFileReadJob::kOk);
  // The 3 x 2 size can only come from the PNG content, and readStatus 0 shows that opening by
  // signature is not reported as a problem.
  EXPECT_EQ(reading.data.targetFormat.width, 3);
  EXPECT_EQ(reading.data.readStatus.code, 0);
  ASSERT_TRUE(reading.data.dib);
}

TEST(ReadJob, UnknownTypeAndMissingFileEndInTheHeaderPhase) {
  lmtest::cTempDir dir;
  const std::u16string text = dir.Write("notes.xyz", {'h', 'i'});
  struct cCase {
    std::u16string path;
    const char16_t* message;
  };
  const cCase cases[] = {
      {text, u"Bildanzeige nicht möglich\r\nDateityp nicht unterstützt"},
      {u"", u"Bildanzeige nicht möglich\r\nDatei nicht verfügbar"},
  };
  for (const cCase& c : cases) {
    cReading reading;
    Read(reading, c.path, Limit(0xA000000));
    // The failure is reported through status with code -1, not readStatus, and Read returns before
    // any later phase, so no dib exists.
    EXPECT_EQ(reading.header, cFileReadJob::kFailed);
    EXPECT_EQ(reading.data.status.code, -1);
    EXPECT_EQ(reading.data.status.message, c.message);
    EXPECT_FALSE(reading.data.dib);
  }
}

std::vector<uint8_t> TwoFrameGif(int width, int height) {
  using namespace lmtest;
  // Index 0 is red and 1 green; the first frame is all index 0 and the second all index 1, so the
  // first frame shows red throughout.
  const std::vector<cRgb> palette = {{255, 0, 0}, {0, 255, 0}};
  cGifImageParts frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, 0);
  cGifImageParts second = frame;
  second.pixels.assign(second.pixels.size(), 1);
  cGifBuilder gif;
  gif.Header(true, width, height, palette).Loop(0).Control(0, 10, false, 0).Image(frame)
      .Control(0, 10, false, 0).Image(second).Trailer();
  return gif.Bytes();
}

TEST(ReadJob, AnimationLoadsItsFramesWhenItFits) {
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("anim.gif", TwoFrameGif(20, 10));
  cReading reading;
  // 20 x 10 is 200 pixels, so both frames fit and the animation check passes.
  Read(reading, path, Limit(0xA000000));
  ASSERT_EQ(reading.animation, cFileReadJob::kOk);
  ASSERT_TRUE(reading.data.anim);
  EXPECT_EQ(reading.data.anim->FrameCount(), 2);
  EXPECT_EQ(reading.data.readStatus.code, 0);
}

TEST(ReadJob, AnimationTooLargeShowsItsFirstFrameOnly) {
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("anim.gif", TwoFrameGif(20, 10));
  cReading reading;
  // The 200 pixels of a frame exceed the cap of 100, so the check fails; the still picture is kept
  // and its top-left pixel is the red of the first frame.
  Read(reading, path, Limit(100));
  EXPECT_EQ(reading.animation, cFileReadJob::kFailed);
  EXPECT_FALSE(reading.data.anim);
  // Code 1 sets this message apart from the -1 that marks a reduced picture.
  EXPECT_EQ(reading.data.readStatus.code, 1);
  EXPECT_EQ(reading.data.readStatus.message, u"Bild zu groß für Animation");
  ASSERT_TRUE(reading.data.dib);
  EXPECT_EQ(lmtest::RgbOfDib(*reading.data.dib).At(0, 0), (cRgb{255, 0, 0}));
}

}  // namespace
