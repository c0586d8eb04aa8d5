// The orientation table onto the line-format flags and its application to a reader's format,
// checked on the pixels: a picture stored in each of the eight orientations comes out upright
// through the storing sink, for top-down and bottom-up readers, and so do the real oriented
// samples of the test suite.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "helpers/command.h"
#include "image/sinks/dibwriter.h"
#include "image/framework/loadpicture.h"
#include "info/exifmanager.h"
#include "info/exiforientation.h"
#include "support/utf.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t T = PF_TRANSPOSE, R = PF_REVERSE_LINES, M = PF_MIRROR;

TEST(ExifOrientation, FlagsOfEachValue) {
  const int32_t expected[] = {-1, 0, M, M | R, R, T, T | R, T | R | M, T | M, -1, -1};
  for (int v = 0; v <= 10; ++v) EXPECT_EQ(lm::ExifOrientationFlags(v), expected[v]) << v;
  EXPECT_EQ(lm::ExifOrientationFlags(-1), -1);
  EXPECT_EQ(lm::ExifOrientationFlags(65535), -1);
}

TEST(ExifOrientation, AppliedToALineFormat) {
  struct cCase {
    int orientation;
    cPicFormat before;
    cPicFormat after;
  };
  const cCase cases[] = {
      {6, {3000, 2000, 24, PF_BGR}, {2000, 3000, 24, T | R | PF_BGR}},
      {3, {300, 200, 24, R}, {300, 200, 24, M}},  // a bottom-up picture turned round
      {4, {300, 200, 24, R}, {300, 200, 24, 0}},
      {8, {300, 200, 8, R | PF_BGR}, {200, 300, 8, T | M | R | PF_BGR}},
      {1, {300, 200, 24, T | M | PF_BGR}, {200, 300, 24, PF_BGR}},
      {0, {300, 200, 24, R}, {300, 200, 24, R}},
      {9, {300, 200, 24, M}, {300, 200, 24, M}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.orientation);
    cPicFormat format = c.before;
    fileFormat stored{format.width, format.height, 24, 24};
    EXPECT_EQ(lm::ApplyExifOrientation(format, c.orientation, &stored),
              c.orientation >= 1 && c.orientation <= 8);
    EXPECT_EQ(format, c.after);
    EXPECT_EQ(stored.width, c.after.width);
    EXPECT_EQ(stored.height, c.after.height);
  }
  cPicFormat format{30, 20, 24, 0};
  EXPECT_TRUE(lm::ApplyExifOrientation(format, 5));
  EXPECT_EQ(format, (cPicFormat{20, 30, 24, T}));
}

// A picture of RGB pixels, row by row from the top.
struct cPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[3 * (static_cast<size_t>(y) * width + x)]; }
  uint8_t* At(int x, int y) { return &rgb[3 * (static_cast<size_t>(y) * width + x)]; }
};

cPicture Upright() {
  // Every pixel differs from every other, also with red and blue exchanged.
  cPicture p{5, 3, {}};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      p.rgb.push_back(static_cast<uint8_t>(200 - 30 * y));  // red fades downwards
      p.rgb.push_back(static_cast<uint8_t>(40 * x + 10));   // green grows to the right
      p.rgb.push_back(static_cast<uint8_t>(7 * x + 3 * y));
    }
  return p;
}

// The picture a camera stores for the upright picture u with this orientation.
cPicture Stored(const cPicture& u, int orientation) {
  const bool turned = orientation >= 5;
  cPicture s{turned ? u.height : u.width, turned ? u.width : u.height, {}};
  s.rgb.resize(u.rgb.size());
  const int w = u.width, h = u.height;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      int ux = x, uy = y;
      switch (orientation) {
        case 2:
          ux = w - 1 - x;
          break;  // mirrored left to right
        case 3:
          ux = w - 1 - x, uy = h - 1 - y;
          break;  // turned by 180 degrees
        case 4:
          uy = h - 1 - y;
          break;  // mirrored top to bottom
        case 5:
          ux = y, uy = x;
          break;  // transposed
        case 6:
          ux = w - 1 - y, uy = x;
          break;  // turned counter-clockwise
        case 7:
          ux = w - 1 - y, uy = h - 1 - x;
          break;  // transversed
        case 8:
          ux = y, uy = h - 1 - x;
          break;  // turned clockwise
        default:
          break;
      }
      const uint8_t* from = u.At(ux, uy);
      std::copy(from, from + 3, s.At(x, y));
    }
  return s;
}

