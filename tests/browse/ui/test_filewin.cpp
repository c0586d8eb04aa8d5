// The folder window over stand-in panes: what it reads, shows, opens and tells the main window.
#include <gtest/gtest.h>

#include <QWidget>

#include "browse/browsetesting.h"
#include "browse/ui/filewin.h"
#include "context/appcontext.h"
#include "shell/messageservice.h"

namespace {

// Frame port with a fixed 800 by 600 main window and no monitors. Every call is a no-op except the
// wait cursor, which is kept as a counter. Each set raises it and each clear lowers it, so a
// balanced run of the window ends at 0.
class cNoFrame : public cFramePort {
 public:
  cRect MainWindowRect() const override { return {0, 0, 800, 600}; }
  void MoveMainWindow(const cRect&) override {}
  void ShowMainFrame() override {}
  std::vector<cMonitor> Monitors() const override { return {}; }
  void RefreshDisplayInfo() override {}
  void FocusSubWin(cSubWin&) override {}
  void SetWaitCursor(bool on) override { waitCursor += on ? 1 : -1; }
  int waitCursor = 0;
};

// Tree pane that only counts calls. Refresh(true) counts as a full refresh and Refresh(false) as a
// device refresh, so a test can tell which kind the window asked for.
class cTreeStandIn : public cFolderTreePort {
 public:
  // The splitter owns the widget once it holds it.
  QWidget* Widget() override { return widget; }
  void SyncToShownFolder() override { ++syncs; }
  void Refresh(bool full) override { full ? ++fullRefreshes : ++deviceRefreshes; }
  QWidget* widget = new QWidget;
  int syncs = 0, fullRefreshes = 0, deviceRefreshes = 0;
};

// A container that sorts by name and selects as the real one does in the common cases: the
// select key, else the start-up file, else the first picture.
class cPickStandIn : public cFilePickPort {
 public:
  // Keeps a reference to the fixture's window pointer rather than its value. pick_ is built while
  // window_ is still nullptr, and it must see the window that SetUp creates later.
  explicit cPickStandIn(cFileWin*& window) : window_(window) {}
  QWidget* Widget() override { return widget; }
  // Picks the selection in order: the window's select key found in the list view, else an entry
  // whose display name equals the start file name, else the first picture. With no key and no
  // start name in the test folder, this gives a.bmp.
  void ShowListing() override {
    cFolderListing& listing = window_->Listing();
    listing.SortList(SORT_NAME, false);
    selected = -1;
    // Fetched on every showing, before the key is checked, so it is taken even when the select key
    // wins.
    const std::u16string startup = window_->TakeStartFileName();
    if (window_->SelectKey().IsSet())
      selected = listing.FindKey(eFolderView::kList, window_->SelectKey());
    for (int i = 0; selected < 0 && !startup.empty() && i < listing.ViewSize(eFolderView::kList);
         ++i)
      if (listing.Entry(eFolderView::kList, i)->displayName == startup) selected = i;
    if (selected < 0) selected = listing.FirstPictureIndex();
    // Counts readings, so tests can tell a fresh read of the folder from a reuse of the one
    // already shown.
    ++shown;
  }
  int32_t ViewMode() const override { return mode; }
  void SetViewMode(int32_t m) override { mode = m; }
  int32_t SortKey() const override { return SORT_NAME; }
  void SortBy(int32_t key) override { sortedBy = key; }
  int32_t SelectedIndex() const override { return selected; }
  // Null when nothing is selected (-1) or the index is past the end of the list view, for example
  // after Select with a name that is not listed.
  cDirEntry* SelectedEntry() const override {
    cFolderListing& listing = window_->Listing();
    return selected >= 0 && selected < listing.ViewSize(eFolderView::kList)
               ? listing.Entry(eFolderView::kList, selected)
               : nullptr;
  }
  // Maps the list index to the picture-view index through the listing; SelectPicture maps back.
  // The window uses this pair to restore the picture last seen in the picture window.
  int32_t SelectedPictureIndex() const override {
    return window_->Listing().MapIndex(eFolderView::kList, eFolderView::kPictures, selected);
  }
  void SelectPicture(int32_t index) override {
    selected = window_->Listing().MapIndex(eFolderView::kPictures, eFolderView::kList, index);
  }
  bool SelectedFolderPath(std::u16string& path) const override {
    path = window_->Listing().FolderPath();
    return true;
  }
  // Records which command reached the container and its result. 0 and -1 stay in place when the
  // window never reported an action.
  void FileActionDone(int32_t command, int32_t, cDirEntry*, const cFileAction& action) override {
    doneCommand = command;
    doneResult = action.result;
  }
  void StartBackgroundWork(int32_t) override { ++started; }
  void StopBackgroundWork(int32_t) override { ++stopped; }
  void RebuildThumbnails() override { ++rebuilt; }
  void FocusView() override {}
  // Linear search by display name in the list view. It stores and returns the index, or -1, so an
  // unknown name leaves nothing selected.
  int Select(const char* name) {
    cFolderListing& listing = window_->Listing();
    for (int i = 0; i < listing.ViewSize(eFolderView::kList); ++i)
      if (listing.Entry(eFolderView::kList, i)->displayName == lm::FromUtf8(name))
        return selected = i;
    return selected = -1;
  }
  std::string SelectedName() const {
    const cDirEntry* entry = SelectedEntry();
    return entry ? lm::ToUtf8(entry->displayName) : std::string();
  }

