// The thumbnail grid in an offscreen window over a real folder: its cells show the pictures once
// the builder made them, the builder is handed the cells on screen, a finished thumbnail repaints
// its cell alone, and keys and the mouse select.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QHelpEvent>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "background/thumbtesting.h"
#include "browse/browsetesting.h"
#include "browse/ui/filethumbwin.h"
#include "shell/messageservice.h"
#include "shell/options.h"

namespace {

using lmtest::cRgb;

// The grid, remembering the order in which items got their thumbnails.
class cRecordingGrid : public cFileThumbWin {
 public:
  using cFileThumbWin::cFileThumbWin;
  // Records the index before handing on to the base class, so the grid still repaints as usual;
  // the tests read the order of entries in changed as the order in which thumbnails arrived.
  void ItemChanged(int index) override {
    changed.push_back(index);
    cFileThumbWin::ItemChanged(index);
  }
  std::vector<int> changed;
};

// Collects the regions the viewport paints.
class cPaintSpy : public QObject {
 public:
  // Returns false so every paint still reaches the viewport; painted keeps growing as the union of
  // all regions until a test resets it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

// A picture of two bands: top over bottom.
std::vector<uint8_t> TwoBandJpeg(int width, int height, cRgb top, cRgb bottom) {
  // Rows with y below height / 2 take the top colour, so a 150-row picture has rows 0 to 74 in top
  // and rows 75 to 149 in bottom.
  lmtest::cRgbImage picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.Set(x, y, y < height / 2 ? top : bottom);
  return lmtest::EncodeJpeg(picture);
}

// Drops alpha so the colour can be compared channel by channel with the cRgb constants.
cRgb PixelAt(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return cRgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
              static_cast<uint8_t>(c.blue())};
}

constexpr cRgb kRed{230, 20, 0};
constexpr cRgb kGreen{20, 170, 0};
constexpr cRgb kYellow{230, 210, 30};

class FileThumbWin : public testing::Test {
 protected:
  // The pixel positions and cell sizes checked below assume this 100-pixel thumbnail, for example
  // the 112-pixel cell.
  void SetUp() override { options_.thumbSize = 100; }

  // Reads the folder sorted by name and shows the grid at width x height.
  void Show(cFileThumbWin& grid, int width, int height) {
    // The listing is read and sorted by name before the grid gets it, so grid index i is the i-th
    // name.
    listing_.ReadFolder(lmtest::LocationOfPath(dir_.Path()));
    listing_.SortList(SORT_NAME, false);
    grid.SetListing(&listing_);
    grid.resize(width, height);
    grid.show();
    // Refresh comes last, once the listing, the size and the visibility are set.
    grid.Refresh();
  }
  void MakeEmptyPictures(int count) {
    char name[32];
    for (int i = 0; i < count; ++i) {
      // Four zero-padded digits keep name order equal to creation order for up to 10000 files, so
      // p0005.jpg is item 5.
      std::snprintf(name, sizeof name, "p%04d.jpg", i);
      // Empty files: these tests need cells and names, not decodable pictures.
      lmtest::MakeFile(dir_.File(name), 0);
    }
  }
  // Waits at most 20 seconds for the builder's poll timer to stop; on timeout it returns false and
  // the ASSERT ends the test.
  static bool WaitUntilBuilt(cFileThumbWin& grid) {
    return QTest::qWaitFor([&] { return !grid.PollTimerActive(); }, 20000);
  }
  std::u16string CacheFolder() const { return lmtest::U16(cache_.Path()); }

