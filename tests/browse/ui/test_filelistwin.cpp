// The list and details view: its rows' texts and icons, the header's sort arrows and clicks,
// keys, type-ahead, focus and the timing trace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QHeaderView>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "browse/entrytexts.h"
#include "browse/ui/filelistmodel.h"
#include "browse/ui/picktesting.h"

namespace {

using lmtest::cPickFixture;

class FileList : public cPickFixture {
 protected:
  QString Text(int32_t row, int32_t column) const {
    const cFileListModel& model = pick_.ListWin().Model();
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
  }
  // Clicks the header of a column in the details view.
  void ClickHeader(int32_t column) {
    QHeaderView* header = List().horizontalHeader();
    // The point is in viewport coordinates: sectionViewportPosition already accounts for
    // horizontal scrolling, and the click goes to the header's viewport, where the sections are
    // painted.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
};

TEST_F(FileList, ColumnTextsFollowTheEntryKind) {
  // The entries are changed in place in the listing without a refresh; the expectations below rely
  // on the model reading them anew on every data call.
  cDirEntry* picture = listing_.Entry(eFolderView::kList, Index("c.jpg"));
  picture->width = 4000;
  picture->height = 3000;
  picture->bits = 24;
  picture->size = 1234567;
  cDirEntry* huge = listing_.Entry(eFolderView::kList, Index("d.jpg"));
  huge->width = huge->height = 50000;  // more pixels than 32 bits hold
  huge->bits = 8;
  cDirEntry* big = listing_.Entry(eFolderView::kList, Index("b.txt"));
  big->size = 5000000000ULL;  // beyond 32 bits: all of it is shown
  // File times depend on when the test runs, so date cells are checked only for the form dd.mm.yy
  // hh:mm.
  const QRegularExpression shortDate(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$"));

  struct cCase {
    const char* name;
    int32_t column;
    const char* text;  // nullptr: a short date
  } cases[] = {
      {"ordner", ENTRY_COLUMN_NAME, "ordner"},
      {"ordner", ENTRY_COLUMN_SIZE, ""},
      {"ordner", ENTRY_COLUMN_DATE, nullptr},
      {"c.jpg", ENTRY_COLUMN_SIZE, "1.234.567"},
      {"c.jpg", ENTRY_COLUMN_DATE, nullptr},
      {"c.jpg", ENTRY_COLUMN_WIDTH, "4000"},
      {"c.jpg", ENTRY_COLUMN_HEIGHT, "3000"},
      {"c.jpg", ENTRY_COLUMN_BITS, "24"},
      {"c.jpg", ENTRY_COLUMN_PIXELS, "12.000.000"},
      // Without the picture's bits the picture columns stay empty.
      {"a.jpg", ENTRY_COLUMN_SIZE, "300"},
      {"a.jpg", ENTRY_COLUMN_WIDTH, ""},
      {"a.jpg", ENTRY_COLUMN_PIXELS, ""},
      {"b.txt", ENTRY_COLUMN_SIZE, "5.000.000.000"},
      {"d.jpg", ENTRY_COLUMN_PIXELS, "2.500.000.000"},
  };
  for (const cCase& c : cases) {
    const QString text = Text(Index(c.name), c.column);
    // A null text in a case selects the date pattern check instead of an exact comparison.
    if (c.text)
      EXPECT_EQ(text.toStdString(), c.text) << c.name << " column " << c.column;
    else
      EXPECT_TRUE(shortDate.match(text).hasMatch()) << c.name << ": " << text.toStdString();
  }

  // The parent link has neither size nor date.
  cDirEntry parent;
  parent.type = EntryType::ParentLink;
  parent.displayName = u"..";
  // A nonzero time, so the empty date below comes from the entry being a parent link, not from a
  // zero time.
  parent.lastWrite = 1;
  EXPECT_EQ(EntryColumnText(parent, ENTRY_COLUMN_DATE), u"");
  EXPECT_EQ(EntryColumnText(parent, ENTRY_COLUMN_SIZE), u"");
}

TEST_F(FileList, HeaderTextsAndAlignment) {
  pick_.SetViewMode(0);
  pick_.SetViewMode(1);  // the widths come back with the columns
  const cFileListModel& model = List().Model();
  const char* const headers[] = {"Dateiname", "Größe", "Geändert am", "Breite",
                                 "Höhe",      "Bits",  "Pixel"};
  for (int32_t column = 0; column < ENTRY_COLUMN_COUNT; ++column) {
    EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8(headers[column]));
    const auto alignment =
        model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
    // The name and date columns are left aligned; size and all picture number columns must be
    // right aligned.
    const bool right = column != ENTRY_COLUMN_NAME && column != ENTRY_COLUMN_DATE;
    EXPECT_EQ(bool(alignment & Qt::AlignRight), right) << column;
    // Wide enough for the header and its arrow, and for the template.
    const QFontMetrics metrics = List().fontMetrics();
    // The 33 pixels beyond the header text leave room for the sort arrow and the section margins.
    EXPECT_GE(List().columnWidth(column),
              metrics.horizontalAdvance(QString::fromUtf8(headers[column])) + 33);
    EXPECT_GE(List().columnWidth(column),
              metrics.horizontalAdvance(cFileListModel::WidthTemplate(column)));
  }
}

TEST_F(FileList, RowsTheListingNoLongerHasShowQuestionMarks) {
  const int32_t rows = List().Model().Rows();
  // The listing shrinks but the model is not told, so its row count still includes the removed row
  // until Refresh below.
  ASSERT_TRUE(listing_.RemoveFromView(eFolderView::kList, rows - 1));
  // Not refreshed yet: the last row has no entry any more.
  for (int32_t column = 0; column < ENTRY_COLUMN_COUNT; ++column)
    EXPECT_EQ(Text(rows - 1, column), QStringLiteral("???")) << column;
  EXPECT_EQ(Text(rows - 2, ENTRY_COLUMN_NAME), QStringLiteral("d.jpg"));
  const QIcon icon =
      List().Model().data(List().Model().index(rows - 1, 0), Qt::DecorationRole).value<QIcon>();
  // A row with no entry behind it still gets the picture icon.
  EXPECT_EQ(icon.cacheKey(), icons_.Icon(ICON_PICTURE).cacheKey());
  List().Refresh();
  EXPECT_EQ(List().Model().Rows(), rows - 1);
}

TEST_F(FileList, IconsByKindAndOnceForEachFolderType) {
  std::filesystem::create_directory(dir_.File("zweiter"));
  lmtest::MakeFile(dir_.File("liste.lst"), 10);
  options_.scriptExtension = u"lst";
  ReadAndShow();
  const cFileListModel& model = List().Model();
  const auto iconAt = [&](const char* name) {
    return model.data(model.index(Index(name), 0), Qt::DecorationRole).value<QIcon>().cacheKey();
  };
  // The icon count is taken before any folder row is asked for, so the growth measured below is
  // what both folders cost.
  const int32_t before = icons_.Count();
  EXPECT_EQ(iconAt("c.jpg"), icons_.Icon(ICON_PICTURE).cacheKey());
  EXPECT_EQ(iconAt("b.txt"), icons_.Icon(ICON_OTHER_FILE).cacheKey());
  EXPECT_EQ(iconAt("liste.lst"), icons_.Icon(ICON_SCRIPT).cacheKey());
  const qint64 folder = iconAt("ordner");
  EXPECT_EQ(iconAt("zweiter"), folder);
  EXPECT_LE(icons_.Count(), before + 1);  // one desktop icon for both folders
  EXPECT_NE(folder, icons_.Icon(ICON_PICTURE).cacheKey());
  cDirEntry parent;
  parent.type = EntryType::ParentLink;
  // EntryIcon gives a parent link its fixed icon index directly.
  EXPECT_EQ(icons_.EntryIcon(parent, {}), ICON_PARENT_LINK);
}

TEST_F(FileList, ListModeShowsNamesAloneDetailsTheColumns) {
  pick_.show();
  pick_.SetViewMode(1);
  EXPECT_EQ(List().ViewMode(), 1);
  EXPECT_FALSE(List().horizontalHeader()->isHidden());
  EXPECT_FALSE(List().isColumnHidden(ENTRY_COLUMN_PIXELS));
  pick_.SetViewMode(0);
  EXPECT_EQ(List().ViewMode(), 0);
  EXPECT_TRUE(List().horizontalHeader()->isHidden());
  EXPECT_TRUE(List().isColumnHidden(ENTRY_COLUMN_SIZE));
  EXPECT_FALSE(List().isColumnHidden(ENTRY_COLUMN_NAME));
  // The stored option keeps 0, the last mode that was accepted.
  pick_.SetViewMode(7);  // ignored
  EXPECT_EQ(options_.folderViewMode, 0);
}

TEST_F(FileList, ClickingTheSizeHeaderTwiceTurnsTheOrderAndTheArrow) {
  pick_.SetViewMode(1);
  pick_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick_));
  QHeaderView* header = List().horizontalHeader();
  // The fixture sorts by name, so the arrow starts on the name column.
  EXPECT_EQ(header->sortIndicatorSection(), ENTRY_COLUMN_NAME);

