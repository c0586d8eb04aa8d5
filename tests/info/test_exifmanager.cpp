// Parsing EXIF blocks into the sorted entry list, the two listings, single tags and the
// orientation value; blocks whose offsets, counts and pointers lead outside themselves or back
// into themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "helpers/exifblock.h"
#include "info/exifcatalogue.h"
#include "info/exifformat.h"
#include "info/exifmanager.h"
#include "support/utf.h"

namespace {

using lmtest::cExifBlockBuilder;
using B = cExifBlockBuilder;

// One listed line, converted to UTF-8. The defaulted == lets whole listings be compared as
// vectors.
struct cListed {
  uint16_t tag;
  std::string label;
  std::string value;
  bool operator==(const cListed&) const = default;
};

// Keeps every line EnumerateEntries hands over, in the order it hands them over.
class cCollect : public ExifEnumWork {
 public:
  void PutEntry(uint16_t tag, std::u16string_view label, std::u16string_view value) override {
    lines.push_back({tag, lm::ToUtf8(label), lm::ToUtf8(value)});
  }
  std::vector<cListed> lines;
};

// Returns the collected lines; count receives EnumerateEntries' own return value, which the tests
// check against the number of lines.
std::vector<cListed> List(const ExifManager& manager, int mode, int* count = nullptr) {
  cCollect sink;
  const int listed = manager.EnumerateEntries(sink, mode);
  if (count) *count = listed;
  return sink.lines;
}

// A failed parse is reported by the test but not stopped, so the caller still gets the manager to
// inspect.
ExifManager Parsed(const std::vector<uint8_t>& block, int mode = ExifManager::kParseAll) {
  ExifManager manager;
  EXPECT_TRUE(manager.Parse(block.data(), block.size(), mode));
  return manager;
}

// The picture of a camera: IFD0 with make, model, orientation and date, an EXIF IFD, GPS,
// Interoperability and IFD1 with the thumbnail.
B CameraBlock(bool little) {
  B b(little);
  // Mixes known tags, an unknown tag (0xC4A5), GPS, Interoperability and IFD1 fields. Thumbnail's
  // offset and length come back as thumbnailOffset and thumbnailLength below.
  b.Ascii(B::kIfd0, 0x010F, "Canon")
      .Ascii(B::kIfd0, 0x0110, "Canon EOS 40D")
      .Shorts(B::kIfd0, 0x0112, {6})
      .Ascii(B::kIfd0, 0x0132, "2008:07:31 10:38:11")
      .Rationals(B::kIfd0, 0x011A, {{72, 1}})
      .Rationals(B::kExif, 0x829A, {{1, 160}})
      .Rationals(B::kExif, 0x829D, {{71, 10}})
      .Shorts(B::kExif, 0x8827, {100})
      .Ascii(B::kExif, 0x9003, "2008:05:30 15:56:01")
      .Bytes(B::kExif, 0x9000, 7, {'0', '2', '2', '1'})
      .Shorts(B::kExif, 0xC4A5, {1})
      .Bytes(B::kGps, 0x0000, 1, {2, 2, 0, 0})
      .Ascii(B::kGps, 0x0001, "N")
      .Ascii(B::kInterop, 0x0001, "R98")
      .Shorts(B::kIfd1, 0x0103, {6})
      .Thumbnail(1090, 1378);
  return b;
}

TEST(ExifManager, BothByteOrdersGiveTheSameListing) {
  // The order follows the catalogue's sort keys, not the order of insertion. The unknown tag,
  // IFD1, GPS and Interoperability fields are all absent from this short listing.
  const std::vector<cListed> expected = {
      {0x010F, "Hersteller", "Canon"},
      {0x0110, "Modell", "Canon EOS 40D"},
      {0x0132, "Datum/Uhrzeit", "2008:07:31 10:38:11"},
      {0x9003, "Datum/Uhrzeit Original", "2008:05:30 15:56:01"},
      {0x829A, "Belichtungszeit", "1/160 s"},
      {0x829D, "Blende", "F 7,1"},
      {0x8827, "Empfindlichkeit", "100 ISO"},
      {0x9000, "Exif Version", "2.21"},
      {0x0112, "Ausrichtung des Bildes", "Rechts - Oben"},
      {0x011A, "Auflösung horizontal", "72"},
  };
  for (const bool little : {true, false}) {
    SCOPED_TRACE(little ? "II" : "MM");
    const ExifManager manager = Parsed(CameraBlock(little).Build(), ExifManager::kParseMain);
    EXPECT_EQ(manager.Entries()->IsLittleEndian(), little);
    int count = 0;
    EXPECT_EQ(List(manager, ExifManager::kListShort, &count), expected);
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    // Orientation 6 comes from IFD0's SHORT field, and it is the same in both byte orders.
    EXPECT_EQ(manager.GetOrientation(), 6);
  }
}

TEST(ExifManager, FullListingAddsTechnicalAndUnknownEntries) {
  const ExifManager manager = Parsed(CameraBlock(true).Build(), ExifManager::kParseMain);
  int count = 0;
  const std::vector<cListed> all = List(manager, ExifManager::kListAll, &count);
  // 11 lines: the 10 of the short listing plus the unknown tag.
  ASSERT_EQ(all.size(), 11u);
  EXPECT_EQ(count, 11);
  // The unknown tag is listed last (sort key 0x998), with tag 0 and a label naming it.
  EXPECT_EQ(all.back(), (cListed{0, "(Unbekanntes Feld xC4A5)", "1"}));
  EXPECT_EQ(List(manager, 1).size(), 11u);  // every mode other than the short one lists all
}

TEST(ExifManager, ParseModesChooseTheIfds) {
  const std::vector<uint8_t> block = CameraBlock(false).Build();
  const ExifManager main = Parsed(block, ExifManager::kParseMain);
  const ExifManager all = Parsed(block, ExifManager::kParseAll);
  std::set<int> mainGroups, allGroups;
  for (size_t i = 0; i < main.Entries()->Size(); ++i)
    mainGroups.insert((*main.Entries())[i].Group());
  for (size_t i = 0; i < all.Entries()->Size(); ++i) allGroups.insert((*all.Entries())[i].Group());
  EXPECT_EQ(mainGroups, (std::set<int>{B::kIfd0, B::kExif}));
  EXPECT_EQ(allGroups, (std::set<int>{B::kIfd0, B::kIfd1, B::kExif, B::kGps, B::kInterop}));
  // The four added entries are GPS 0x0000 and 0x0001, Interoperability 0x0001 and IFD1's
  // compression.
  EXPECT_EQ(all.Entries()->Size(), main.Entries()->Size() + 4);

  // GPS and Interoperability tags share numbers with the catalogue; the catalogue decides.
  const std::vector<cListed> listed = List(all, ExifManager::kListAll);
  const auto count = [&](const cListed& line) {
    return std::count(listed.begin(), listed.end(), line);
  };
  // The GPS field 0x0001 gets the catalogue's label for tag 0x0001 even though it comes from the
  // GPS IFD.
  EXPECT_EQ(count({0x0001, "Interoperability-Index", "N"}), 1);
  EXPECT_EQ(count({0x0001, "Interoperability-Index", "R98"}), 1);
  // GPS 0x0000 is not in the catalogue, so it lists with tag 0 and its four BYTE values in hex.
  EXPECT_EQ(count({0, "(Unbekanntes Feld x0000)", "0x02, 0x02, 0x00, 0x00"}), 1);
  EXPECT_EQ(count({0x0103, "Komprimierung", "JPEG-Komprimierung"}), 1);

  // Pointers and the thumbnail position are kept in the list, not as entries.
  const cExifEntryList& list = *all.Entries();
  EXPECT_EQ(list.thumbnailOffset, 1090u);
  EXPECT_EQ(list.thumbnailLength, 1378u);
  // The offsets of all five IFDs are recorded.
  for (int i = 0; i < 5; ++i) EXPECT_NE(list.ifdOffsets[i], 0u) << i;
  for (size_t i = 0; i < list.Size(); ++i) {
    const uint16_t tag = list[i].Tag();
    // The thumbnail tags and the three sub-IFD pointer tags are absorbed during parsing and never
    // become entries.
    EXPECT_TRUE(tag != 0x0201 && tag != 0x0202 && tag != 0x8769 && tag != 0x8825 && tag != 0xA005);
  }
}

TEST(ExifManager, EntriesSortBySortKeyThenIfdThenTag) {
  // Within sort key 0x100 the EXIF IFD's Make (0x010F) follows IFD0's Model (0x0110).
  B b;
  // The trailing comments give each tag's sort key; Make and Model share key 0x100.
  b.Shorts(B::kExif, 0xA001, {1})  // 0x720
      .Ascii(B::kExif, 0x010F, "Exif-Make")
      .Ascii(B::kIfd0, 0x0110, "Model")
      .Shorts(B::kIfd0, 0x0128, {2})    // 0x730
      .Ascii(B::kIfd0, 0x0131, "GIMP")  // 0x610
      .Ascii(B::kIfd0, 0x010F, "Make")
      .Shorts(B::kIfd0, 0xFFFF, {1})  // unknown: 0x998
      .Ascii(B::kIfd0, 0x0111, "x");  // 0x999
  const ExifManager manager = Parsed(b.Build());
  const cExifEntryList& list = *manager.Entries();
  std::vector<std::pair<uint16_t, int>> order;
  for (size_t i = 0; i < list.Size(); ++i) order.push_back({list[i].Tag(), list[i].Group()});
  // Key 0x100 comes first. Within it, IFD0 sorts before the EXIF IFD, and the tag decides within
  // one IFD. Then come keys 0x610, 0x720, 0x730, 0x998 and 0x999.
  const std::vector<std::pair<uint16_t, int>> expected = {
      {0x010F, B::kIfd0}, {0x0110, B::kIfd0}, {0x010F, B::kExif}, {0x0131, B::kIfd0},
      {0xA001, B::kExif}, {0x0128, B::kIfd0}, {0xFFFF, B::kIfd0}, {0x0111, B::kIfd0}};
  EXPECT_EQ(order, expected);
  for (size_t i = 0; i < list.Size(); ++i)
    EXPECT_EQ(list[i].SortKey(), FindExifTag(list[i].Tag()).sortKey);

  // FormatTag answers the first entry of a tag in that order.
  std::u16string text;
  // 4 is the length of "Make", taken from the IFD0 entry, which sorts first.
  EXPECT_EQ(manager.FormatTag(0x010F, text), 4u);
  EXPECT_EQ(text, u"Make");
  // Only 6 of the 8 entries reach the short listing.
  EXPECT_EQ(List(manager, ExifManager::kListShort).size(), 6u);
}

TEST(ExifManager, OrientationComesOnlyFromASingleIntegerInIfd0) {
  struct cCase {
    const char* name;
    B block;
    int expected;
  };
  std::vector<cCase> cases;
  // Values 0 to 9 as SHORT: only 1 to 8 are taken, and the others give 0.
  for (uint16_t v = 0; v <= 9; ++v)
    cases.push_back(
        {"short", std::move(B().Shorts(B::kIfd0, 0x0112, {v})), v >= 1 && v <= 8 ? v : 0});
  cases.push_back({"long", std::move(B(false).Longs(B::kIfd0, 0x0112, {3})), 3});
  cases.push_back({"slong", std::move(B().Longs(B::kIfd0, 0x0112, {5}, 9)), 5});
  // A LONG that does not fit 16 bits gives 0, even though its low half is 3.
  cases.push_back({"big long", std::move(B().Longs(B::kIfd0, 0x0112, {0x10003})), 0});
  cases.push_back({"two shorts", std::move(B().Shorts(B::kIfd0, 0x0112, {6, 6})), 0});
  cases.push_back({"rational", std::move(B().Rationals(B::kIfd0, 0x0112, {{6, 1}})), 0});
  cases.push_back({"exif ifd", std::move(B().Shorts(B::kExif, 0x0112, {6})), 0});
  cases.push_back({"ifd1", std::move(B().Shorts(B::kIfd1, 0x0112, {6})), 0});
  cases.push_back({"none", std::move(B().Ascii(B::kIfd0, 0x010F, "x")), 0});
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parsed(c.block.Build()).GetOrientation(), c.expected);
  }
  // A manager that never parsed reports 0.
  EXPECT_EQ(ExifManager().GetOrientation(), 0);
}