  lmtest::cTempDir dir_;
  lmtest::cTempDir cache_;  // the shared cache of these tests, never the user's
  cOptions options_;
  lmtest::cFakeVolumes volumes_;
  // Declared after options_ and volumes_, which it takes, so both are constructed first.
  cFolderListing listing_{options_, volumes_};
  cScriptedMessageService messages_;
};

TEST_F(FileThumbWin, CellsShowThePicturesOnceBuilt) {
  dir_.Write("a.jpg", TwoBandJpeg(200, 150, kRed, kGreen));
  dir_.Write("b.jpg", TwoBandJpeg(200, 150, kGreen, kYellow));
  dir_.Write("c.jpg", {0xFF, 0xD8, 0x00, 0x13});  // not readable
  cFileThumbWin grid(options_, messages_, CacheFolder());
  Show(grid, 500, 300);
  // The unreadable file still counts as an item, giving three.
  ASSERT_EQ(grid.ItemCount(), 3);
  ASSERT_TRUE(WaitUntilBuilt(grid));

  // The list's columns learn the pictures' data from the thumbnails.
  const cDirEntry* a = grid.EntryAt(0);
  // Width, height and bit depth come from the decoded 200 x 150 source, not from the 100 x 75
  // thumbnail.
  EXPECT_EQ(a->thumbState, THUMB_BUILT);
  EXPECT_EQ(a->width, 200);
  EXPECT_EQ(a->height, 150);
  EXPECT_EQ(a->bits, 24);
  EXPECT_EQ(grid.EntryAt(2)->thumbState, THUMB_FAILED);

  // Lets pending repaints run before the viewport is grabbed.
  QTest::qWait(20);
  const QImage shot = grid.viewport()->grab().toImage();
  // A 100 x 75 thumbnail in the box at (6, 6) of each 112-pixel cell: rows 18 to 92.
  struct cCase {
    int cell;
    cRgb top, bottom;
  } cases[] = {{0, kRed, kGreen}, {1, kGreen, kYellow}};
  for (const cCase& c : cases) {
    // Column 56 is the middle of the 100-pixel box that starts at 6. Rows 25 and 85 lie in the top
    // and bottom halves of rows 18 to 92; both cells are in the first row at width 500.
    const int x = grid.CellRect(c.cell).left() + 56;
    EXPECT_TRUE(thumbtest::Near(PixelAt(shot, x, 25), c.top)) << "cell " << c.cell;
    EXPECT_TRUE(thumbtest::Near(PixelAt(shot, x, 85), c.bottom)) << "cell " << c.cell;
  }
  // The unreadable picture shows the error icon in the middle of its box, the grid's background
  // around it.
  const QRect cell = grid.CellRect(2);
  const QColor background = grid.palette().color(QPalette::Button);
  // Pixel (10, 10) of the cell lies outside the centred icon, so it must be the background.
  EXPECT_EQ(shot.pixelColor(cell.left() + 10, cell.top() + 10), background);
  bool icon = false;
  // Looks for any non-background pixel in the 17 x 17 square around the cell centre (56, 56).
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx)
      icon |= shot.pixelColor(cell.left() + 56 + dx, cell.top() + 56 + dy) != background;
  EXPECT_TRUE(icon);

  // Rebuilding throws the thumbnails away and makes them again.
  grid.RebuildThumbnails();
  // Checked at once after the call: the old thumbnail is gone before the builder runs again.
  EXPECT_NE(grid.EntryAt(0)->thumbState, THUMB_BUILT);
  ASSERT_TRUE(WaitUntilBuilt(grid));
  EXPECT_EQ(grid.EntryAt(0)->thumbState, THUMB_BUILT);
  EXPECT_EQ(grid.EntryAt(1)->thumbState, THUMB_BUILT);
}

TEST_F(FileThumbWin, ScrollingToTheEndBuildsTheLastScreenFirst) {
  const std::vector<uint8_t> small = TwoBandJpeg(16, 12, kRed, kGreen);
  char name[32];
  for (int i = 0; i < 240; ++i) {
    std::snprintf(name, sizeof name, "s%03d.jpg", i);
    dir_.Write(name, small);
  }
  cRecordingGrid grid(options_, messages_, CacheFolder());
  Show(grid, 300, 280);
  int first = -1, count = -1;
  grid.VisibleRange(first, count);
  EXPECT_EQ(first, 0);
  // Three rows fit in a height of 280, so the first screen holds three rows of items.
  EXPECT_EQ(count, grid.Layout().Columns() * 3);

  grid.ScrollToPosition(grid.Layout().MaxScroll());
  grid.VisibleRange(first, count);
  EXPECT_EQ(first + count, 240);
  EXPECT_EQ(first, 240 - grid.Layout().Columns() * 3);
  // Polling by hand lets the builder see the new visible range without waiting for the timer.
  grid.Builder().Poll();  // the timer's next tick
  ASSERT_TRUE(WaitUntilBuilt(grid));

  // Everything was built; the last screen before any of the items between the first hundred
  // requested at the start and the last screen.
  EXPECT_EQ(std::set<int>(grid.changed.begin(), grid.changed.end()).size(), 240u);
  // lastOfScreen is the latest position of a last-screen item in changed; firstBetween is the
  // earliest position of an item from 110 up to the last screen. The bound 110 leaves out the
  // items requested at the start, with a margin.
  size_t lastOfScreen = 0, firstBetween = grid.changed.size();
  for (size_t i = 0; i < grid.changed.size(); ++i) {
    const int index = grid.changed[i];
    if (index >= first) lastOfScreen = std::max(lastOfScreen, i);
    if (index >= 110 && index < first) firstBetween = std::min(firstBetween, i);
  }
  EXPECT_LT(lastOfScreen, firstBetween);
}

