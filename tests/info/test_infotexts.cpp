/*
 * Tests how RefreshInfo fills a cPicInfoTexts from a scripted source. The general text is built as
 * indented label-tab-value lines ending in CRLF, and the full and selected metadata texts are
 * built from the source's EXIF block, with hasGeneral and hasMeta recording what succeeded. A
 * refresh with true rebuilds all of it, while one with false rebuilds only the general text. The
 * last argument picks the listing level: 0 gives the short metadata list and 1 lists every entry.
 * IsSelectedTag decides which EXIF tags go into the selection.
 */
#include "info/infotexts.h"

#include <gtest/gtest.h>

#include <string>

#include "helpers/infotextsource.h"
#include "support/utf.h"

namespace {

using lmtest::cScriptedInfoSource;

// The search resumes one character past each hit, so overlapping hits count too; for example, two
// dates that both contain "2021" count 2.
size_t Count(const std::u16string& text, std::u16string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Rows whose first field is 0 come out as a bare CRLF, as the expected general text below shows.
cScriptedInfoSource GeneralSource() {
  cScriptedInfoSource source;
  source.lines = {{1, u"Datei", u"a.jpg"}, {1, u"Ort", u"/bilder"}, {0, u"", u""},
                  {1, u"Dateiformat", u"JPEG\tJFIF"}};
  return source;
}

TEST(InfoTexts, GeneralLinesAreLabelTabValueWithControlCharactersBlanked) {
  const cScriptedInfoSource source = GeneralSource();
  cPicInfoTexts texts;
  RefreshInfo(texts, true, source, 0);
  EXPECT_TRUE(texts.hasGeneral);
  EXPECT_FALSE(texts.hasMeta);
  // Each line is two blanks, the label, a tab, the value and CRLF; the tab inside "JPEG\tJFIF"
  // becomes a blank so that only one tab separates label from value.
  EXPECT_EQ(lm::ToUtf8(texts.general),
            "  Datei\ta.jpg\r\n  Ort\t/bilder\r\n\r\n  Dateiformat\tJPEG JFIF\r\n");
  // With no EXIF set, hasMeta stays false and no metadata text is built.
  EXPECT_TRUE(texts.fullMeta.empty());
}

TEST(InfoTexts, SelectedMetadataKeepOneOfEqualDatesAndLeaveOutTheRest) {
  cScriptedInfoSource source = GeneralSource();
  source.SetExif(lmtest::CameraExif());
  cPicInfoTexts texts;
  RefreshInfo(texts, true, source, 0);
  ASSERT_TRUE(texts.hasMeta);
  // Both dates in the full text, the repeated one once in the selection.
  EXPECT_EQ(Count(texts.fullMeta, u"2021"), 2u);
  EXPECT_EQ(Count(texts.selectedMeta, u"2021"), 1u);
  for (const char16_t* selected : {u"Maker", u"Kamera 1", u"Strand abends", u"1/250"}) {
    EXPECT_NE(texts.selectedMeta.find(selected), std::u16string::npos) << lm::ToUtf8(selected);
    EXPECT_NE(texts.fullMeta.find(selected), std::u16string::npos) << lm::ToUtf8(selected);
  }
  // At level 0 technical entries such as the white point are left out even of the full text.
  EXPECT_EQ(texts.fullMeta.find(u"Weißpunkt"), std::u16string::npos);  // technical: short list
}

TEST(InfoTexts, DifferentDatesAreAllSelected) {
  cScriptedInfoSource source;
  lmtest::cExifBlockBuilder block;
  // There are three date tags: 0x0132 in IFD0, and 0x9003 and 0x9004 in the Exif IFD. The two Exif
  // ones are equal, so the selection drops one of them (2 hits) while the full text keeps all
  // three.
  block.Ascii(lmtest::cExifBlockBuilder::kIfd0, 0x0132, "2021:07:05 09:00:00")
      .Ascii(lmtest::cExifBlockBuilder::kExif, 0x9003, "2021:07:04 18:30:00")
      .Ascii(lmtest::cExifBlockBuilder::kExif, 0x9004, "2021:07:04 18:30:00");
  source.SetExif(block);
  cPicInfoTexts texts;
  RefreshInfo(texts, true, source, 0);
  EXPECT_EQ(Count(texts.selectedMeta, u"2021"), 2u);
  EXPECT_EQ(Count(texts.fullMeta, u"2021"), 3u);
}

TEST(InfoTexts, TestLevelListsEveryEntry) {
  cScriptedInfoSource source;
  source.SetExif(lmtest::CameraExif());
  cPicInfoTexts texts;
  // Level 1 puts every entry into the full text, the white point included.
  RefreshInfo(texts, true, source, 1);
  EXPECT_NE(texts.fullMeta.find(u"Weißpunkt"), std::u16string::npos);
  // The selection takes only its own tags, whatever the listing.
  EXPECT_EQ(texts.selectedMeta.find(u"Weißpunkt"), std::u16string::npos);
}

TEST(InfoTexts, PartialRefreshKeepsTheMetadataAndAFaultKeepsWhatWasBuilt) {
  cScriptedInfoSource source = GeneralSource();
  source.SetExif(lmtest::CameraExif());
  cPicInfoTexts texts;
  RefreshInfo(texts, true, source, 0);
  const std::u16string selected = texts.selectedMeta;

  // A change of zoom: only the general text is built again.
  source.lines = {{1, u"Zoom", u"50 %"}};
  // Dropping the EXIF data shows that a partial refresh does not read the metadata at all: hasMeta
  // and selectedMeta keep their old values.
  source.exif.reset();
  RefreshInfo(texts, false, source, 0);
  EXPECT_EQ(lm::ToUtf8(texts.general), "  Zoom\t50 %\r\n");
  EXPECT_TRUE(texts.hasMeta);
  EXPECT_EQ(texts.selectedMeta, selected);

  // A new picture whose source fails after two lines: those stay, the metadata are gone.
  cScriptedInfoSource broken = GeneralSource();
  // The source throws after two lines. The lines already built stay in general, but hasGeneral and
  // hasMeta go false and the full metadata text is cleared.
  broken.throwAfter = 2;
  RefreshInfo(texts, true, broken, 0);
  EXPECT_EQ(lm::ToUtf8(texts.general), "  Datei\ta.jpg\r\n  Ort\t/bilder\r\n");
  EXPECT_FALSE(texts.hasGeneral);
  EXPECT_FALSE(texts.hasMeta);
  EXPECT_TRUE(texts.fullMeta.empty());
}

TEST(InfoTexts, SelectedTagsAreTheCommonOnes) {
  // The tags that IsSelectedTag accepts include width/height-type image tags, maker, date,
  // exposure time, flash and focal length.
  for (uint16_t tag : {0x010D, 0x010F, 0x0132, 0x829A, 0x9209, 0xA405}) {
    EXPECT_TRUE(cConcatExifLines::IsSelectedTag(tag)) << tag;
  }
  // Tag 0 and these other tags are rejected, so they never reach selectedMeta.
  for (uint16_t tag : {0x0000, 0x011A, 0x013E, 0xA403}) {
    EXPECT_FALSE(cConcatExifLines::IsSelectedTag(tag)) << tag;
  }
}

}  // namespace