TEST(ExifManager, LabelsOfTheCatalogue) {
  // The catalogue has 96 entries. Its tags are unique and its sort keys never decrease.
  // FindExifTag returns the catalogue's own element, not a copy.
  const auto catalogue = ExifCatalogue();
  EXPECT_EQ(catalogue.size(), 96u);
  std::set<uint16_t> tags;
  uint16_t lastKey = 0;
  for (const cExifTagInfo& info : catalogue) {
    EXPECT_TRUE(tags.insert(info.tag).second) << std::hex << info.tag;
    EXPECT_GE(info.sortKey, lastKey);
    lastKey = info.sortKey;
    EXPECT_EQ(&FindExifTag(info.tag), &info);
    EXPECT_EQ(ExifLabel(info.tag), info.label);
  }
  // A tag outside the catalogue gets kExifUnknownSortKey and a label that carries its number in
  // uppercase hex.
  EXPECT_EQ(FindExifTag(0xC4A5).sortKey, kExifUnknownSortKey);
  EXPECT_EQ(lm::ToUtf8(ExifLabel(0xC4A5)), "(Unbekanntes Feld xC4A5)");
  EXPECT_EQ(lm::ToUtf8(ExifLabel(0x0000)), "(Unbekanntes Feld x0000)");
}

TEST(ExifManager, ParseReplacesThePreviousEntries) {
  ExifManager manager;
  // Entries() is null until the first parse.
  EXPECT_EQ(manager.Entries(), nullptr);
  const std::vector<uint8_t> first = CameraBlock(true).Build();
  ASSERT_TRUE(manager.Parse(first.data(), first.size(), ExifManager::kParseAll));
  const std::vector<uint8_t> second = B().Ascii(B::kIfd0, 0x0110, "Zweite").Build();
  ASSERT_TRUE(manager.Parse(second.data(), second.size(), ExifManager::kParseAll));
  EXPECT_EQ(List(manager, ExifManager::kListAll),
            (std::vector<cListed>{{0x0110, "Modell", "Zweite"}}));
  // The second parse also drops the orientation of the first block.
  EXPECT_EQ(manager.GetOrientation(), 0);
}