TEST_F(FileThumbWin, ArrivingThumbnailRepaintsOnlyItsCell) {
  MakeEmptyPictures(12);
  cFileThumbWin grid(options_, messages_, CacheFolder());
  Show(grid, 500, 400);
  // Stops the builder so the only thumbnail that arrives is the one made by hand below.
  grid.StopBackgroundWork(PICK_WORK_SHOWN);
  QTest::qWait(30);

  cPaintSpy spy;
  grid.viewport()->installEventFilter(&spy);
  auto result = std::make_unique<cThumbResult>();
  result->index = 5;
  // The id matches the entry's serial, so the result counts as current.
  result->id = grid.EntryAt(5)->serial;
  result->thumbnail = std::make_shared<lm::cDib>(40, 30, 24);
  result->width = 400;
  result->height = 300;
  result->bits = 24;
  result->state = THUMB_BUILT;
  // Applied directly, as a finished build would be.
  grid.Builder().ApplyResult(std::move(result));
  QTest::qWait(30);
  // Exactly cell 5's rectangle: no other part of the viewport is painted.
  EXPECT_EQ(spy.painted, QRegion(grid.CellRect(5)));
  // The entry takes the source size from the result (400), not the 40-pixel thumbnail's width.
  EXPECT_EQ(grid.EntryAt(5)->width, 400);

  // A result for an item that was replaced meanwhile paints nothing.
  spy.painted = QRegion();
  auto stale = std::make_unique<cThumbResult>();
  stale->index = 6;
  // Adding 1000 makes the id differ from the entry's serial, as after the item was replaced.
  stale->id = grid.EntryAt(6)->serial + 1000;
  stale->state = THUMB_BUILT;
  grid.Builder().ApplyResult(std::move(stale));
  QTest::qWait(30);
  EXPECT_TRUE(spy.painted.isEmpty());
  EXPECT_EQ(grid.EntryAt(6)->thumbState, THUMB_NONE);
}

TEST_F(FileThumbWin, KeysSelectAndAskTheFolderWindow) {
  MakeEmptyPictures(30);
  cFileThumbWin grid(options_, messages_, CacheFolder());
  Show(grid, 520, 400);
  // With 4 columns, moving down one row adds 4 to the index.
  ASSERT_EQ(grid.Layout().Columns(), 4);  // and 3 whole rows
  grid.setFocus();
  QSignalSpy open(&grid, &cFileThumbWin::openRequested);
  QSignalSpy up(&grid, &cFileThumbWin::parentRequested);

  grid.SelectNow(0);
  QTest::keyClick(&grid, Qt::Key_Right);
  QTest::keyClick(&grid, Qt::Key_Down);
  // Right gives 1, Down gives 1 + 4 = 5.
  EXPECT_EQ(grid.SelectedIndex(), 5);
  QTest::keyClick(&grid, Qt::Key_PageDown);  // two rows
  // Two rows: 5 + 2 x 4 = 13, scrolled so the cell is fully visible.
  EXPECT_EQ(grid.SelectedIndex(), 13);
  EXPECT_TRUE(grid.Layout().FullyVisible(13));
  QTest::keyClick(&grid, Qt::Key_End);
  // End selects the last of the 30 items and scrolls to the bottom.
  EXPECT_EQ(grid.SelectedIndex(), 29);
  EXPECT_EQ(grid.Layout().Scroll(), grid.Layout().MaxScroll());
  QTest::keyClick(&grid, Qt::Key_Home);
  EXPECT_EQ(grid.SelectedIndex(), 0);
  EXPECT_EQ(grid.Layout().Scroll(), 0);

  // With Control the view scrolls and the selection stays.
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid.Layout().Scroll(), grid.Layout().MaxScroll());
  EXPECT_EQ(grid.SelectedIndex(), 0);
  QTest::keyClick(&grid, Qt::Key_Up, Qt::ControlModifier);
  // Control with Up scrolls back 8 pixels and leaves the selection alone.
  EXPECT_EQ(grid.Layout().Scroll(), grid.Layout().MaxScroll() - 8);
  // Control with Shift does nothing.
  QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(grid.Layout().Scroll(), grid.Layout().MaxScroll() - 8);

  QTest::keyClick(&grid, Qt::Key_Return);
  QTest::keyClick(&grid, Qt::Key_Backspace);
  QTest::keyClick(&grid, Qt::Key_Escape);
  EXPECT_EQ(open.count(), 1);
  // Return asks once to open; Backspace and Escape each ask for the parent, which makes two.
  EXPECT_EQ(up.count(), 2);
}

