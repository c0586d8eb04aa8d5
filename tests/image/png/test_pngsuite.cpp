// The PngSuite read as the viewer reads it: every valid file gives the expected pixels composed
// onto white, every corrupt file is refused with a status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "helpers/pngref.h"
#include "helpers/readercapture.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

using namespace lmtest;

namespace {

const std::filesystem::path kSuite = std::filesystem::path(LUMORA_TESTDATA_DIR) / "pngsuite";

// The numbers of a flat JSON array.
std::vector<long> ReadNumbers(const std::filesystem::path& path) {
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<long> numbers;
  for (const char* p = text.c_str(); *p;) {
    char* end = nullptr;
    if (*p >= '0' && *p <= '9') {
      numbers.push_back(std::strtol(p, &end, 10));
      p = end;
    } else {
      ++p;
    }
  }
  return numbers;
}

// The expected decode (red, green, blue, alpha per pixel, not premultiplied) composed onto
// white. 16-bit files use their 8-bit twin where the suite has one.
cRgbImage ExpectedOverWhite(const std::string& name, int width, int height) {
  const std::filesystem::path json = kSuite / "json";
  std::filesystem::path file = json / (name + "_to8.json");
  if (!std::filesystem::exists(file)) file = json / (name + ".json");
  const std::vector<long> values = ReadNumbers(file);
  if (values.size() != static_cast<size_t>(width) * height * 4) return {};
  const long top = *std::max_element(values.begin(), values.end()) > 255 ? 65535 : 255;
  cRgbImage out(width, height);
  for (int i = 0; i < width * height; ++i) {
    const long* px = &values[4 * static_cast<size_t>(i)];
    const double alpha = static_cast<double>(px[3]) / top;
    auto channel = [&](long v) {
      const double over = (static_cast<double>(v) / top * alpha + (1 - alpha)) * 255;
      return static_cast<uint8_t>(over + 0.5);
    };
    out.Set(i % width, i / width, {channel(px[0]), channel(px[1]), channel(px[2])});
  }
  return out;
}

std::vector<std::filesystem::path> SuiteFiles(bool corrupt) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(kSuite / "png", error)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".png" && (name[0] == 'x') == corrupt)
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PngSuite, EveryValidFileDecodesToItsPixelsOverWhite) {
  const auto files = SuiteFiles(false);
  if (files.empty()) {
    GTEST_SKIP() << "no PngSuite at " << kSuite;
  }
  EXPECT_EQ(files.size(), 161u);
  for (const auto& path : files) {
    const std::string name = path.stem().string();
    SCOPED_TRACE(name);
    cRecordingCallback callback;
    cLoadRequest request;
    request.callback = &callback;
    const cLoadResult loaded = LoadPicture(U16(path), request);
    EXPECT_EQ(loaded.type, FT_PNG);
    ASSERT_EQ(loaded.status.code, 0) << lm::ToUtf8(loaded.status.message);
    ASSERT_TRUE(loaded.dib);
    const cRgbImage actual = RgbOfDib(*loaded.dib);
    const cRgbImage expected = ExpectedOverWhite(name, actual.width, actual.height);
    ASSERT_FALSE(expected.Empty()) << "no expected decode of this size";
    // 16-bit samples are cut to their high byte, the references round.
    const int tolerance = name.ends_with("16") ? 1 : 0;
    EXPECT_EQ(CompareRgb(actual, expected, tolerance), "");
  }
}

TEST(PngSuite, EveryCorruptFileIsRefusedWithAStatus) {
  const auto files = SuiteFiles(true);
  if (files.empty()) {
    GTEST_SKIP() << "no PngSuite at " << kSuite;
  }
  EXPECT_EQ(files.size(), 14u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    cRecordingCallback callback;
    cLoadRequest request;
    request.callback = &callback;
    const cLoadResult loaded = LoadPicture(U16(path), request);
    EXPECT_NE(loaded.status.code, 0);
    EXPECT_FALSE(loaded.status.message.empty());
    // Files that pass the signature test fail inside the library, which says why.
    if (loaded.status.code != 1) {
      EXPECT_FALSE(callback.messages.empty());
    }
  }
}

}  // namespace