  QWidget* widget = new QWidget;
  int32_t mode = 0, selected = -1, sortedBy = 0, doneCommand = 0, doneResult = -1;
  int shown = 0, started = 0, stopped = 0, rebuilt = 0;

 private:
  cFileWin*& window_;
};

// Each test gets a temp folder with a subfolder sub and three 10-byte files: a.bmp, b.txt and
// c.bmp. The window records every sub-window mode it requests in modes_. Panes and the start
// request are installed before any activation.
class FileWin : public testing::Test {
 protected:
  void SetUp() override {
    // Dialogs go to the scripted service, which answers from its queue and keeps each message for
    // checks.
    context_.services.SetMessages(&messages_);
    std::filesystem::create_directory(dir_.File("sub"));
    for (const char* name : {"a.bmp", "b.txt", "c.bmp"}) lmtest::MakeFile(dir_.File(name), 10);
    window_ =
        new cFileWin(context_, frame_, volumes_, [this](int32_t mode) { modes_.push_back(mode); });
    window_->InstallPanes(&tree_, &pick_);
    window_->SetStartRequest(&request_);
  }
  void TearDown() override {
    delete window_;
    // Opening a picture makes the window's name server the active one. It is cleared so it does
    // not outlive its window.
    if (ActiveNameServer()) SetActiveNameServer(nullptr);
    context_.services.SetMessages(nullptr);
  }
  // Only the argument is set. The first activation is what reads it and shows the folder.
  void Start(const std::filesystem::path& path) {
    request_.startArgument = lmtest::U16(path);
    window_->OnSubWinActivated(0);
  }

  lmtest::cTempDir dir_;
  cAppContext context_;
  cScriptedMessageService messages_;
  cNoFrame frame_;
  lmtest::cFakeVolumes volumes_;
  cStartRequest request_;
  cTreeStandIn tree_;
  cFileWin* window_ = nullptr;
  // Declared after window_, which it refers to by reference.
  cPickStandIn pick_{window_};
  std::vector<int32_t> modes_;
};

// With default options only the folder and the two .bmp files are counted; b.txt is left out. The
// wait cursor ends at 0, so each set was matched by a clear.
TEST_F(FileWin, FirstActivationShowsTheStartFolderWithCaptionAndCounts) {
  Start(dir_.Path());
  EXPECT_EQ(lm::ToUtf8(window_->Title()), "LUMORA - " + dir_.Path().string() + "/*.*");
  EXPECT_EQ(lm::ToUtf8(window_->StatusText()), "1 Ordner,  2 Bilddatei(en)");
  EXPECT_EQ(pick_.SelectedName(), "a.bmp");
  EXPECT_EQ(tree_.syncs, 1);
  EXPECT_EQ(pick_.started, 1);
  EXPECT_FALSE(request_.openPictureAtStart);
  EXPECT_EQ(frame_.waitCursor, 0);
  // With every file type shown the status line counts all files.
  context_.settings.globalOptions.showAllFileTypes = 1;
  window_->OnSubWinActivated(SUBWIN_FOLDER);
  // Reads the folder again under the new option, so the status line adds the 3-file total.
  window_->OnCommand(1010);
  EXPECT_EQ(lm::ToUtf8(window_->StatusText()),
            "1 Ordner,  2 Bilddatei(en),  3 Datei(en) insgesamt");
}

// A start argument naming a file selects it through the start file name and sets
// openPictureAtStart.
TEST_F(FileWin, AStartFileIsSelectedAndAskedToOpen) {
  Start(dir_.File("c.bmp"));
  EXPECT_EQ(pick_.SelectedName(), "c.bmp");
  EXPECT_TRUE(request_.openPictureAtStart);
  // The open action shows it in the picture window, walking the folder from it.
  window_->OnCommand(1008);
  ASSERT_EQ(modes_, std::vector<int32_t>{SUBWIN_PICTURE_REQUEST});
  ASSERT_EQ(ActiveNameServer(), &window_->NameServer());
  EXPECT_EQ(lm::ToUtf8(window_->NameServer().CurrentPath()), dir_.File("c.bmp").string());
}

// The command refuses a folder: one message box, no report to the container, and the folder stays.
TEST_F(FileWin, FileActionsOnAFolderAreRefused) {
  Start(dir_.Path());
  pick_.Select("sub");
  window_->OnCommand(1040);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].caption, u"Keine Datei");
  EXPECT_EQ(pick_.doneCommand, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("sub")));
}

