#include <gtest/gtest.h>

#include <map>
#include <string>

#include "helpers/exifblock.h"
#include "info/exifmanager.h"
#include "info/infoline.h"
#include "info/itemsets.h"
#include "support/utf.h"

namespace {

using lmtest::cExifBlockBuilder;

class cTableSource : public cInfoLineSource {
 public:
  std::map<uint32_t, std::u16string> values;
  std::shared_ptr<ExifManager> exif;
  std::u16string GetInfoValue(uint32_t code) const override {
    const auto found = values.find(code);
    return found == values.end() ? std::u16string() : found->second;
  }
  std::shared_ptr<ExifManager> GetExif() const override { return exif; }
};

cTableSource PictureSource() {
  cTableSource source;
  source.values = {
      {0x100001, u"640 x 480 x 24"}, {0x100002, u"320 x 240 x 24"}, {0x100003, u"(50%)"},
      {0x100004, u"0,125sec"},       {0x100005, u"/bilder/urlaub"}, {0x100006, u"a.jpg"},
      {0x10000A, u"3/17"},
  };
  return source;
}

std::string Line(uint32_t items, const cInfoLineSource& source, size_t capacity = kInfoLineCapacity) {
  std::u16string out = u"old";
  ComposeInfoLine(out, items, source, capacity);
  return lm::ToUtf8(out);
}

TEST(InfoLine, ItemsAreSpacedByTheLargerGap) {
  const cTableSource source = PictureSource();
  struct cCase {
    const char16_t* codes;
    const char* line;
  } cases[] = {
      // The standard status line: size, "=> " and the shown size, zoom, load time, name.
      {u"pd,pv,zp,lt,fn", "640 x 480 x 24 => 320 x 240 x 24   (50%)   0,125sec      a.jpg"},
      // Folder and file name make one path.
      {u"fd,fn", "/bilder/urlaub/a.jpg"},
      {u"fn", "a.jpg"},
      // The gap after the name (6) wins over the position's gap before (3).
      {u"fn,pn", "a.jpg      3/17"},
      {u"", ""},
  };
  for (const cCase& c : cases) EXPECT_EQ(Line(CodesToItems(c.codes), source), c.line) << lm::ToUtf8(c.codes);
}

TEST(InfoLine, EmptyValuesLeaveTheirBlanksAndMarkerBitsAreIgnored) {
  cTableSource source = PictureSource();
  source.values.erase(0x100004);  // no load time yet
  // The blanks before the load time stay; its gap after is not used.
  EXPECT_EQ(Line(CodesToItems(u"zp,lt,pn"), source), "(50%)      3/17");
  EXPECT_EQ(Line(CodesToItems(u"fd,fn") | ITEMSET_STANDARD | ITEMSET_LIKE_STATUS, source),
            "/bilder/urlaub/a.jpg");
  // An empty value as the first item writes nothing at all.
  EXPECT_EQ(Line(CodesToItems(u"lt,fn"), source), "a.jpg");
}

TEST(InfoLine, ExifItemsComeFromThePictureOrVanish) {
  cTableSource source = PictureSource();
  // No EXIF data: the EXIF items leave no trace.
  EXPECT_EQ(Line(CodesToItems(u"fn,ma,mo"), source), "a.jpg");
  cExifBlockBuilder block;
  block.Ascii(cExifBlockBuilder::kIfd0, 0x010F, "Maker");
  const std::vector<uint8_t> data = block.Build();
  source.exif = std::make_shared<ExifManager>();
  ASSERT_TRUE(source.exif->Parse(data.data(), data.size(), ExifManager::kParseMain));
  // The maker is there, the model is not; items keep the catalogue's order, not the list's.
  EXPECT_EQ(Line(CodesToItems(u"ma,mo,pn,fn"), source), "a.jpg      3/17    Maker");
}

TEST(InfoLine, IsCutAtItsCapacity) {
  const cTableSource source = PictureSource();
  EXPECT_EQ(Line(CodesToItems(u"fd,fn"), source, 10), "/bilder/ur");
  cTableSource longName;
  longName.values[0x100006] = std::u16string(600, u'x');
  EXPECT_EQ(Line(CodesToItems(u"fn"), longName).size(), kInfoLineCapacity);
}

}  // namespace