// Bad blocks: each case names what the parse must still find.
struct cBadCase {
  const char* name;
  std::vector<uint8_t> block;
  size_t entries;
  size_t entriesWithData;
};

// Writes little-endian, like the block it patches. WithU16 below does the same with two bytes.
std::vector<uint8_t> WithU32(std::vector<uint8_t> block, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<uint8_t>(value >> (8 * i));
  return block;
}
std::vector<uint8_t> WithU16(std::vector<uint8_t> block, size_t at, uint16_t value) {
  block[at] = static_cast<uint8_t>(value);
  block[at + 1] = static_cast<uint8_t>(value >> 8);
  return block;
}

TEST(ExifManager, BadBlocksParseAsFarAsTheyAreSound) {
  // Little-endian; IFD0 at 8 with two fields, its value bytes after the table.
  const std::vector<uint8_t> good =
      B().Ascii(B::kIfd0, 0x010F, "Hersteller AG").Ascii(B::kIfd0, 0x0110, "Modell X").Build();
  // IFD0 begins after the 8-byte header. The first field follows its 2-byte count, and the
  // next-IFD link follows the two 12-byte fields: 8 + 2 + 24 = 34.
  const size_t ifd0 = 8, field0 = ifd0 + 2, next = ifd0 + 2 + 2 * 12;
  std::vector<uint8_t> notTiff = good;
  notTiff[0] = 'X';
  std::vector<uint8_t> mixed = good;
  mixed[1] = 'M';

  // Each case gives the number of entries and of entries with data that the parse must still
  // produce.
  std::vector<cBadCase> cases = {
      {"good", good, 2, 2},
      {"empty", {}, 0, 0},
      {"11 bytes", {good.begin(), good.begin() + 11}, 0, 0},
      {"no byte order", notTiff, 0, 0},
      {"mixed byte order", mixed, 0, 0},
      {"big-endian magic 43", {'M', 'M', 0, 43, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0}, 0, 0},
      {"little-endian magic 43", WithU16(good, 2, 43), 0, 0},
      {"ifd0 beyond the block", WithU32(good, 4, 0xFFFFFFF0), 0, 0},
      {"ifd0 at the end", WithU32(good, 4, static_cast<uint32_t>(good.size() - 5)), 0, 0},
      {"count beyond the block", WithU16(good, ifd0, 0xFFFF), 0, 0},
      {"table cut short", {good.begin(), good.begin() + next + 3}, 0, 0},
      {"values cut off", {good.begin(), good.begin() + next + 4}, 2, 0},
      {"value offset outside", WithU32(good, field0 + 8, 0xFFFFFFFF), 2, 1},
      {"huge count", WithU32(good, field0 + 4, 0xFFFFFFFF), 2, 1},
      {"count wraps 32 bits", WithU32(WithU16(good, field0 + 2, 5), field0 + 4, 0x20000001), 2, 1},
      {"unknown type", WithU16(good, field0 + 2, 11), 2, 1},
      {"ifd1 beyond the block", WithU32(good, next, 0x7FFFFFFF), 2, 2},
      // IFD1 is IFD0 again: read once more as IFD1 (all IFDs are parsed here), never in a loop.
      {"ifd1 is ifd0", WithU32(good, next, 8), 4, 4},
  };
  {
    // Every pointer leads back to IFD0: each IFD is still read once.
    B b;
    b.Ascii(B::kIfd0, 0x010F, "Make").Raw(B::kIfd0, 0x8769, 4, 1, 8).Raw(B::kIfd0, 0x8825, 4, 1, 8);
    b.Raw(B::kIfd0, 0xA005, 4, 1, 8);
    std::vector<uint8_t> loop = b.Build();
    // With four fields, IFD0's link lies at 8 + 2 + 48.
    loop = WithU32(loop, 8 + 2 + 4 * 12, 8);  // IFD0 links to itself as IFD1
    // IFD0, read once as each of the five IFDs, gives five Make entries. The Interoperability
    // pointer is followed because IFD0 also stands as the EXIF IFD here.
    cases.push_back({"every pointer to ifd0", loop, 5, 5});
  }
  {
    B b;
    b.Ascii(B::kIfd0, 0x010F, "Make").Raw(B::kIfd0, 0x8769, 4, 1, 0xFFFFFFFF);
    b.Raw(B::kIfd0, 0x8825, 4, 1, 3);
    // One pointer leads past the block and one into the header; neither yields entries, and Make
    // survives.
    cases.push_back({"sub-ifd pointers outside and into the header", b.Build(), 1, 1});
  }
  {
    // Sub-IFD pointers count only where they belong: in IFD0 (EXIF, GPS) and the EXIF IFD
    // (Interoperability).
    B b;
    b.Ascii(B::kIfd0, 0x010F, "Make").Ascii(B::kIfd1, 0x0110, "Model");
    b.Raw(B::kIfd1, 0x8769, 4, 1, 8).Raw(B::kIfd1, 0x8825, 4, 1, 8).Raw(B::kIfd0, 0xA005, 4, 1, 8);
    // Only Make and Model are left, because every pointer here sits in an IFD that does not own
    // it.
    cases.push_back({"pointers in the wrong ifd", b.Build(), 2, 2});
  }
  for (const cBadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExifManager manager;
    ASSERT_TRUE(manager.Parse(c.block.data(), c.block.size(), ExifManager::kParseAll));
    const cExifEntryList& list = *manager.Entries();
    EXPECT_EQ(list.Size(), c.entries);
    size_t withData = 0;
    for (size_t i = 0; i < list.Size(); ++i) {
      const ExifEntry& e = list[i];
      // An entry without data must format to empty text.
      if (!e.HasData()) {
        EXPECT_TRUE(FormatExifEntry(e).empty());
        continue;
      }
      ++withData;
      const uint8_t* begin = list.Block().data();
      EXPECT_GE(e.Data(), begin);
      // The data of every entry lies wholly inside the block kept by the list.
      EXPECT_LE(e.Data() + e.DataSize(), begin + list.Block().size());
    }
    EXPECT_EQ(withData, c.entriesWithData);
    // Only runs the full listing over the damaged entries, to make sure nothing fails; the lines
    // are not checked.
    List(manager, ExifManager::kListAll);
  }
}