TEST_F(FileThumbWin, MouseSelectsTheCellUnderThePointer) {
  MakeEmptyPictures(30);
  cFileThumbWin grid(options_, messages_, CacheFolder());
  Show(grid, 520, 400);
  ASSERT_EQ(grid.Layout().Columns(), 4);
  QSignalSpy open(&grid, &cFileThumbWin::openRequested);
  QSignalSpy active(&grid, &cFileThumbWin::filePaneActivated);
  const int ch = grid.Layout().CellHeight();
  grid.SelectNow(20);
  // Row 1 begins at ch, so scrolling to ch + 60 hides its top 60 pixels.
  grid.ScrollToPosition(ch + 60);

  grid.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
  grid.clearFocus();
  // Viewport y 10 is content y ch + 70, which is row 1. x 120 in cells narrower than 120 is column
  // 1, so the item is 4 + 1 = 5. Focus was cleared before, so hasFocus shows that the click gave
  // it.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(120, 10));
  EXPECT_EQ(grid.SelectedIndex(), 5);
  EXPECT_TRUE(grid.hasFocus());
  EXPECT_GE(active.count(), 1);
  // Selecting the half-hidden cell above scrolls its row to the top.
  EXPECT_EQ(grid.Layout().Scroll(), ch);
  // Past the last item in its row: nothing changes.
  grid.ScrollToPosition(grid.Layout().MaxScroll());
  // Item 28 begins row 7, which holds only 28 and 29; column 3 of that row is empty.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                    QPoint(3 * grid.Layout().CellWidth() + 5, grid.Layout().CellTop(28) + 5));
  EXPECT_EQ(grid.SelectedIndex(), 5);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                     QPoint(grid.Layout().CellWidth() + 5, grid.Layout().CellTop(29) + 5));
  EXPECT_EQ(grid.SelectedIndex(), 29);
  EXPECT_EQ(open.count(), 1);
}

TEST_F(FileThumbWin, TypedLettersFindTheName) {
  for (const char* name : {"apfel.jpg", "banane.jpg", "birne.jpg", "igel.jpg"})
    lmtest::MakeFile(dir_.File(name), 0);
  cFileThumbWin grid(options_, messages_, CacheFolder());
  Show(grid, 470, 400);
  grid.setFocus();
  QTest::keyClicks(&grid, "b");
  // Sorted by name the items are apfel, banane, birne, igel, so "b" finds banane at 1 and "bi"
  // finds birne at 2.
  EXPECT_EQ(grid.SelectedIndex(), 1);
  QTest::keyClicks(&grid, "i");
  EXPECT_EQ(grid.SelectedIndex(), 2);
  // The pause lets the typed prefix lapse, so the next "i" starts a new search and finds igel at
  // 3.
  QTest::qWait(950);
  QTest::keyClicks(&grid, "i");
  EXPECT_EQ(grid.SelectedIndex(), 3);
}

TEST_F(FileThumbWin, RefreshSelectsThePendingItemInTheMiddle) {
  MakeEmptyPictures(100);
  cFileThumbWin grid(options_, messages_, CacheFolder());
  listing_.ReadFolder(lmtest::LocationOfPath(dir_.Path()));
  listing_.SortList(SORT_NAME, false);
  grid.SetListing(&listing_);
  grid.resize(520, 400);
  grid.show();
  // 100 items in 4 columns make 25 rows, and item 61 lies in row 61 / 4 = 15.
  grid.SetPendingSelection(61);  // row 15 of 25
  grid.Refresh();
  ASSERT_EQ(grid.Layout().Columns(), 4);
  ASSERT_EQ(grid.Layout().VisibleRows(), 3);
  EXPECT_EQ(grid.SelectedIndex(), 61);
  const int ch = grid.Layout().CellHeight();
  // A scroll of 14 rows shows rows 14 to 16, so row 15 is the middle one of the three visible
  // rows.
  EXPECT_EQ(grid.Layout().Scroll(), 15 * ch - ch);
  // The pending selection is used once and then cleared.
  EXPECT_EQ(grid.PendingSelection(), -1);
}

TEST_F(FileThumbWin, TooManyPicturesShrinkTheCellsAfterOneMessage) {
  // 1600 thumbnails of 300 need more than 300 MiB; 240 fits.
  MakeEmptyPictures(1600);
  options_.thumbSize = 300;
  cFileThumbWin grid(options_, messages_, CacheFolder());
  EXPECT_EQ(grid.Geometry().thumbSize, 300);
  Show(grid, 800, 600);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_NE(messages_.messages[0].text.find(u"reduzierter Größe (240x240)"), std::u16string::npos);
  // The cell width is 240 plus the same 12 pixels that turn 100 into 112.
  EXPECT_EQ(grid.Geometry().thumbSize, 240);
  EXPECT_EQ(grid.Layout().CellWidth(), 252);
  grid.BeforeSort();
  grid.Refresh();
  // Sorting and refreshing again does not repeat the message.
  EXPECT_EQ(messages_.messages.size(), 1u);
  grid.StopBackgroundWork(PICK_WORK_SHOWN);
}

