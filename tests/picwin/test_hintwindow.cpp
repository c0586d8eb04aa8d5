// The hint window without a window: its size for a text, the text and close-mark geometry, and
// a hint that stands already is not shown (or waited for) again.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "picwin/hintwindow.h"

namespace {

// Every character 7 pixels wide, lines 15 pixels high.
class cFixedMeasure : public cTextMeasure {
 public:
  int32_t TextWidth(std::u16string_view line) const override {
    return 7 * static_cast<int32_t>(line.size());
  }
  int32_t LineHeight() const override { return 15; }
};

class cFakeTipWin : public cTipWinPort {
 public:
  void ShowAt(const cRect& rect) override { shownAt.push_back(rect); }
  void HideWindow() override { ++hides; }
  void Wait(uint32_t ms) override { waits.push_back(ms); }
  std::vector<cRect> shownAt;
  int hides = 0;
  std::vector<uint32_t> waits;
};

TEST(HintGeometry, SizeIsTheWidestLineAndAllLinesWithBordersAndMargins) {
  const cFixedMeasure measure;
  struct cCase {
    std::u16string_view text;
    cTipBorder border;
    cRect rect;
  };
  const cCase cases[] = {
      {u"Datei kopiert", {1, 1}, {0, 0, 13 * 7 + 2 + 31, 15 + 2 + 16}},
      {u"Datei kopiert", {2, 3}, {0, 0, 13 * 7 + 4 + 31, 15 + 6 + 16}},
      {u"", {1, 1}, {0, 0, 33, 33}},
      // Three lines; the widest is the second, 27 characters.
      {u"Datei kopieren:\r\nausgeführt oder abgebrochen\r\ngemäß Benutzerentscheidung",
       {1, 1},
       {0, 0, 27 * 7 + 33, 3 * 15 + 18}},
      // A lone line feed breaks the line as well.
      {u"Scriptzeile löschen\nrückgängig gemacht", {1, 1}, {0, 0, 19 * 7 + 33, 2 * 15 + 18}},
      {u"Fehler:\r\n", {1, 1}, {0, 0, 7 * 7 + 33, 2 * 15 + 18}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(TipWinRect(cases[i].text, measure, cases[i].border), cases[i].rect) << "case " << i;
  }
}

TEST(HintGeometry, LinesSplitAtLineBreaks) {
  EXPECT_EQ(SplitTipLines(u"a\r\nbc\nd\r"),
            (std::vector<std::u16string_view>{u"a", u"bc", u"d\r"}));
  EXPECT_EQ(SplitTipLines(u""), (std::vector<std::u16string_view>{u""}));
}

TEST(HintGeometry, TextRectAndCloseMark) {
  const cRect client{0, 0, 124, 33};
  EXPECT_EQ(TipTextRect(client), (cRect{8, 8, 101, 25}));
  const auto mark = TipCloseMark(client);
  EXPECT_EQ(mark[0], (cTipLine{111, 3, 120, 12}));
  EXPECT_EQ(mark[1], (cTipLine{111, 12, 120, 3}));
}

class HintWindow : public ::testing::Test {
 protected:
  cFixedMeasure measure;
  cFakeTipWin window;
  cTipWinModel hint{window, measure};
};

TEST_F(HintWindow, StartsHiddenAndSizedForTest) {
  EXPECT_FALSE(hint.IsVisible());
  EXPECT_TRUE(hint.Text().empty());
  EXPECT_EQ(hint.Rect(), (cRect{0, 0, 4 * 7 + 33, 33}));
}

TEST_F(HintWindow, AHintThatStandsIsShownOnce) {
  hint.ShowText(u"Datei kopiert", 60);
  hint.ShowText(u"Datei kopiert", 60);
  EXPECT_EQ(window.shownAt, (std::vector<cRect>{{0, 0, 124, 33}}));
  EXPECT_EQ(window.waits, (std::vector<uint32_t>{60}));
  EXPECT_TRUE(hint.IsVisible());

  // Another text replaces it, with its own size; no wait when none is asked for.
  hint.ShowText(u"Dateiname geschrieben", 0);
  EXPECT_EQ(window.shownAt.size(), 2u);
  EXPECT_EQ(window.shownAt.back(), (cRect{0, 0, 21 * 7 + 33, 33}));
  EXPECT_EQ(window.waits.size(), 1u);
}

TEST_F(HintWindow, AHiddenHintIsShownAgainForTheSameText) {
  hint.ShowText(u"Datei kopiert", 60);
  hint.Hide();
  EXPECT_EQ(window.hides, 1);
  EXPECT_EQ(hint.Text(), u"Datei kopiert");
  hint.ShowText(u"Datei kopiert", 60);
  EXPECT_EQ(window.shownAt.size(), 2u);
  EXPECT_TRUE(hint.IsVisible());

  hint.Clear();
  EXPECT_EQ(window.hides, 2);
  EXPECT_TRUE(hint.Text().empty());
  EXPECT_FALSE(hint.IsVisible());
  hint.Hide();  // hiding a hidden hint does nothing
  EXPECT_EQ(window.hides, 2);
}

TEST_F(HintWindow, ErrorsHaveTheirHeadingAndWait) {
  hint.ShowError(u"Bildanzeige nicht möglich\r\nDatei nicht verfügbar");
  EXPECT_EQ(hint.Text(), u"Fehler:\r\nBildanzeige nicht möglich\r\nDatei nicht verfügbar");
  EXPECT_EQ(window.shownAt.back(), (cRect{0, 0, 25 * 7 + 33, 3 * 15 + 18}));
  EXPECT_EQ(window.waits, (std::vector<uint32_t>{60}));
  hint.ShowError(u"Bildanzeige nicht möglich\r\nDatei nicht verfügbar");
  EXPECT_EQ(window.shownAt.size(), 1u);
}

}  // namespace
