// libtiff's own test pictures: those with a reference decode to its pixels, the rest open with a
// status and a description and never crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "helpers/pngref.h"
#include "helpers/readercapture.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

using namespace lmtest;

namespace {

// The pictures are read from the test data directory fixed at build time; kRefs holds recompressed
// copies named with an "o-" prefix and a .tiff extension.
const std::filesystem::path kImages = std::filesystem::path(LUMORA_TESTDATA_DIR) / "tiff/images";
const std::filesystem::path kRefs = std::filesystem::path(LUMORA_TESTDATA_DIR) / "tiff/refs";

// A binary PBM (1 is black), PGM or PPM as RGB; 16-bit samples give their high byte.
cRgbImage ReadPnm(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = ReadFile(path);
  size_t at = 0;
  // Returns the next header token, skipping '#' comments up to the newline and any white space
  // before the token; it stops on the first white space after a token without consuming it, and
  // returns an empty string at the end of the bytes.
  auto token = [&]() {
    std::string t;
    while (at < bytes.size()) {
      const char c = static_cast<char>(bytes[at]);
      if (c == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        if (!t.empty()) break;
        ++at;
      } else {
        t += c;
        ++at;
      }
    }
    return t;
  };
  const std::string magic = token();
  const int width = std::atoi(token().c_str());
  const int height = std::atoi(token().c_str());
  // P4 has no maximum-value field, so it counts as 1, which keeps sampleBytes at 1.
  const int top = magic == "P4" ? 1 : std::atoi(token().c_str());
  // The last token left its trailing white space unread, so exactly one byte is skipped to reach
  // the first sample.
  ++at;  // the single white space before the samples
  const int channels = magic == "P6" ? 3 : 1;
  // A maximum above 255, such as 65535, means two bytes a sample; only the first is read, which in
  // Netpbm's big-endian order is the high byte.
  const size_t sampleBytes = top > 255 ? 2 : 1;
  cRgbImage out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t v[3];
      if (magic == "P4") {
        // P4 rows are padded to whole bytes: a width of 10 gives 2 bytes a row; bit 7 of each byte
        // is the leftmost pixel, and a set bit becomes black.
        const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
        const uint8_t byte = bytes.at(at + y * rowBytes + x / 8);
        v[0] = v[1] = v[2] = (byte >> (7 - x % 8)) & 1 ? 0 : 255;
      } else {
        for (int c = 0; c < 3; ++c) {
          // c % channels repeats the single PGM sample into all three channels and picks R, G, B
          // in turn for PPM; in a 3-channel image x=1, y=0 reads samples 3, 4 and 5.
          const size_t sample = (static_cast<size_t>(y) * width + x) * channels + c % channels;
          v[c] = bytes.at(at + sample * sampleBytes);
        }
      }
      out.Set(x, y, {v[0], v[1], v[2]});
    }
  }
  return out;
}

struct cDecoded {
  cPicStatus status;
  cRgbImage rgb;
  cRecordingCallback callback;
};

std::unique_ptr<cDecoded> Decode(const std::filesystem::path& path) {
  auto d = std::make_unique<cDecoded>();
  cLoadRequest request;
  request.callback = &d->callback;
  const cLoadResult loaded = LoadPicture(U16(path), request);
  d->status = loaded.status;
  // With no bitmap, rgb keeps its default value, so a failed load is compared as that image.
  if (loaded.dib) d->rgb = RgbOfDib(*loaded.dib);
  return d;
}

// Skips rather than fails a test when the pictures are absent, so the suite still passes without
// the test data.
#define SKIP_WITHOUT_IMAGES()                                  \
  if (!std::filesystem::is_directory(kImages)) {               \
    GTEST_SKIP() << "no libtiff test pictures at " << kImages; \
  }

TEST(TiffSuite, PicturesWithANetpbmReferenceDecodeToItsPixels) {
  SKIP_WITHOUT_IMAGES();
  for (const char* name : {"minisblack-1c-8b", "rgb-3c-8b", "rgb-3c-16b", "miniswhite-1c-1b"}) {
    SCOPED_TRACE(name);
    const std::string stem = name;
    // Names starting with rgb take .ppm, names ending in 1b take .pbm, the rest .pgm;
    // miniswhite-1c-1b is compared with miniswhite-1c-1b.pbm.
    const char* extension = stem.starts_with("rgb") ? ".ppm"
                            : stem.ends_with("1b")  ? ".pbm"
                                                    : ".pgm";
    auto d = Decode(kImages / (stem + ".tiff"));
    EXPECT_EQ(d->status.code, 0);
    EXPECT_EQ(CompareRgb(d->rgb, ReadPnm(kImages / (stem + extension))), "");
  }
}

TEST(TiffSuite, CompressedPicturesDecodeLikeTheirRecompressedCopies) {
  SKIP_WITHOUT_IMAGES();
  for (const char* name : {"testfax4.tiff", "deflate-last-strip-extra-data.tiff",
                           "testfax3_bug54_1dnoEOL.tif", "testfax3_bug_513.tiff"}) {
    SCOPED_TRACE(name);
    // testfax4.tiff maps to o-testfax4.tiff, and testfax3_bug54_1dnoEOL.tif to
    // o-testfax3_bug54_1dnoEOL.tiff, since replace_extension turns .tif into .tiff.
    std::filesystem::path reference = kRefs / ("o-" + std::string(name));
    reference.replace_extension(".tiff");
    auto expected = Decode(reference);
    // ASSERT ends the test here, as there is nothing to compare with when the reference itself
    // fails to load.
    ASSERT_EQ(expected->status.code, 0);
    auto d = Decode(kImages / name);
    if (d->status.code == 0) {
      EXPECT_EQ(CompareRgb(d->rgb, expected->rgb), "");
    } else {
      // The two G3 files need a newer libtiff than some systems have: a damaged strip then,
      // with the library's explanation.
      EXPECT_TRUE(std::string(name).starts_with("testfax3"));
      EXPECT_EQ(d->status.code, 3);
      // Either severity is accepted, as long as the message names the one-dimensional G3 decoding
      // routine.
      EXPECT_TRUE(d->callback.Has("TIFF Error", "(Fax3Decode1D)") ||
                  d->callback.Has("TIFF Warning", "(Fax3Decode1D)"));
    }
  }
}

TEST(TiffSuite, EveryPictureEndsWithAStatusAndADescription) {
  SKIP_WITHOUT_IMAGES();
  // What the installed library cannot render is not supported; everything else is read, the
  // first picture of multi-page files and of directory loops included.
  const std::map<std::string, int> exceptions = {
      {"test_float64_predictor2_be_lzw.tif", 6},
      {"test_float64_predictor2_le_lzw.tif", 6},
      {"testfax3_bug54_1dnoEOL.tif", 3},
      {"testfax3_bug_513.tiff", 3},
  };
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kImages)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".tif") && !name.ends_with(".tiff")) continue;
    SCOPED_TRACE(name);
    ++files;
    auto d = Decode(entry.path());
    // Each file, whether it loads or not, must get a description starting with "TIFF - ".
    EXPECT_TRUE(d->status.description.starts_with(u"TIFF - "));
    const auto found = exceptions.find(name);
    if (found == exceptions.end()) {
      EXPECT_EQ(d->status.code, 0) << lm::ToUtf8(d->status.message);
    } else if (found->second == 6 || d->status.code != 0) {
      EXPECT_EQ(d->status.code, found->second);
    }
  }
  // The count pins the directory's contents, so a .tif or .tiff file added or removed fails here.
  EXPECT_EQ(files, 31);
}

}  // namespace