// Standard error goes to a file while it lives; the timing trace writes there.
class cStderrCapture {
 public:
  explicit cStderrCapture(const std::filesystem::path& file) : file_(file) {
    // Flushing first keeps output buffered earlier out of the file.
    std::fflush(stderr);
    // Keeps a copy of descriptor 2 so Stop can put it back.
    saved_ = ::dup(2);
    std::FILE* target = std::fopen(file.c_str(), "w");
    ::dup2(::fileno(target), 2);
    // dup2 gave descriptor 2 its own descriptor for the file, so closing target leaves the capture
    // running.
    std::fclose(target);
  }
  ~cStderrCapture() { Stop(); }
  // saved_ = -1 makes a second call skip the restore; each call still reads the whole file. The
  // destructor calls it so stderr returns even when the scope ends early.
  std::string Stop() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, 2);
      ::close(saved_);
      saved_ = -1;
    }
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path file_;
  int saved_ = -1;
};

TEST_F(FileThumbWin, TimingTraceTellsTheFirstPaintOfAFolderAndEachSelection) {
  MakeEmptyPictures(3);
  lmtest::cTempDir traceDir;
  cFileThumbWin grid(options_, messages_, CacheFolder());
  // Turns the timing category on for this test only; it is turned off again after the capture.
  QLoggingCategory::setFilterRules(QStringLiteral("lumora.timing=true"));
  std::string trace;
  {
    cStderrCapture capture(traceDir.File("trace.txt"));
    Show(grid, 500, 300);
    QTest::qWait(30);
    grid.update();
    QTest::qWait(30);  // painted again: no second line
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Right);
    trace = capture.Stop();
  }
  QLoggingCategory::setFilterRules(QStringLiteral("lumora.timing=false"));
  const std::string folder = dir_.Path().string();
  // One line for listing the folder and one for each of the two selections; the repaint after
  // grid.update() adds none.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 3) << trace;
  // The list line carries the folder path and its count of items, 3.
  EXPECT_NE(trace.find(" list " + folder + " 3\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" select p0000.jpg\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" select p0001.jpg\n"), std::string::npos) << trace;
  grid.StopBackgroundWork(PICK_WORK_SHOWN);
}

TEST_F(FileThumbWin, TooltipShowsNameDateAndSizeWithinItsWidth) {
  const std::string longName = std::string(200, 'w') + ".jpg";
  // "kurz" sorts before the name made of "w"s, so it is cell 0.
  lmtest::MakeFile(dir_.File("kurz.jpg"), 1500);  // sorts first
  lmtest::MakeFile(dir_.File(longName), 10);
  cFileThumbWin grid(options_, messages_, CacheFolder());
  Show(grid, 500, 300);
  grid.StopBackgroundWork(PICK_WORK_SHOWN);

  const auto tipAt = [&](QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &help);
    // Gives an empty string when no tooltip is shown, so the split below yields one line and the
    // size ASSERT fails.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  const QStringList shortTip = tipAt(grid.CellRect(0).center()).split(QLatin1Char('\n'));
  ASSERT_EQ(shortTip.size(), 3);
  EXPECT_EQ(shortTip[0], QStringLiteral("kurz.jpg"));
  EXPECT_EQ(shortTip[1].size(), 19);  // dd.mm.yyyy hh:mm:ss
  // 1500 bytes appear with a dot as the thousands separator.
  EXPECT_EQ(shortTip[2], QStringLiteral("1.500 B"));

  const QStringList longTip = tipAt(grid.CellRect(1).center()).split(QLatin1Char('\n'));
  // The long name wraps over several lines, followed by the date and the size.
  ASSERT_GT(longTip.size(), 3);
  const QFontMetrics metrics(QToolTip::font());
  for (const QString& line : longTip)
    EXPECT_LE(metrics.horizontalAdvance(line), 640) << line.toStdString();
  // Joining every line except the last two gives back the name, so wrapping loses no characters.
  EXPECT_EQ(longTip.mid(0, longTip.size() - 2).join(QString()).toStdString(), longName);
  // Hides the tooltip so it stays out of later tests.
  QToolTip::hideText();
}

}  // namespace