TEST_F(FileWin, DeleteGoesToTheFileActionsAndTheContainerIsTold) {
  // Without this, b.txt is not listed and Select would return -1.
  context_.settings.globalOptions.showAllFileTypes = 1;
  Start(dir_.Path());
  pick_.Select("b.txt");
  // The queued yes confirms the same command that was refused on a folder; now the file is removed
  // and the container is told.
  messages_.answers.push_back(MSG_ANSWER_YES);
  window_->OnCommand(1040);
  EXPECT_EQ(pick_.doneCommand, 1040);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("b.txt")));
}

TEST_F(FileWin, EnterIntoAFolderAndUpAgainSelectsTheFolderLeft) {
  Start(dir_.Path());
  pick_.Select("sub");
  window_->OnCommand(1008);
  EXPECT_EQ(lm::ToUtf8(window_->Title()), "LUMORA - " + dir_.File("sub").string() + "/*.*");
  window_->OnCommand(1007);
  EXPECT_EQ(lm::ToUtf8(window_->Title()), "LUMORA - " + dir_.Path().string() + "/*.*");
  EXPECT_EQ(pick_.SelectedName(), "sub");
}

// b.txt is no picture. The slide show starts at the next picture after it in name order, c.bmp,
// and sets the running flag.
TEST_F(FileWin, SlideShowStartsAtThePictureAfterTheSelectedFile) {
  context_.settings.globalOptions.showAllFileTypes = 1;
  Start(dir_.Path());
  pick_.Select("b.txt");
  window_->OnCommand(1025);
  EXPECT_EQ(modes_, std::vector<int32_t>{SUBWIN_PICTURE_REQUEST});
  EXPECT_EQ(context_.settings.pictureOptions.slideShowRunning, 1);
  EXPECT_EQ(lm::ToUtf8(window_->NameServer().CurrentPath()), dir_.File("c.bmp").string());
}

// Links record their calls instead of opening anything. Expected, in order: the script path
// through openScript, b.txt through openWith, and the folder pattern for the new window. With a
// folder selected come the folder with a trailing slash and the pattern again. No picture window
// is requested.
TEST_F(FileWin, ScriptsOpenInTheScriptWindowOtherFilesThroughOpenWith) {
  context_.settings.globalOptions.showAllFileTypes = 1;
  lmtest::MakeFile(dir_.File("reise.lmscript"), 10);
  std::vector<std::string> calls;
  cFileWinLinks links;
  links.openScript = [&](const std::u16string& path) {
    calls.push_back("script " + lm::ToUtf8(path));
  };
  links.openWith = [&](const std::u16string& path) { calls.push_back("with " + lm::ToUtf8(path)); };
  links.newWindow = [&](const std::u16string& path) { calls.push_back("new " + lm::ToUtf8(path)); };
  window_->SetLinks(std::move(links));
  Start(dir_.Path());
  const std::string folder = dir_.Path().string();
  pick_.Select("reise.lmscript");
  window_->OnCommand(1008);
  pick_.Select("b.txt");
  window_->OnCommand(1008);
  window_->OnCommand(1074);
  // A folder selected: open-with and the new window take the shown folder.
  pick_.Select("sub");
  window_->OnCommand(1066);
  window_->OnCommand(1074);
  EXPECT_EQ(calls, (std::vector<std::string>{"script " + folder + "/reise.lmscript",
                                             "with " + folder + "/b.txt", "new " + folder + "/*.*",
                                             "with " + folder + "/", "new " + folder + "/*.*"}));
  EXPECT_TRUE(modes_.empty());
}

