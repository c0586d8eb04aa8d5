/*
 * The folder window: a listing of one folder, a navigator that moves that listing, and a name
 * server that hands its pictures to the picture window, with a tree pane and a file pane side by
 * side in a splitter. Every move goes through navigator_ and then sets showState_, which tells
 * Show whether to read the navigator's target again, only show the listing again, or do nothing;
 * after a move the tree is told to select the folder now shown. OpenTreeFolder, ShowTreeFolder and
 * TreeDevicesChanged answer the tree's requests, and activation resolves the start path the first
 * time. Commands are dispatched by id in OnCommand, with their states in OnUpdateCommand and
 * HasCommand.
 */
#include "browse/ui/filewin.h"

#include <QDir>
#include <QResizeEvent>

#include "browse/foldertexts.h"
#include "browse/ui/filepicksubwin.h"
#include "context/appcontext.h"
#include "fileops/fileactions.h"
#include "fileops/ui/quickactiondialog.h"
#include "image/framework/readerfactory.h"
#include "shell/subwin.h"
#include "support/paths.h"

namespace {

// FileActionKind, ViewModeOf, OnCommand, OnUpdateCommand and HasCommand all key on these ids; the
// sort range is tested as one contiguous span from CMD_SORT_FIRST to CMD_SORT_LAST.
enum : int32_t {
  CMD_TEST_MESSAGE = 1004,
  CMD_UP_LEVEL = 1007,
  CMD_OPEN = 1008,
  CMD_DRIVES = 1009,
  CMD_REFRESH = 1010,
  CMD_MASK = 1011,
  CMD_SLIDE_SHOW = 1025,
  CMD_COPY = 1037,
  CMD_MOVE = 1038,
  CMD_RENAME = 1039,
  CMD_DELETE = 1040,
  CMD_LIST = 1042,
  CMD_DETAILS = 1043,
  CMD_SORT_FIRST = 1044,  // 1044 ... 1052: sort keys 1 ... 9
  CMD_SORT_LAST = 1052,
  CMD_UNDO = 1065,
  CMD_OPEN_WITH = 1066,
  CMD_SHOW_FOLDER = 1069,
  CMD_NEW_WINDOW = 1074,
  CMD_PREVIEW = 1107,
  CMD_REBUILD_THUMBNAILS = 1108,
  CMD_REBUILD_KEEPING_FOLDER = 1109,
};

// The file actions of the commands 1037 ... 1040.
int32_t FileActionKind(int32_t command) {
  // Any other id gives 0, which OnCommand, OnUpdateCommand and HasCommand take as "not a file
  // action".
  switch (command) {
    case CMD_COPY:
      return FILE_ACTION_COPY;
    case CMD_MOVE:
      return FILE_ACTION_MOVE;
    case CMD_DELETE:
      return FILE_ACTION_DELETE;
    case CMD_RENAME:
      return FILE_ACTION_RENAME;
    default:
      return 0;
  }
}

// CMD_LIST gives 0, CMD_DETAILS 1 and every other id, CMD_PREVIEW here, 2; OnUpdateCommand
// compares the file pane's view mode with these values.
int32_t ViewModeOf(int32_t command) {
  return command == CMD_LIST ? 0 : command == CMD_DETAILS ? 1 : 2;
}

}  // namespace

// The panes are not made here: InstallPanes supplies them, and the null checks of tree_ and pick_
// throughout cover a window that has none yet.
cFileWin::cFileWin(cAppContext& context, cFramePort& frame, cVolumeSource& volumes,
                   std::function<void(int32_t)> switchSubWin, QWidget* parent)
    : QWidget(parent),
      cSelectWin(context),
      appContext_(context),
      frame_(frame),
      switchSubWin_(std::move(switchSubWin)),
      messages_(context.services),
      listing_(context.settings.globalOptions, volumes, context.activeListing),
      navigator_(listing_, messages_, volumes),
      server_(listing_),
      splitter_(new QSplitter(Qt::Horizontal, this)) {
  splitter_->setChildrenCollapsible(false);
  setFocusPolicy(Qt::StrongFocus);
}