  ClickHeader(ENTRY_COLUMN_SIZE);
  EXPECT_EQ(pick_.CurrentSortKey(), SORT_SIZE);
  EXPECT_EQ(header->sortIndicatorSection(), ENTRY_COLUMN_SIZE);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  // Ascending by size keeps the parent link and the folder first, then the files by size 100, 200,
  // 300, 400, 500: b.txt, d.jpg, a.jpg, e.txt, c.jpg.
  EXPECT_EQ(lmtest::Names(listing_), (std::vector<std::string>{"..", "ordner", "b.txt", "d.jpg",
                                                               "a.jpg", "e.txt", "c.jpg"}));
  ClickHeader(ENTRY_COLUMN_SIZE);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  // Descending, the parent link and the folder stay on top, so index 2 holds the largest file,
  // c.jpg with 500 bytes.
  EXPECT_EQ(lmtest::Names(listing_)[2], "c.jpg");
  EXPECT_EQ(options_.fileSortKey, SORT_SIZE);
  EXPECT_EQ(options_.fileSortDescending, 1);

  // Clicking another column starts it ascending again, whatever the previous order was.
  ClickHeader(ENTRY_COLUMN_NAME);
  EXPECT_EQ(pick_.CurrentSortKey(), SORT_NAME);
  EXPECT_FALSE(pick_.Descending());
  EXPECT_EQ(header->sortIndicatorSection(), ENTRY_COLUMN_NAME);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  // A key without a column has no arrow.
  pick_.SortBy(SORT_TYPE);
  EXPECT_EQ(header->sortIndicatorSection(), -1);
}