// Delivers the stored rows as a reader does (top-down, or bottom-up like BMP) with the
// orientation applied and returns what the storing sink made of them, as RGB rows.
cPicture Store(const cPicture& stored, int orientation, bool bottomUp) {
  cPicFormat format{stored.width, stored.height, 24, bottomUp ? R : 0};
  lm::ApplyExifOrientation(format, orientation);
  cDibWriter writer;
  if (!writer.Init(cPicFormat{format.width, format.height, 24, PF_BGR}, format)) return {};
  const size_t lineBytes = 3 * static_cast<size_t>(stored.width);
  for (int i = 0; i < stored.height; ++i) {
    const int row = bottomUp ? stored.height - 1 - i : i;
    writer.WriteLine(i, &stored.rgb[row * lineBytes]);
  }
  writer.Finish();
  const lm::cDib& dib = *writer.Dib();
  cPicture out{dib.Width(), dib.Height(), {}};
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* bgr = dib.DisplayRow(y) + 3 * x;
      out.rgb.insert(out.rgb.end(), {bgr[2], bgr[1], bgr[0]});
    }
  return out;
}

TEST(ExifOrientation, EveryOrientationIsStoredUpright) {
  const cPicture upright = Upright();
  for (int v = 1; v <= 8; ++v) {
    for (const bool bottomUp : {false, true}) {
      SCOPED_TRACE(testing::Message() << "orientation " << v << (bottomUp ? " bottom-up" : ""));
      const cPicture stored = Stored(upright, v);
      const cPicture shown = Store(stored, v, bottomUp);
      EXPECT_EQ(shown.width, upright.width);
      EXPECT_EQ(shown.height, upright.height);
      EXPECT_EQ(shown.rgb, upright.rgb);
      if (v != 1) {
        EXPECT_NE(Store(stored, 1, bottomUp).rgb, upright.rgb);
      }
    }
  }
}

// The real samples: Landscape_N.jpg and Portrait_N.jpg hold the same photo stored with
// orientation N. ImageMagick decodes the stored pixels (it does not turn them) at a tenth of
// the size, averaged over blocks that the turns map onto each other, and hands out the EXIF
// block.
const fs::path kOrientationDir = fs::path(LUMORA_TESTDATA_DIR) / "exif" / "orientation";
const char* const kMagick = "/usr/bin/convert";

bool ReadPpm(const std::string& bytes, cPicture& picture) {
  int w = 0, h = 0, maxValue = 0, used = 0;
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &w, &h, &maxValue, &used) != 3) return false;
  if (w <= 0 || h <= 0 || maxValue != 255) return false;
  const size_t size = 3 * static_cast<size_t>(w) * h;
  if (bytes.size() < used + 1 + size) return false;
  picture = {w, h, {bytes.begin() + used + 1, bytes.begin() + used + 1 + size}};
  return true;
}

cPicture DecodeStored(const fs::path& file) {
  cPicture picture;
  const auto run =
      lmtest::RunCommand(lmtest::CommandLine(kMagick, {file.string(), "-scale", "10%", "ppm:-"}));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(ReadPpm(run.out, picture)) << file;
  return picture;
}