cFileWin::~cFileWin() {
  // The active name server is cleared only when it is this window's own, so nothing is left
  // pointing at server_ once it is destroyed.
  if (ActiveNameServer() == &server_) SetActiveNameServer(nullptr);
}

// The tree goes in at splitter index 0 and the files at index 1; resizeEvent, OnSubWinDeactivate
// and SaveLayout read sizes().value(0) as the tree's width, and the stretch factor gives any extra
// width to the files.
void cFileWin::InstallPanes(cFolderTreePort* tree, cFilePickPort* pick) {
  tree_ = tree;
  pick_ = pick;
  splitter_->addWidget(tree_->Widget());
  splitter_->addWidget(pick_->Widget());
  splitter_->setStretchFactor(1, 1);
}

// The next activation resolves the request's start argument, since startPathGiven_ is false.
void cFileWin::StartOver(cStartRequest* request) {
  startRequest_ = request;
  startPathGiven_ = false;
  showState_ = FILEWIN_SHOW_FIRST;
}

// The next activation opens this path instead of the request's argument; an empty path navigates
// nowhere but still shows.
void cFileWin::OpenFolderLater(std::u16string_view path) {
  startPath_ = std::u16string(path);
  startPathGiven_ = true;
  showState_ = FILEWIN_SHOW_FIRST;
}

// The name is handed out once: the member is left empty.
std::u16string cFileWin::TakeStartFileName() {
  return std::exchange(startupFileName_, std::u16string());
}

void cFileWin::DropStartFileRequest() {
  if (startRequest_) startRequest_->openPictureAtStart = false;
}

// ---- showing ----

void cFileWin::Show() {
  // AGAIN shows the listing without reading; REREAD and TARGET read the navigator's target first.
  // Any other state shows nothing, and every call ends in the NOTHING state.
  if (showState_ == FILEWIN_SHOW_AGAIN)
    ShowListed(false);
  else if (showState_ == FILEWIN_SHOW_REREAD || showState_ == FILEWIN_SHOW_TARGET)
    ShowListed(true);
  showState_ = FILEWIN_SHOW_NOTHING;
  TextsChanged();
}

void cFileWin::ShowListed(bool read) {
  frame_.SetWaitCursor(true);
  // The folder is read only when validation does not fail and there is a target; otherwise the
  // file pane shows the listing as it stands.
  if (read && navigator_.Validate(false, true) != NavResult::Failed && navigator_.Target())
    listing_.ReadFolder(*navigator_.Target());
  if (pick_) pick_->ShowListing();
  SetTitle(FolderWindowCaption(listing_));
  frame_.SetWaitCursor(false);
  UpdateStatusText();
}

void cFileWin::UpdateStatusText() {
  SetStatusText(FolderCountsText(listing_.Counts(),
                                 appContext_.settings.pictureOptions.showAllFileTypes != 0));
  TextsChanged();
}

// A failed move leaves window and tree as they were; otherwise the navigator's select key picks
// the entry to select, and the tree follows the new folder.
void cFileWin::ShowTarget(NavResult result) {
  if (result == NavResult::Failed) return;
  showState_ = FILEWIN_SHOW_TARGET;
  selectKey_ = navigator_.SelectKey();
  Show();
  if (tree_) tree_->SyncToShownFolder();
}

// Keeps the selected entry so that a reread lands on it again; with nothing selected the key stays
// empty.
void cFileWin::KeepSelectedEntry() {
  selectKey_ = cEntryKey{};
  if (!pick_) return;
  if (const cDirEntry* entry = pick_->SelectedEntry()) selectKey_ = cEntryKey::Of(*entry, true);
}

// ---- activation ----