TEST_F(FileList, KeysOpenAndGoUp) {
  struct cCase {
    Qt::Key key;
    int opened, wentUp;
  } cases[] = {{Qt::Key_Backspace, 0, 1},
               {Qt::Key_Escape, 0, 1},
               {Qt::Key_Return, 1, 0},
               {Qt::Key_Enter, 1, 0}};
  for (const cCase& c : cases) {
    // Both counters are reset before each key, so each case counts that key's effect alone.
    host_.opened = host_.wentUp = 0;
    QTest::keyClick(&List(), c.key);
    EXPECT_EQ(host_.opened, c.opened) << c.key;
    EXPECT_EQ(host_.wentUp, c.wentUp) << c.key;
  }
  pick_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick_));
  const QRect row = List().visualRect(List().Model().index(Index("c.jpg"), 0));
  // visualRect is relative to the viewport, so its centre is a valid point for a click there.
  QTest::mouseDClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  EXPECT_EQ(Selected(), "c.jpg");
  EXPECT_EQ(host_.opened, 1);
}

TEST_F(FileList, TypingFindsTheNextNameAndWrapsToTheTop) {
  // SelectNow sets the start of the search without any typing.
  pick_.Active().SelectNow(Index("d.jpg"));
  QTest::keyClicks(&List(), "c");  // nothing at or after d.jpg: from the top
  EXPECT_EQ(Selected(), "c.jpg");
  // Waiting past the keyboard input interval ends the prefix, so the next letters start a new
  // search.
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  // Upper-case letters find a lower-case name, so matching ignores case.
  QTest::keyClicks(&List(), "E.T");  // letters in quick succession make one prefix
  EXPECT_EQ(Selected(), "e.txt");
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(&List(), "x");  // nothing starts with it: the selection stays
  EXPECT_EQ(Selected(), "e.txt");
  // The search starts at the given index itself; from b.txt nothing later starts with "a", so it
  // wraps to a.jpg.
  EXPECT_EQ(List().FindTyped(u"a", Index("a.jpg")), Index("a.jpg"));  // at or after
  EXPECT_EQ(List().FindTyped(u"a", Index("b.txt")), Index("a.jpg"));
}

