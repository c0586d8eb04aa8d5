// The public BMP suite: every good file decodes to its reference rendering, and no bad or
// questionable file crashes, hangs or reads outside its buffers (the sanitizer build proves the
// last part); each is either refused with a status of the BMP table or read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/pngref.h"
#include "image/bmp/bmpreader.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSuite = fs::path(LUMORA_TESTDATA_DIR) / "bmpsuite";

// bmp file (relative to the suite) -> its acceptable reference renderings in html/.
std::map<std::string, std::vector<std::string>> ReferenceMap() {
  std::map<std::string, std::vector<std::string>> map;
  std::ifstream in(kSuite / "reference-map.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::vector<std::string> references;
    std::stringstream alternatives(line.substr(tab + 1));
    std::string one;
    while (std::getline(alternatives, one, '|'))
      if (!one.empty()) references.push_back(one);
    map[line.substr(0, tab)] = references;
  }
  return map;
}

cLoadResult Load(const std::string& file) {
  return LoadPicture(lm::FromUtf8((kSuite / file).string()));
}

// Files whose channels are expanded by repeating their top bits where the reference rounds
// value * 255 / max: 5 and 6-bit channels differ by at most 1 that way, never more than 2.
const std::set<std::string> kBitFieldRounding = {"g/rgb16.bmp", "g/rgb16bfdef.bmp",
                                                 "g/rgb16-565.bmp", "g/rgb16-565pal.bmp"};

TEST(BmpSuite, GoodFilesMatchTheirReference) {
  if (!fs::is_directory(kSuite)) GTEST_SKIP() << "no BMP suite at " << kSuite;
  const auto map = ReferenceMap();
  int checked = 0;
  for (const auto& [file, references] : map) {
    if (file.rfind("g/", 0) != 0) continue;
    SCOPED_TRACE(file);
    ASSERT_FALSE(references.empty());
    const cLoadResult loaded = Load(file);
    ASSERT_EQ(loaded.status.code, 0) << lm::ToUtf8(loaded.status.message);
    ASSERT_TRUE(loaded.dib);
    const lmtest::cRgbImage actual = lmtest::RgbOfDib(*loaded.dib);
    const int tolerance = kBitFieldRounding.count(file) ? 2 : 0;
    std::string differences;
    bool matched = false;
    for (const std::string& reference : references) {
      std::string error;
      const lmtest::cRgbImage expected = lmtest::ReadPngRgb(kSuite / "html" / reference, &error);
      ASSERT_FALSE(expected.Empty()) << reference << ": " << error;
      const std::string diff = lmtest::CompareRgb(actual, expected, tolerance);
      if (diff.empty()) {
        matched = true;
        break;
      }
      differences += reference + ": " + diff + "\n";
    }
    EXPECT_TRUE(matched) << differences;
    ++checked;
  }
  EXPECT_EQ(checked, 27);
}

// Questionable and bad files: either refused with one of the BMP statuses, or read into a
// picture of the size the header gave.
TEST(BmpSuite, BadAndQuestionableFilesAreReadOrRefusedCleanly) {
  if (!fs::is_directory(kSuite)) GTEST_SKIP() << "no BMP suite at " << kSuite;
  int checked = 0;
  for (const char* folder : {"b", "q", "x"}) {
    for (const auto& entry : fs::directory_iterator(kSuite / folder)) {
      if (entry.path().extension() != ".bmp") continue;
      const std::string file = std::string(folder) + "/" + entry.path().filename().string();
      SCOPED_TRACE(file);
      const cLoadResult loaded = Load(file);
      const int code = loaded.status.code;
      EXPECT_GE(code, 0);
      EXPECT_LE(code, 6);
      EXPECT_EQ(lm::ToUtf8(loaded.status.message),
                code == 0 ? "" : lm::ToUtf8(std::u16string(cBaseBmpReader::Message(code))));
      if (loaded.headerRead) {
        ASSERT_TRUE(loaded.dib);
        EXPECT_EQ(loaded.dib->Width(), loaded.sourceFormat.width);
        EXPECT_EQ(loaded.dib->Height(), loaded.sourceFormat.height);
      }
      ++checked;
    }
  }
  EXPECT_EQ(checked, 64);
}

}  // namespace