void cFileWin::OnSubWinActivated(int32_t previousMode) {
  cSettings& settings = appContext_.settings;
  // Each activation starts from the global options.
  settings.pictureOptions = settings.globalOptions;
  if (showState_ == FILEWIN_SHOW_FIRST) {
    selectKey_ = cEntryKey{};
    if (!startPathGiven_) {
      std::u16string argument = startRequest_ ? startRequest_->startArgument : std::u16string();
      if (argument.empty()) argument = QDir::currentPath().toStdU16String();
      const cStartPath start = navigator_.ResolveStartPath(argument);
      // A zero code sends the window to the drives list instead of a folder.
      if (start.code != 0) {
        listing_.SetMask(start.mask);
        startupFileName_ = start.fileName;
        // A named file, or a folder while openFileMode says so, opens at once.
        if (startRequest_ && (!start.fileName.empty() || settings.globalOptions.openFileMode == 1))
          startRequest_->openPictureAtStart = true;
        navigator_.OpenPath(start.folder);
      } else {
        navigator_.GoDrives();
      }
    } else if (!startPath_.empty()) {
      navigator_.OpenPath(startPath_);
    }
    showState_ = FILEWIN_SHOW_TARGET;
    selectKey_ = navigator_.SelectKey();
  } else if (IsPictureMode(previousMode)) {
    if (pick_) pick_->SelectPicture(server_.CurrentIndex());
    if (server_.Changed() && pick_ && pick_->SortKey() != SORT_RANDOM) {
      showState_ = FILEWIN_SHOW_REREAD;
      navigator_.Refresh(NAV_FALL_BACK);
      KeepSelectedEntry();
    } else {
      showState_ = FILEWIN_SHOW_NOTHING;
    }
    server_.ClearChanged();
  } else {
    showState_ = FILEWIN_SHOW_NOTHING;
  }
  // Taken before activatedOnce_ is set: the tree is synced on the first activation and after
  // OpenFolderLater.
  const bool first = !activatedOnce_ || startPathGiven_;
  if (pick_) pick_->FocusView();
  Show();
  if (first && tree_) tree_->SyncToShownFolder();
  activatedOnce_ = true;
  startPathGiven_ = false;
  isActive_ = true;
  // The tree's refresh also takes in volume changes noted while the window was away.
  if (tree_) tree_->Refresh(false);
  if (pick_) pick_->StartBackgroundWork(PICK_WORK_SHOWN);
}

void cFileWin::OnSubWinDeactivate(int32_t) {
  if (pick_) pick_->StopBackgroundWork(PICK_WORK_SHOWN);
  // The width is stored only while the window is active, when the splitter's sizes belong to this
  // layout.
  if (tree_ && isActive_) Layout().StoreTreeWidth(splitter_->sizes().value(0));
  isActive_ = false;
}

void cFileWin::SaveLayout() {
  if (isActive_ && tree_) Layout().StoreTreeWidth(splitter_->sizes().value(0));
  // A negative width means nothing was ever stored, so nothing is saved.
  if (Layout().treeWidth() >= 0) Layout().SaveTreeWidth(appContext_.settings.windowState);
}

void cFileWin::ApplyOptions(int32_t) {
  navigator_.Refresh(NAV_FALL_BACK | NAV_SHOW_MESSAGES);
  showState_ = FILEWIN_SHOW_REREAD;
  KeepSelectedEntry();
  Show();
}

bool cFileWin::GetCurrentPath(std::u16string& text) {
  text.clear();
  // False without a file pane, with text left empty.
  return pick_ && pick_->SelectedFolderPath(text);
}

void cFileWin::ShowSubWin() {
  if (showHook_)
    showHook_();
  else
    show();
}

void cFileWin::HideSubWin() {}

void cFileWin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  splitter_->setGeometry(rect());
  const int width = event->size().width();
  // Laid out once, at the first non-zero width with a tree: width 800 and a kept tree width of 200
  // give sizes {200, 600}; max keeps the file pane at least 1 wide when the tree takes everything.
  if (!splitterLaidOut_ && width > 0 && tree_) {
    // The tree's width as kept for this window kind, the rest for the files.
    const int tree = Layout().TreeWidth(width);
    splitter_->setSizes({tree, std::max(1, width - tree)});
    splitterLaidOut_ = true;
  }
}

void cFileWin::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The focus passes on to the pane last active, the file pane by default.
  if (activePane_ == FILEWIN_PANE_TREE && tree_)
    tree_->Widget()->setFocus();
  else if (pick_)
    pick_->FocusView();
}

// ---- navigation and opening ----