TEST_F(FileList, FocusTellsTheFolderWindow) {
  pick_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick_));
  // Window activation and focus arrive as events, hence the short wait before checking.
  pick_.activateWindow();
  pick_.setFocus();
  QTest::qWait(20);
  EXPECT_TRUE(List().hasFocus());
  // At least once, since the pane may be focused more than once while the window comes up.
  EXPECT_GE(host_.focused, 1);
}

}  // namespace

namespace {

// What the program writes to standard error while it lives, with the timing trace on.
class cTraceCapture {
 public:
  // Stderr is flushed before the descriptor is duplicated, so output already buffered goes to the
  // real stderr and not into the file.
  explicit cTraceCapture(const std::filesystem::path& file) : file_(file) {
    QLoggingCategory::setFilterRules(QStringLiteral("lumora.timing.debug=true"));
    std::fflush(stderr);
    // The original stderr descriptor is kept so Stop can put it back.
    saved_ = ::dup(2);
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
  }
  ~cTraceCapture() { Stop(); }
  // The trace lines without their times.
  std::vector<std::string> Stop() {
    // Restoring happens only once; the destructor's later call to Stop then just reads the file
    // again and drops the result.
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, 2);
      ::close(saved_);
      saved_ = -1;
      QLoggingCategory::setFilterRules(QString());
    }
    std::vector<std::string> lines;
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) {
      // Everything up to the first space is the time and is dropped; a line without a space is
      // skipped entirely.
      const size_t space = line.find(' ');
      if (space != std::string::npos) lines.push_back(line.substr(space + 1));
    }
    return lines;
  }

 private:
  std::filesystem::path file_;
  int saved_ = -1;
};

TEST_F(FileList, TracesTheFirstPaintOfANewFolderAndEverySelection) {
  lmtest::cTempDir traceDir;
  cTraceCapture capture(traceDir.File("trace.txt"));
  pick_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick_));
  // Two repaints of the same folder must still give exactly one "list" line.
  List().viewport()->repaint();
  List().viewport()->repaint();
  pick_.Active().SelectNow(Index("c.jpg"));
  // Reading the same folder again must not start another first-paint trace.
  ReadAndShow();  // the same folder again: no new first paint
  List().viewport()->repaint();
  const std::vector<std::string> lines = capture.Stop();
  // The expected trace line is "list", the folder path and the number of listed entries.
  const std::string list =
      "list " + dir_.Path().string() + " " + std::to_string(listing_.ViewSize(eFolderView::kList));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), list), 1) << testing::PrintToString(lines);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "select c.jpg"), lines.end());
}

}  // namespace

namespace {

// A folder whose icon index is no longer ICON_PICTURE counts as having had its row asked for.
TEST_F(FileList, OnlyTheVisibleRowsAreAsked) {
  // A folder's icon is looked up when its row is first asked for: the icons kept show which
  // rows were.
  for (int i = 0; i < 300; ++i)
    std::filesystem::create_directory(dir_.File("ordner " + std::to_string(i)));
  ReadAndShow();
  pick_.resize(300, 200);
  pick_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick_));
  List().viewport()->repaint();
  const auto asked = [&] {
    int count = 0;
    for (int i = 0; i < listing_.ViewSize(eFolderView::kList); ++i) {
      const cDirEntry* entry = listing_.Entry(eFolderView::kList, i);
      count += entry->type == EntryType::Folder && entry->iconIndex != ICON_PICTURE;
    }
    return count;
  };
  // Whole rows that fit in the viewport; the two extra allowed below cover partly shown rows at
  // the top and bottom.
  const int visible = List().viewport()->height() / List().verticalHeader()->defaultSectionSize();
  const int first = asked();
  EXPECT_GT(first, 0);
  EXPECT_LE(first, visible + 2);
  List().scrollToBottom();
  List().viewport()->repaint();
  // After jumping to the bottom, at most about one more screenful may have been asked for, so the
  // rows scrolled past in between must not be.
  EXPECT_LE(asked(), first + visible + 2);
}

}  // namespace