int OrientationOf(const fs::path& file) {
  const auto run = lmtest::RunCommand(lmtest::CommandLine(kMagick, {file.string(), "exif:-"}));
  const std::string header("Exif\0\0", 6);
  if (run.exitCode != 0 || run.out.compare(0, header.size(), header) != 0) return -1;
  ExifManager manager;
  const auto* block = reinterpret_cast<const uint8_t*>(run.out.data()) + header.size();
  if (!manager.Parse(block, run.out.size() - header.size(), ExifManager::kParseMain)) return -1;
  return manager.GetOrientation();
}

double MeanDifference(const cPicture& a, const cPicture& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 255;
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return sum / a.rgb.size();
}

TEST(ExifOrientation, RealSamplesComeOutUpright) {
  if (!fs::exists(kOrientationDir) || !fs::exists(kMagick))
    GTEST_SKIP() << "no samples or no ImageMagick";
  for (const char* kind : {"Landscape", "Portrait"}) {
    const cPicture reference = DecodeStored(kOrientationDir / (std::string(kind) + "_1.jpg"));
    for (int n = 0; n <= 8; ++n) {
      SCOPED_TRACE(testing::Message() << kind << "_" << n);
      const fs::path file =
          kOrientationDir / (std::string(kind) + "_" + std::to_string(n) + ".jpg");
      const int orientation = OrientationOf(file);
      EXPECT_EQ(orientation, n);  // 0 is out of range and comes back as 0: nothing is turned
      const cPicture stored = DecodeStored(file);
      const cPicture shown = Store(stored, orientation, false);
      // The files are separate JPEG encodings of the same photo: close, not equal.
      EXPECT_LT(MeanDifference(shown, reference), 4.0);
      if (n >= 2) {
        EXPECT_GT(MeanDifference(Store(stored, 1, false), reference), 12.0);
      }
    }
  }
}

// The viewer's road: the JPEG reader hands its EXIF block to the metadata sink, the orientation
// turns the line format before the lines are stored. At half size the JPEG library decodes
// reduced itself; the turns map its blocks onto each other.
cPicture LoadUpright(const fs::path& file, int* orientation) {
  class cOrientationSaver : public pic_cMetaDataWriter {
   public:
    void PutMetaData(int kind, const uint8_t* data, size_t length) override {
      ExifManager manager;
      if (kind == 1 && manager.Parse(data, length, ExifManager::kParseMain))
        orientation = manager.GetOrientation();
    }
    int orientation = -1;
  } saver;
  cLoadRequest request;
  request.maxWidth = request.maxHeight = 900;
  request.metaSink = &saver;
  request.orient = [&saver](cPicFormat& format) {
    lm::ApplyExifOrientation(format, saver.orientation);
  };
  const cLoadResult result = LoadPicture(lm::FromUtf8(file.string()), request);
  *orientation = saver.orientation;
  cPicture out;
  if (!result.dib || result.status.code != 0) return out;
  const lm::cDib& dib = *result.dib;
  out = {dib.Width(), dib.Height(), {}};
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* bgr = dib.DisplayRow(y) + 3 * x;
      out.rgb.insert(out.rgb.end(), {bgr[2], bgr[1], bgr[0]});
    }
  return out;
}

TEST(ExifOrientation, RealSamplesLoadUpright) {
  if (!fs::exists(kOrientationDir)) GTEST_SKIP() << "no samples";
  for (const char* kind : {"Landscape", "Portrait"}) {
    int orientation = 0;
    const cPicture reference =
        LoadUpright(kOrientationDir / (std::string(kind) + "_1.jpg"), &orientation);
    ASSERT_FALSE(reference.rgb.empty());
    EXPECT_EQ(reference.width, kind[0] == 'L' ? 900 : 600);
    for (int n = 0; n <= 8; ++n) {
      SCOPED_TRACE(testing::Message() << kind << "_" << n);
      const cPicture shown = LoadUpright(
          kOrientationDir / (std::string(kind) + "_" + std::to_string(n) + ".jpg"), &orientation);
      EXPECT_EQ(orientation, n);
      EXPECT_LT(MeanDifference(shown, reference), 4.0);
    }
  }
}

}  // namespace