bool cFileWin::OpenTreeFolder(const cLocation& folder) {
  // No fall back here: on failure the window stays as it was and the tree keeps its selection on
  // the folder shown before; the tree selects the new node itself, so no sync is called.
  const NavResult result = navigator_.OpenId(folder, NAV_SHOW_MESSAGES);
  if (result == NavResult::Failed) return false;
  showState_ = FILEWIN_SHOW_TARGET;
  selectKey_ = navigator_.SelectKey();
  Show();
  return true;
}

void cFileWin::ShowTreeFolder(const cLocation& folder) {
  const NavResult result = navigator_.OpenIdUnlessSame(folder, NAV_FALL_BACK | NAV_SHOW_MESSAGES);
  // AlreadyThere means the folder shown is still the one asked for: nothing is read again.
  if (result == NavResult::Failed || result == NavResult::AlreadyThere) return;
  ShowTarget(result);
}

void cFileWin::TreeDevicesChanged() {
  // "Computer" lists the volumes: it is read again when shown.
  if (!DesktopShown()) return;
  // No fall back and no messages: the volume list is read again quietly.
  navigator_.Refresh(0);
  showState_ = FILEWIN_SHOW_REREAD;
  KeepSelectedEntry();
  Show();
}

void cFileWin::GoUp() {
  // At depth 0 there is no parent to go to.
  if (DesktopShown()) return;
  ShowTarget(navigator_.GoUp());
}

bool cFileWin::DesktopShown() const {
  return !listing_.HasFolder() || listing_.Depth() == 0;
}

void cFileWin::OpenSelected() {
  if (!pick_) return;
  const cDirEntry* entry = pick_->SelectedEntry();
  if (!entry) return;
  // Folders and the parent link navigate, files go on below, and any other entry type does
  // nothing.
  switch (entry->type) {
    case EntryType::ParentLink:
    case EntryType::Folder:
      ShowTarget(navigator_.OpenEntry(*entry));
      return;
    case EntryType::File:
      break;
    default:
      return;
  }
  if (entry->IsPictureFile()) {
    server_.ClearChanged();
    // When the server cannot take this position, the window stays on the folder.
    if (!server_.SetPosition(pick_->SelectedPictureIndex())) return;
    appContext_.settings.pictureOptions = appContext_.settings.globalOptions;
    SetActiveNameServer(&server_);
    server_.Prepare();
    switchSubWin_(SUBWIN_PICTURE_REQUEST);
    return;
  }
  // A script opens in the script window, any other file through the open-with dialog.
  if (entry->flags & cDirEntry::Script) {
    if (links_.openScript) links_.openScript(listing_.FullPath(*entry));
    return;
  }
  OpenWith();
}

std::u16string cFileWin::SelectedFilePath() const {
  const cDirEntry* entry = pick_ ? pick_->SelectedEntry() : nullptr;
  return entry && entry->type == EntryType::File ? listing_.FullPath(*entry) : std::u16string();
}

std::u16string cFileWin::ListedFolder() const {
  const cFolderCounts& counts = listing_.Counts();
  std::u16string folder = listing_.FolderPath();
  // Empty at the top level, without a path, or when the folder lists no files and no folders;
  // otherwise it ends in a slash, "/home/u" giving "/home/u/".
  if (DesktopShown() || folder.empty() || counts.files + counts.folders == 0) return {};
  if (folder.back() != u'/') folder += u'/';
  return folder;
}

void cFileWin::OpenWith() {
  std::u16string path = SelectedFilePath();
  if (path.empty()) path = ListedFolder();
  if (links_.openWith) links_.openWith(path);
}

void cFileWin::NewWindow() {
  const std::u16string file = SelectedFilePath();
  std::u16string folder = file.empty() ? ListedFolder() : lm::DirectoryPart(file);
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
  if (links_.newWindow) links_.newWindow(folder.empty() ? folder : folder + u"*.*");
}

void cFileWin::Refresh() {
  navigator_.Refresh(NAV_FALL_BACK);
  showState_ = FILEWIN_SHOW_REREAD;
  KeepSelectedEntry();
  Show();
}