TEST(ExifManager, EveryCutOfABlockStaysInside) {
  const std::vector<uint8_t> whole = CameraBlock(false).Build();
  const ExifManager full = Parsed(whole);
  const size_t wholeCount = full.Entries()->Size();
  // Every prefix, from the empty one to the whole block.
  for (size_t length = 0; length <= whole.size(); ++length) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
    cut.shrink_to_fit();  // lets the address sanitizer see a read past the cut
    ExifManager manager;
    ASSERT_TRUE(manager.Parse(cut.data(), cut.size(), ExifManager::kParseAll));
    EXPECT_LE(manager.Entries()->Size(), wholeCount);
    for (const cListed& line : List(manager, ExifManager::kListAll))
      EXPECT_FALSE(line.label.empty());
  }
}

TEST(ExifManager, FieldsSharingOneHugeValueStayCheap) {
  // 4000 fields all pointing at the same 60000 bytes: the block is kept once, and a value's text
  // stays bounded.
  constexpr uint32_t kFields = 4000, kValueBytes = 60000;
  B b;
  // 8 header bytes + 2 count bytes + 12 per field + 4 link bytes = 48014, so the value starts
  // right after the table.
  const uint32_t valueAt = 8 + 2 + 12 * kFields + 4;
  for (uint32_t i = 0; i < kFields; ++i)
    b.Raw(B::kIfd0, static_cast<uint16_t>(0x0102), 1, kValueBytes, valueAt);
  std::vector<uint8_t> block = b.Build();
  // The builder writes nothing past the table, since every Raw field points outside it.
  ASSERT_EQ(block.size(), valueAt);
  block.resize(valueAt + kValueBytes, 0x5A);
  const ExifManager manager = Parsed(block);
  const cExifEntryList& list = *manager.Entries();
  ASSERT_EQ(list.Size(), kFields);
  // All entries point at the same bytes in the kept block; the value is not copied per entry.
  EXPECT_EQ(list[0].Data(), list[kFields - 1].Data());
  std::u16string text;
  manager.FormatTag(0x0102, text);
  EXPECT_TRUE(text.starts_with(u"0x5a, 0x5a"));
  // 60000 bytes in hex would run to about 360000 characters; the text must stay within
  // kExifMaxValueText plus a little room.
  EXPECT_LE(text.size(), kExifMaxValueText + 8);
}

}  // namespace
