// The picture window's own words: the hints after file actions and script lines, the caption cut
// to its limit, the slide show's menu text.
#include <gtest/gtest.h>

#include <string>

#include "picwin/picwintexts.h"

namespace {

TEST(PicWinTexts, FileActionHintsByKindAndResult) {
  struct cCase {
    int32_t kind;
    int32_t result;
    std::u16string_view hint;
  };
  const cCase cases[] = {
      {1, 0, u"Datei kopiert"},
      {2, 0, u"Datei verschoben"},
      {3, 0, u"Datei gelöscht"},
      {4, 0, u"Datei umbenannt"},
      {0, 0, u"Interner Fehler: Unbekannte Dateiaktion angefordert"},
      {5, 0, u"Interner Fehler: Unbekannte Dateiaktion angefordert"},
      {1, 1, u"Datei kopieren:\r\nausgeführt oder abgebrochen\r\ngemäß Benutzerentscheidung"},
      {2, 1, u"Datei verschieben:\r\nausgeführt oder abgebrochen\r\ngemäß Benutzerentscheidung"},
      // The action has said itself what went wrong: no hint.
      {3, 1, u""},
      {4, 1, u""},
      {1, 2, u""},
      {2, 3, u""},
      {3, 5, u""},
      {4, 6, u""},
  };
  for (const cCase& c : cases) {
    EXPECT_EQ(FileActionHint(c.kind, c.result), c.hint) << c.kind << "/" << c.result;
  }
}

TEST(PicWinTexts, OtherHints) {
  EXPECT_EQ(kHintMarkLineWritten, u"Dateiname geschrieben");
  EXPECT_EQ(kHintScriptLineDeleted, u"Scriptzeile gelöscht");
  EXPECT_EQ(kHintScriptLineRestored, u"Scriptzeile löschen\nrückgängig gemacht");
}

TEST(PicWinTexts, CaptionCutsTheTextAtTheWindowsLimit) {
  EXPECT_EQ(PicWinCaption(u"/bilder/a.jpg", false), u"LUMORA - /bilder/a.jpg");
  EXPECT_EQ(PicWinCaption(u"", true), u"LUMORA - ");

  const std::u16string path = u"/" + std::u16string(299, u'ä');
  const std::u16string framed = PicWinCaption(path, false);
  EXPECT_EQ(framed.size(), 9u + 259u);
  EXPECT_EQ(framed, u"LUMORA - " + path.substr(0, 259));
  const std::u16string full = PicWinCaption(path, true);
  EXPECT_EQ(full.size(), 9u + 270u);
  EXPECT_EQ(full, u"LUMORA - " + path.substr(0, 270));

  // Exactly at the limit nothing is cut.
  EXPECT_EQ(PicWinCaption(path.substr(0, 259), false).size(), 268u);
  EXPECT_EQ(PicWinCaption(path.substr(0, 270), true).size(), 279u);
}

TEST(PicWinTexts, SlideShowMenuTextSaysWhatTheCommandWillDo) {
  EXPECT_EQ(SlideShowMenuText(true), u"Stopp &Diashow\tF3");
  EXPECT_EQ(SlideShowMenuText(false), u"Start &Diashow\tF3");
}

}  // namespace
