// An information source for tests: fixed general lines and EXIF data built with
// cExifBlockBuilder, so the information texts and dialogs can be checked without a picture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/exifblock.h"
#include "info/exifmanager.h"
#include "info/infotexts.h"

namespace lmtest {

struct cInfoLineRow {
  int level;
  std::u16string label;
  std::u16string value;
};

class cScriptedInfoSource : public cInfoTextSource {
 public:
  std::vector<cInfoLineRow> lines;
  std::shared_ptr<ExifManager> exif;
  // Throws after writing this many lines (negative: never).
  int throwAfter = -1;

  std::u16string GetInfoValue(uint32_t) const override { return {}; }
  std::shared_ptr<ExifManager> GetExif() const override { return exif; }
  void WriteInfoLines(cInfoEnumWork& sink) const override {
    int written = 0;
    for (const cInfoLineRow& line : lines) {
      if (written++ == throwAfter) throw std::runtime_error("broken source");
      sink.PutLine(line.level, line.label, line.value);
    }
  }

  void SetExif(const cExifBlockBuilder& block) {
    const std::vector<uint8_t> data = block.Build();
    exif = std::make_shared<ExifManager>();
    ASSERT_TRUE(exif->Parse(data.data(), data.size(), ExifManager::kParseMain));
  }
};

// A camera picture's metadata: maker, model, two equal dates, an exposure time, a white point
// (a technical entry the short listing leaves out) and a description with a line break.
inline cExifBlockBuilder CameraExif() {
  cExifBlockBuilder block;
  block.Ascii(cExifBlockBuilder::kIfd0, 0x010F, "Maker")
      .Ascii(cExifBlockBuilder::kIfd0, 0x0110, "Kamera 1")
      .Ascii(cExifBlockBuilder::kIfd0, 0x010E, "Strand\nabends")
      .Ascii(cExifBlockBuilder::kIfd0, 0x0132, "2021:07:04 18:30:00")
      .Rationals(cExifBlockBuilder::kIfd0, 0x013E, {{313, 1000}, {329, 1000}})
      .Ascii(cExifBlockBuilder::kExif, 0x9003, "2021:07:04 18:30:00")
      .Rationals(cExifBlockBuilder::kExif, 0x829A, {{1, 250}});
  return block;
}

}  // namespace lmtest