// View, sort and thumbnail commands land in the container as a mode of 2, a sort key of 2 and one
// rebuild. The view command also reads back as checked.
TEST_F(FileWin, CommandsOfViewsAndSortingGoToTheContainer) {
  Start(dir_.Path());
  window_->OnCommand(1107);
  EXPECT_EQ(pick_.mode, 2);
  cCommandState state;
  ASSERT_TRUE(window_->OnUpdateCommand(1107, state));
  EXPECT_TRUE(state.checked);
  window_->OnCommand(1045);
  EXPECT_EQ(pick_.sortedBy, 2);
  window_->OnCommand(1109);
  EXPECT_EQ(pick_.rebuilt, 1);
  // File commands want the file pane to have the focus.
  ASSERT_TRUE(window_->OnUpdateCommand(1037, state));
  EXPECT_FALSE(state.enabled);
  window_->SetActivePane(FILEWIN_PANE_FILES);
  ASSERT_TRUE(window_->OnUpdateCommand(1037, state));
  EXPECT_TRUE(state.enabled);
  window_->OnCommand(1004);
  EXPECT_EQ(messages_.messages.back().text, u"CmdTest cFileWin");
}

// Opens a.bmp and steps to c.bmp in the picture window. Coming back selects c.bmp through
// SelectPicture without a new reading.
TEST_F(FileWin, BackFromThePicturesSelectsTheLastPictureAndRereadsAfterChanges) {
  Start(dir_.Path());
  pick_.Select("a.bmp");
  window_->OnCommand(1008);
  ASSERT_TRUE(window_->NameServer().Next());
  window_->OnSubWinDeactivate(SUBWIN_FRAMED_PICTURE);
  const int shownBefore = pick_.shown;
  window_->OnSubWinActivated(SUBWIN_FRAMED_PICTURE);
  EXPECT_EQ(pick_.SelectedName(), "c.bmp");
  EXPECT_EQ(pick_.shown, shownBefore);  // nothing changed: no new reading
  // A file action in the picture window marks the folder changed: it is read again.
  lmtest::MakeFile(dir_.File("d.bmp"), 10);
  // A default action is enough to mark the folder changed. After that, the next activation reads
  // again and finds 3 pictures while keeping c.bmp selected.
  cFileAction moved;
  window_->NameServer().MarkChanged(moved);
  window_->OnSubWinActivated(SUBWIN_FRAMED_PICTURE);
  EXPECT_EQ(pick_.shown, shownBefore + 1);
  EXPECT_EQ(lm::ToUtf8(window_->StatusText()), "1 Ordner,  3 Bilddatei(en)");
  EXPECT_EQ(pick_.SelectedName(), "c.bmp");
}

}  // namespace

namespace {

// The shown folder is removed under the window. Reading again falls back to the parent and asks
// the tree for exactly one full refresh.
TEST_F(FileWin, AShownFolderThatVanishedFallsBackToItsParentOnRefresh) {
  Start(dir_.File("sub"));
  ASSERT_EQ(lm::ToUtf8(window_->Title()), "LUMORA - " + dir_.File("sub").string() + "/*.*");
  std::filesystem::remove(dir_.File("sub"));
  window_->OnCommand(1010);
  EXPECT_EQ(lm::ToUtf8(window_->Title()), "LUMORA - " + dir_.Path().string() + "/*.*");
  EXPECT_EQ(tree_.fullRefreshes, 1);
}

}  // namespace

namespace {

// A direct quick-action target moves a.bmp into ziel, and the container gets the command with
// FILE_ACTION_DONE. Undo is enabled, brings the file back, reads the folder once more and is
// disabled afterwards.
TEST_F(FileWin, QuickActionMoveFromTheFolderWindowAndUndoBringsItBack) {
  const std::filesystem::path target = dir_.File("ziel");
  std::filesystem::create_directory(target);
  cQuickActionOptions& quick = context_.settings.globalOptions.quickAction;
  quick.enabled = 1;
  quick.targetIsDirect = 1;
  quick.targetFolder = lmtest::U16(target);
  Start(dir_.Path());
  pick_.Select("a.bmp");
  window_->OnCommand(1038);
  EXPECT_EQ(pick_.doneCommand, 1038);
  EXPECT_EQ(pick_.doneResult, FILE_ACTION_DONE);
  EXPECT_TRUE(std::filesystem::exists(target / "a.bmp"));
  cCommandState state;
  ASSERT_TRUE(window_->OnUpdateCommand(1065, state));
  EXPECT_TRUE(state.enabled);
  const int shown = pick_.shown;
  window_->OnCommand(1065);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("a.bmp")));
  EXPECT_FALSE(std::filesystem::exists(target / "a.bmp"));
  EXPECT_EQ(pick_.shown, shown + 1);  // read again, with the file back
  ASSERT_TRUE(window_->OnUpdateCommand(1065, state));
  EXPECT_FALSE(state.enabled);
}

}  // namespace
