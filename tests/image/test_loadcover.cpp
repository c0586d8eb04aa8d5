// Loading with a smallest wanted size: each axis is reduced on its own by whole steps, never below
// that size, and a reader that decodes reduced itself is asked for no more than keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/jpegmaker.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

using namespace lmtest;

namespace {

std::vector<uint8_t> Text(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(LoadCover, EachAxisIsReducedOnItsOwnByWholeStepsToNoLessThanTheWantedSize) {
  struct cCase {
    int width, height;            // of the picture
    int coverWidth, coverHeight;  // wanted at least
    int storedWidth, storedHeight;
  } const cases[] = {
      {1000, 10, 300, 0, 333, 10},     // step 3; the height is not asked for
      {1000, 10, 300, 5, 333, 5},      // step 2 down to the wanted height
      {599, 599, 300, 300, 599, 599},  // a step of 1 would only cut off
      {600, 601, 300, 300, 300, 300},
      {900, 50, 100, 100, 100, 50},  // a side shorter than wanted stays
      {1001, 7, 100, 7, 100, 7},
      {100, 100, 400, 400, 100, 100},
      {4000, 3, 1, 1, 4000, 3},  // the same picture as without a wanted size ...
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " +
                 std::to_string(c.coverWidth) + "x" + std::to_string(c.coverHeight));
    cTempDir dir;
    const std::u16string path =
        dir.Write("p.lumora_test", Text("lumora_test\nsize " + std::to_string(c.width) + " " +
                                        std::to_string(c.height) + "\nframe 1\nhatch 7\n"));
    cLoadRequest request;
    request.coverWidth = c.coverWidth;
    request.coverHeight = c.coverHeight;
    if (c.coverWidth == 1) request.coverWidth = request.coverHeight = 0;  // ... which this is
    const cLoadResult loaded = LoadPicture(path, request);
    ASSERT_EQ(loaded.status.code, 0) << lm::ToUtf8(loaded.status.message);
    ASSERT_TRUE(loaded.dib);
    EXPECT_EQ(loaded.dib->Width(), c.storedWidth);
    EXPECT_EQ(loaded.dib->Height(), c.storedHeight);
    EXPECT_EQ(loaded.sourceFormat.width, c.width);
    EXPECT_EQ(loaded.sourceFormat.height, c.height);
  }
}

// The picked pixels reach from one end of an axis to the other: of a picture whose columns
// rise in steps of 10 pixels, the first and the last step are both kept.
TEST(LoadCover, ReducedPictureReachesBothEnds) {
  cRgbImage picture(1000, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 1000; ++x)
      picture.Set(x, y, {static_cast<uint8_t>(x / 10 * 2), 60, static_cast<uint8_t>(200 - y)});
  cTempDir dir;
  const std::u16string path =
      dir.Write("ramp.jpg", EncodeJpeg(picture, {.quality = 100, .subsampled = false}));
  cLoadRequest request;
  request.coverWidth = 110;  // step 9: 111 columns
  const cLoadResult loaded = LoadPicture(path, request);
  ASSERT_EQ(loaded.status.code, 0);
  ASSERT_TRUE(loaded.dib);
  ASSERT_EQ(loaded.dib->Width(), 111);
  const cRgbImage stored = RgbOfDib(*loaded.dib);
  EXPECT_LE(stored.At(0, 0).r, 4);
  EXPECT_GE(stored.At(110, 0).r, 194);
}

TEST(LoadCover, ReaderDecodesReducedOnlyAsFarAsEverySideStaysLongEnough) {
  cTempDir dir;
  const auto file = EncodeJpeg(RedOverGreenRamp(400, 300), {.subsampled = true});
  const std::u16string path = dir.Write("big.jpg", file);
  struct cCase {
    int coverWidth, coverHeight;
    int decodedWidth, decodedHeight;  // by the reader
    int storedWidth, storedHeight;
  } const cases[] = {
      {100, 100, 200, 150, 100, 150},  // 1/4 would leave 75 rows
      {50, 38, 50, 38, 50, 38},        // 1/8
      {100, 0, 400, 300, 100, 300},    // the full height is wanted
      {400, 10, 400, 300, 400, 10},    // the width cannot be reduced, so the reader does not
      {0, 0, 400, 300, 400, 300},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.coverWidth) + "x" + std::to_string(c.coverHeight));
    cLoadRequest request;
    request.coverWidth = c.coverWidth;
    request.coverHeight = c.coverHeight;
    const cLoadResult loaded = LoadPicture(path, request);
    ASSERT_EQ(loaded.status.code, 0);
    EXPECT_EQ(loaded.sourceFormat.width, c.decodedWidth);
    EXPECT_EQ(loaded.sourceFormat.height, c.decodedHeight);
    ASSERT_TRUE(loaded.dib);
    EXPECT_EQ(loaded.dib->Width(), c.storedWidth);
    EXPECT_EQ(loaded.dib->Height(), c.storedHeight);
  }
}

}  // namespace