int32_t cFileWin::SlideShowStart() const {
  // Only StartSlideShow calls this, after its pick_ check. With a folder selected at list index 3
  // and the first picture at list index 5, the loop returns that picture's index in the pictures
  // view; without any, 0.
  const int32_t picture = pick_->SelectedPictureIndex();
  if (picture >= 0) return picture;
  // Another file or a folder selected: the first picture after it.
  const cDirEntry* selected = pick_->SelectedEntry();
  const int32_t from = selected ? listing_.IndexOf(eFolderView::kList, selected) : 0;
  for (int32_t i = std::max(from, 0); i < listing_.ViewSize(eFolderView::kList); ++i) {
    const cDirEntry* entry = listing_.Entry(eFolderView::kList, i);
    if (entry->IsPictureFile()) return listing_.IndexOf(eFolderView::kPictures, entry);
  }
  return 0;
}

void cFileWin::StartSlideShow() {
  // A slide show needs the file pane, a real folder and at least one picture.
  if (!pick_ || DesktopShown() || listing_.Counts().pictures == 0) return;
  if (!server_.FirstShowableFrom(SlideShowStart())) return;
  cSettings& settings = appContext_.settings;
  // Set on the global options, which OpenSelected copies into the picture options before
  // switching.
  settings.globalOptions.slideShowRunning = 1;
  // Selecting the picture the server settled on makes it the entry OpenSelected opens.
  pick_->SelectPicture(server_.CurrentIndex());
  // The picture window takes the settings over with the slide show running.
  OpenSelected();
}

void cFileWin::RunFileAction(int32_t command) {
  if (!pick_) return;
  cDirEntry* entry = pick_->SelectedEntry();
  const std::u16string path =
      entry && entry->type == EntryType::File ? listing_.FullPath(*entry) : std::u16string();
  // Only files take these actions: anything else gets a message box and nothing runs.
  if (path.empty()) {
    appContext_.services.Messages().ShowMessage(
        u"Keine Datei",
        u"Das ausgewählte Objekt ist keine Datei.\nDie gewünschte Funktion ist nur bei Dateien "
        u"möglich.",
        MSG_ICON_ERROR, MSG_BUTTONS_OK);
    return;
  }
  cFileAction action;
  action.kind = FileActionKind(command);
  action.sourcePath = path;
  // Only copy and move ask for a target mode; the other actions get FILE_TARGET_NONE.
  const bool copyOrMove = action.kind == FILE_ACTION_COPY || action.kind == FILE_ACTION_MOVE;
  // Index and entry are taken before the action runs and handed with the action to FileActionDone
  // afterwards.
  const int32_t index = pick_->SelectedIndex();
  ::RunFileAction(appContext_, action, copyOrMove ? CopyMoveMode(appContext_) : FILE_TARGET_NONE,
                  true);
  pick_->FileActionDone(command, index, entry, action);
  UpdateStatusText();
}

void cFileWin::RunQuickActionDialog() {
  QuickActionDialog(appContext_, this);
}

// ---- commands ----

bool cFileWin::OnCommand(int32_t id) {
  // File actions first, then the sort range: id 1046 gives sort key 3.
  if (FileActionKind(id) != 0) {
    RunFileAction(id);
    return true;
  }
  if (id >= CMD_SORT_FIRST && id <= CMD_SORT_LAST) {
    if (pick_) pick_->SortBy(id - CMD_SORT_FIRST + 1);
    return true;
  }
  switch (id) {
    case CMD_OPEN:
      OpenSelected();
      return true;
    case CMD_UP_LEVEL:
      GoUp();
      return true;
    case CMD_DRIVES:
      ShowTarget(navigator_.GoDrives());
      return true;
    case CMD_REFRESH:
      Refresh();
      // The tree first selects the folder just read, then reads every expanded node again even
      // with no volume change pending.
      if (tree_) {
        tree_->SyncToShownFolder();
        tree_->Refresh(true);
      }
      return true;
    case CMD_REBUILD_THUMBNAILS:
      Refresh();
      if (pick_) pick_->RebuildThumbnails();
      return true;
    // Thumbnails are rebuilt without reading the folder again.
    case CMD_REBUILD_KEEPING_FOLDER:
      frame_.SetWaitCursor(true);
      if (pick_) pick_->RebuildThumbnails();
      frame_.SetWaitCursor(false);
      return true;
    case CMD_MASK:
      // Only an accepted mask shows the listing again, with nothing selected.
      if (listing_.SetMaskInteractively(appContext_.services.Messages())) {
        showState_ = FILEWIN_SHOW_AGAIN;
        selectKey_ = cEntryKey{};
        Show();
      }
      return true;
    case CMD_SLIDE_SHOW:
      StartSlideShow();
      return true;
    case CMD_UNDO:
      // A file moved back shows again: the folder is read anew.
      if (UndoLastMove(appContext_)) Refresh();
      return true;
    case CMD_LIST:
    case CMD_DETAILS:
    case CMD_PREVIEW:
      if (pick_) pick_->SetViewMode(ViewModeOf(id));
      return true;
    // Taken as handled without doing anything here.
    case CMD_SHOW_FOLDER:
      return true;
    case CMD_OPEN_WITH:
      OpenWith();
      return true;
    case CMD_NEW_WINDOW:
      NewWindow();
      return true;
    case CMD_TEST_MESSAGE:
      appContext_.services.Messages().ShowMessage(u"Test", u"CmdTest cFileWin", MSG_ICON_NONE,
                                                  MSG_BUTTONS_OK);
      return true;
    default:
      return cSelectWin::OnCommand(id);
  }
}

bool cFileWin::OnUpdateCommand(int32_t id, cCommandState& state) {
  // Ids this window and its base do not know are left to others.
  if (!HasCommand(id)) return false;
  state.enabled = true;
  const bool filePane = activePane_ == FILEWIN_PANE_FILES;
  if (FileActionKind(id) != 0 || id == CMD_OPEN) {
    // File actions and Open work only while the file pane is active.
    state.enabled = filePane;
  } else if (id >= CMD_SORT_FIRST && id <= CMD_SORT_LAST) {
    state.checked = pick_ && pick_->SortKey() == id - CMD_SORT_FIRST + 1;
    state.radio = true;
  } else if (id == CMD_LIST || id == CMD_DETAILS || id == CMD_PREVIEW) {
    const int32_t mode = pick_ ? pick_->ViewMode() : 0;
    // CMD_LIST is checked for every mode other than 1 and 2, so an unknown mode shows as the list.
    state.checked = id == CMD_LIST ? mode != 1 && mode != 2 : mode == ViewModeOf(id);
    state.radio = true;
  } else if (id == CMD_UNDO) {
    state.enabled = UndoAvailable(appContext_);
  } else if (id == CMD_UP_LEVEL) {
    state.enabled = !DesktopShown();
  } else if (id == CMD_SLIDE_SHOW) {
    state.enabled = listing_.Counts().pictures > 0;
    state.text = u"Start &Diashow\tF3";
  } else if (id == CMD_SHOW_FOLDER) {
    // The way back to the script window is "&Script".
    state.radio = true;
    state.checked = true;
    state.enabled = appContext_.script.Size() > 0;
  } else if (!cSelectWin::OnUpdateCommand(id, state)) {
    return true;
  }
  return true;
}

bool cFileWin::HasCommand(int32_t id) const {
  // This set has to match the ids OnCommand handles before it falls to the base class.
  if (FileActionKind(id) != 0 || (id >= CMD_SORT_FIRST && id <= CMD_SORT_LAST)) return true;
  switch (id) {
    case CMD_TEST_MESSAGE:
    case CMD_UP_LEVEL:
    case CMD_OPEN:
    case CMD_OPEN_WITH:
    case CMD_NEW_WINDOW:
    case CMD_DRIVES:
    case CMD_REFRESH:
    case CMD_MASK:
    case CMD_SLIDE_SHOW:
    case CMD_LIST:
    case CMD_DETAILS:
    case CMD_PREVIEW:
    case CMD_SHOW_FOLDER:
    case CMD_UNDO:
    case CMD_REBUILD_THUMBNAILS:
    case CMD_REBUILD_KEEPING_FOLDER:
      return true;
    default:
      return cSelectWin::HasCommand(id);
  }
}
