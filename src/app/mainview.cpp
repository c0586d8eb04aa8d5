/*
 * Builds and wires the main view: a stacked layout holding the framed picture window, the folder
 * window and the script window, plus a frameless full-screen picture window that is a separate
 * top-level window. One cSubWinSwitcher moves between all four. Both picture windows share one
 * cPicViewController, paint context and joystick state, so a switch between them carries the
 * pictures along. Mode changes go through SwitchSubWin or SwitchPictureVariant, which focus the
 * picture window and emit ModeChanged only on a real change. Script and folder operations first
 * leave any picture mode, so the picture windows let go of a listing before it changes.
 */
#include "app/mainview.h"

#include "app/picturedialogs.h"
#include "background/thumbcache.h"
#include "browse/ui/filepickpane.h"
#include "browse/ui/filepickwin.h"
#include "browse/ui/filethumbwin.h"
#include "browse/ui/filetreewin.h"
#include "browse/ui/filewin.h"
#include "browse/ui/iconservice.h"
#include "browse/ui/mountwatcher.h"
#include "context/appcontext.h"
#include "display/busyimage.h"
#include "display/picinfosource.h"
#include "fileops/ui/hexviewdialog.h"
#include "fileops/ui/newwindow.h"
#include "fileops/ui/openwithdialog.h"
#include "info/ui/picinfodialogs.h"
#include "picwin/picwincommands.h"
#include "picwin/picwindow.h"
#include "picwin/timingtrace.h"
#include "platform/location.h"
#include "scripts/scriptfile.h"
#include "scripts/ui/createscript.h"
#include "scripts/ui/scriptwin.h"
#include "shell/configfile.h"
#include "shell/joystickstate.h"
#include "shell/savepicture.h"
#include "shell/shellcommands.h"
#include "shell/ui/printjob.h"
#include "support/filesystem.h"
#include "support/paths.h"

// A picture window as a sub-window: attaches to the pictures when it becomes current and gives
// them up (or hands them to the other picture window) when it goes.
class cMainView::cPictureSubWin : public cSubWin {
 public:
  // fullScreen_ is fixed at construction and decides whether the window is shown inside the
  // stacked layout or as its own top-level window.
  cPictureSubWin(cMainView& view, cPicWindow& window, bool fullScreen)
      : view_(view), window_(window), fullScreen_(fullScreen) {}

  // Coming from the other picture window, the pictures are kept. Coming from the folder or script
  // window, the window attaches afresh to the currently active name server.
  void OnSubWinActivated(int32_t previousMode) override {
    if (IsPictureMode(previousMode))
      window_.AttachKeeping();
    else
      window_.AttachFresh(ActiveNameServer());
  }
  // Passes true only when the new mode is not a picture mode; a switch to the other picture window
  // passes false.
  void OnSubWinDeactivate(int32_t newMode) override { window_.Deactivate(!IsPictureMode(newMode)); }
  // The framed window only becomes the current widget of the view's stack. The full-screen one is
  // sized to the switcher's full-screen area, then raised and activated so it takes the keys.
  void ShowSubWin() override {
    if (!fullScreen_) {
      view_.ShowInView(&window_);
      return;
    }
    const cRect area = view_.Switcher().FullScreenArea();
    window_.setGeometry(area.left, area.top, area.Width(), area.Height());
    window_.show();
    window_.raise();
    window_.activateWindow();
  }
  // The framed window needs no hiding, because the stack shows another widget in its place.
  void HideSubWin() override {
    if (fullScreen_) window_.hide();
  }
  // A pictureMode of -1 means full screen, matching ToggleFullScreen. When it no longer fits this
  // window, the view switches variant and returns early, so this window does not get
  // OptionsChanged.
  void ApplyOptions(int32_t reason) override {
    // A new full-screen setting takes the other picture window.
    const bool wantsFullScreen = view_.context_.settings.pictureOptions.pictureMode == -1;
    if (wantsFullScreen != fullScreen_) {
      view_.SwitchPictureVariant();
      return;
    }
    window_.OptionsChanged(reason);
  }
  bool OnCommand(int32_t id) override {
    // The window's own commands are tried first, so a command it handles never reaches the cases
    // below.
    if (window_.RunCommand(id)) return true;
    if (IsScriptLineCommand(id)) {
      // The line of the picture shown, while the picture window walks the script.
      if (ScriptServerActive()) view_.scriptWin_->MarkCurrentLine(id == PICCMD_DELETE_SCRIPT_LINE);
      return true;
    }
    if (id == PICCMD_INFORMATION) {
      view_.ShowPictureInformation();
      return true;
    }
    if (id == PICCMD_SAVE_PICTURE) {
      // The picture as it is shown (turned, as read); the messages say when there is none.
      const cPicViewController& c = *view_.controller_;
      // With no slot the path is empty, and SavePictureAs gets the shown picture with no file
      // name.
      const std::u16string path = c.Slot() ? c.Slot()->path() : std::u16string();
      window_.RunModal([&] { SavePictureAs(view_.context_, c.ShownDib(), path); });
      return true;
    }
    if (id == PICCMD_PRINT) {
      // Reported as handled even when nothing is printed, so the command goes no further.
      if (!PictureLoaded()) return true;
      // The turned copy when there is one, else the stored one: never the zoomed screen copy.
      const cPicViewController& c = *view_.controller_;
      // PictureLoaded has already checked that Slot() is not null and has a picture.
      const lm::cSharedDib dib = c.RotDib() ? c.RotDib() : c.Slot()->dib();
      window_.RunModal([&] {
        RunPrintDialog(view_.context_, dib, c.CurrentFileName(), &window_,
                       [this](bool busy) { view_.frame_.SetWaitCursor(busy); });
      });
      return true;
    }
    if (IsProgramCommand(id)) {
      // The picture shown goes to the open-with dialog or to the new window.
      const std::u16string file = view_.controller_->CurrentFileName();
      window_.RunModal([&] {
        if (id == PICCMD_OPEN_WITH)
          view_.RunOpenWith(file);
        else
          view_.RunNewWindow(file, id == PICCMD_NEW_FULL_SCREEN_WINDOW);
      });
      return true;
    }
    // Anything left over goes to the picture dialogs. Their option changes come back through
    // ApplyOptions, which may switch to the other picture window.
    return RunPictureDialogCommand(id, window_, view_.context_,
                                   [this](int32_t reason) { ApplyOptions(reason); });
  }
  // Mirrors OnCommand: saving and the picture dialogs are always enabled, while printing, script
  // lines and program commands depend on the current state.
  bool OnUpdateCommand(int32_t id, cCommandState& state) override {
    if (IsScriptLineCommand(id)) {
      state.enabled = ScriptServerActive();
      return true;
    }
    if (id == PICCMD_PRINT) {
      state.enabled = PictureLoaded();
      return true;
    }
    if (id == PICCMD_SAVE_PICTURE) {
      state.enabled = true;
      return true;
    }
    if (IsProgramCommand(id)) {
      state.enabled = !view_.controller_->CurrentFileName().empty();
      return true;
    }
    if (IsPictureDialogCommand(id)) {
      state.enabled = true;
      return true;
    }
    bool enabled = true;
    std::u16string text;
    // False means the window does not know the id either. A menu text is replaced only when the
    // window supplies a non-empty one.
    if (!window_.UpdateCommand(id, enabled, text)) return false;
    state.enabled = enabled;
    if (!text.empty()) state.text = text;
    return true;
  }
  bool HasCommand(int32_t id) const override {
    return window_.HasCommand(id) || IsPictureDialogCommand(id) || IsScriptLineCommand(id) ||
           IsProgramCommand(id) || id == PICCMD_INFORMATION || id == PICCMD_PRINT ||
           id == PICCMD_SAVE_PICTURE;
  }

 private:
  // The picture shown is read completely (printing a half-read one would print blank lines).
  bool PictureLoaded() const {
    const cPicFileSlot* slot = view_.controller_->Slot();
    // Requires all three: a slot, the Loaded state and a picture.
    return slot && slot->state() == Loaded && slot->dib();
  }
  static bool IsProgramCommand(int32_t id) {
    return id == PICCMD_OPEN_WITH || id == PICCMD_NEW_WINDOW || id == PICCMD_NEW_FULL_SCREEN_WINDOW;
  }
  static bool IsScriptLineCommand(int32_t id) {
    return id == PICCMD_DELETE_SCRIPT_LINE || id == PICCMD_RESTORE_SCRIPT_LINE;
  }
  bool ScriptServerActive() const {
    // True only when the script window's name server is the one currently feeding pictures.
    return ActiveNameServer() && ActiveNameServer() == &view_.scriptWin_->NameServer();
  }

  cMainView& view_;
  cPicWindow& window_;
  bool fullScreen_;
};

cMainView::cMainView(cAppContext& context, cFramePort& frame, QWidget* parent)
    : QWidget(parent),
      context_(context),
      frame_(frame),
      budget_(context.settings.globalOptions.memoryLimitMb),
      controller_(std::make_unique<cPicViewController>(
          context.settings.pictureOptions, context.settings.globalOptions, budget_, paintContext_)),
      stack_(new QStackedLayout(this)) {
  // The busy image is set on the shared paint context before either picture window is made.
  const cBusyImage busy = MakeBusyImage();
  paintContext_.SetBusyImage(busy.image, busy.mask);
  cOptions& picture = context.settings.pictureOptions;
  cOptions& global = context.settings.globalOptions;
  // The framed window is created without a parent and is taken into the stack by addWidget below.
  // The full-screen one is owned by full_ and is made a frameless top-level window.
  framed_ = new cPicWindow(*controller_, paintContext_, picture, global, false);
  full_ = std::make_unique<cPicWindow>(*controller_, paintContext_, picture, global, true);
  full_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  framed_->SetFileOps(&context);
  full_->SetFileOps(&context);
  joystickDriver_ = MakeSystemJoystickDriver();
  joystick_ = std::make_unique<cJoystickState>(*joystickDriver_);
  joystick_->InitJoysticks();
  framed_->SetJoystick(joystick_.get());
  full_->SetJoystick(joystick_.get());
  // Closing the full-screen window closes the top-level window that holds this view.
  connect(full_.get(), &cPicWindow::CloseRequested, this, [this] {
    if (window()) window()->close();
  });
  MakeFolderWindow();
  MakeScriptWindow();
  stack_->addWidget(framed_);
  stack_->addWidget(fileWin_);
  stack_->addWidget(scriptWin_);

  framedSubWin_ = std::make_unique<cPictureSubWin>(*this, *framed_, false);
  fullSubWin_ = std::make_unique<cPictureSubWin>(*this, *full_, true);
  // The switcher gets every sub-window in this order, and the two picture sub-windows wrap the
  // same controller.
  switcher_ = std::make_unique<cSubWinSwitcher>(
      context.settings, frame_,
      cSubWins{fileWin_, scriptWin_, framedSubWin_.get(), fullSubWin_.get()});

  infoDialogs_ = std::make_unique<cPicInfoDialogs>(context);
  // An open information dialog follows the picture shown, its zoom and window.
  connect(this, &cMainView::PictureChanged, this, [this] {
    // Runs only while a modeless dialog is open and a picture mode is current. newPicture tells
    // the dialog whether the file changed or only its zoom or window did.
    if (!infoDialogs_->Modeless() || !CurrentPictureWindow()) return;
    const cPicInfoSource source = InfoSource();
    const std::u16string shown = controller_->CurrentFileName();
    const bool newPicture = shown != infoPicture_;
    infoPicture_ = shown;
    infoDialogs_->RefreshInfoDialog(newPicture, source);
  });
  // Both picture windows are wired the same way, so either one can drive mode changes and the
  // popup menu.
  for (cPicWindow* window : {framed_, full_.get()}) {
    connect(window, &cPicWindow::PictureChanged, this, &cMainView::PictureChanged);
    connect(window, &cPicWindow::LeaveRequested, this,
            [this] { SwitchSubWin(switcher_->LastSelectionMode()); });
    connect(window, &cPicWindow::SwitchRequested, this,
            [this] { SwitchSubWin(SUBWIN_PICTURE_REQUEST, switcher_->ModeArgument()); });
    connect(window, &cPicWindow::FullScreenToggleRequested, this, &cMainView::ToggleFullScreen);
    connect(window, &cPicWindow::PopupMenuRequested, this, &cMainView::PopupMenuRequested);
  }
}

cMainView::~cMainView() {
  // The information dialog is closed before the picture windows are deactivated.
  infoDialogs_->CloseInfoDialog();
  // The readers stop before the listing their name server walks goes.
  framed_->Deactivate(true);
  full_->Deactivate(true);
}

// Must run before MakeScriptWindow, because that uses *icons_, which is created here.
void cMainView::MakeFolderWindow() {
  icons_ = std::make_unique<cIconService>(context_.settings.globalOptions.fileIconSize);
  fileWin_ = new cFileWin(context_, frame_, volumes_,
                          [this](int32_t mode) { SwitchSubWin(mode, switcher_->ModeArgument()); });
  tree_ = new cFileTreeWin(*fileWin_, context_.settings.globalOptions, volumes_);
  pick_ =
      new cFilePickWin(fileWin_->Listing(), context_.settings.globalOptions, *icons_, *fileWin_);
  installedMessages_ = std::make_unique<cInstalledMessages>(context_.services);
  auto* grid = new cFileThumbWin(context_.settings.globalOptions, *installedMessages_,
                                 DefaultThumbCacheFolder());
  pick_->SetThumbWin(grid);
  connect(grid, &cFileThumbWin::openRequested, this, [this] { fileWin_->OpenSelected(); });
  connect(grid, &cFileThumbWin::parentRequested, this, [this] { fileWin_->GoUp(); });
  connect(grid, &cFileThumbWin::filePaneActivated, this, [this] { fileWin_->FilePaneFocused(); });
  connect(grid, &cFileThumbWin::buildingChanged, this, &cMainView::ThumbnailsBuilding);
  pickPane_ = std::make_unique<cFilePickPane>(*pick_);
  pickPane_->SetRebuild([grid] { grid->RebuildThumbnails(); });
  fileWin_->InstallPanes(tree_, pickPane_.get());
  fileWin_->SetShowHook([this] { ShowInView(fileWin_); });
  // The tree watches the system's mount list through this watcher.
  mounts_ = new cMountWatcher(QStringLiteral("/proc/self/mounts"), this);
  tree_->WatchMounts(*mounts_);
  connect(fileWin_, &cFileWin::CaptionChanged, this, &cMainView::PictureChanged);
  cFileWinLinks links;
  links.openScript = [this](const std::u16string& path) { OpenScriptFile(path); };
  links.openWith = [this](const std::u16string& path) {
    // When the open-with dialog returns 1, the file is opened as a script.
    if (RunOpenWith(path) == 1) OpenScriptFile(path);
  };
  links.newWindow = [this](const std::u16string& path) { RunNewWindow(path, false); };
  fileWin_->SetLinks(std::move(links));
}

void cMainView::MakeScriptWindow() {
  cScriptWinHooks hooks;
  hooks.switchSubWin = [this](int32_t mode) { SwitchSubWin(mode, switcher_->ModeArgument()); };
  hooks.openFolder = [this](const std::u16string& folder) { OpenFolder(folder); };
  hooks.folderWindowFolder = [this] { return FolderWindowFolder(); };
  hooks.openWith = [this](const std::u16string& path) { RunOpenWith(path); };
  hooks.newWindow = [this](const std::u16string& path) { RunNewWindow(path, false); };
  scriptWin_ = new cScriptWin(context_, *icons_, std::move(hooks));
  // Showing the script window only makes it the stack's current widget, in the same way as the
  // folder window.
  scriptWin_->SetShowHook([this] { ShowInView(scriptWin_); });
  connect(scriptWin_, &cScriptWin::CaptionChanged, this, &cMainView::PictureChanged);
}

std::u16string cMainView::FolderWindowFolder() const {
  return fileWin_->Listing().FolderPath();
}

cPicInfoSource cMainView::InfoSource() const {
  cPicInfoSource source(*controller_);
  source.SetConfigPath(ConfigFilePath(context_.settings));
  return source;
}

void cMainView::RunModal(const std::function<void()>& action) {
  // With no picture window current, the action simply runs directly.
  if (cPicWindow* window = CurrentPictureWindow())
    window->RunModal(action);
  else
    action();
}

void cMainView::ShowPictureInformation() {
  cPicWindow* window = CurrentPictureWindow();
  if (!window) return;
  const cPicInfoSource source = InfoSource();
  // Recording the file here means the next PictureChanged for the same file is not treated as a
  // new picture.
  infoPicture_ = controller_->CurrentFileName();
  // The full-screen window opens the dialog inside its RunModal with true; the framed window opens
  // it directly with false.
  if (window == full_.get())
    window->RunModal([&] { infoDialogs_->OpenInfoDialog(window, true, source); });
  else
    infoDialogs_->OpenInfoDialog(window, false, source);
}

int cMainView::RunOpenWith(const std::u16string& path) {
  // Returns the dialog's result. The hex view is reached through the hook passed here.
  return ::OpenWith(this, context_, path, [this](std::u16string_view file) {
    ShowHexView(context_.services, this, file);
  });
}

void cMainView::RunNewWindow(const std::u16string& path, bool fullScreen) {
  StartNewWindow(this, context_, path, fullScreen);
}

bool cMainView::CanCreateScript() const {
  return !FolderWindowFolder().empty();
}

bool cMainView::OpenScriptFile(const std::u16string& path) {
  // Stops without changes if the user keeps the current script.
  if (!scriptWin_->ConfirmDiscard()) return false;
  // Whatever shows pictures of the old script lets go of them first.
  if (IsPictureMode(switcher_->Mode())) SwitchSubWin(switcher_->LastSelectionMode());
  const int result = OpenScriptPath(context_, context_.script, path);
  // A load that hit the line limit still counts as loaded; any other failure returns false before
  // the script window is told.
  if (result != SCRIPT_LOAD_OK && result != SCRIPT_LOAD_LINE_LIMIT) return false;
  scriptWin_->ScriptLoaded(SCRIPT_ORIGIN_FILE);
  SwitchSubWin(SUBWIN_SCRIPT);
  return true;
}

void cMainView::OpenScriptWithDialog() {
  if (!scriptWin_->ConfirmDiscard()) return;
  if (!::OpenScriptWithDialog(context_, context_.script, FolderWindowFolder())) return;
  scriptWin_->ScriptLoaded(SCRIPT_ORIGIN_FILE);
  SwitchSubWin(SUBWIN_SCRIPT);
}

void cMainView::CreateScript(bool withSubfolders) {
  cScriptCreateOptions used;
  // The dialog's flag is the negation of withSubfolders. On cancel or failure the script window is
  // left as it was.
  if (!::CreateScript(context_, this, context_.script, FolderWindowFolder(), !withSubfolders,
                      &used))
    return;
  scriptWin_->ScriptLoaded(SCRIPT_ORIGIN_CREATED, &used);
  SwitchSubWin(SUBWIN_SCRIPT);
}

void cMainView::CloseScript() {
  if (!scriptWin_->ConfirmDiscard()) return;
  // Only a picture mode fed by the script is left, through the script window. A picture from the
  // folder stays until the switch to the folder below.
  if (IsPictureMode(switcher_->Mode()) && ActiveNameServer() == &scriptWin_->NameServer())
    SwitchSubWin(SUBWIN_SCRIPT);
  scriptWin_->CloseScript();
  SwitchSubWin(SUBWIN_FOLDER);
}

void cMainView::OpenFolder(const std::u16string& path) {
  fileWin_->OpenFolderLater(path);
  // Already in folder mode, the folder window is told it was activated again so it takes up the
  // queued folder; otherwise the switch activates it.
  if (switcher_->Mode() == SUBWIN_FOLDER)
    fileWin_->OnSubWinActivated(SUBWIN_FOLDER);
  else
    SwitchSubWin(SUBWIN_FOLDER);
}

void cMainView::ShowInView(QWidget* widget) {
  stack_->setCurrentWidget(widget);
}

cPicWindow* cMainView::CurrentPictureWindow() const {
  // Only the two picture modes have a picture window; every other mode gives null.
  switch (switcher_->Mode()) {
    case SUBWIN_FRAMED_PICTURE:
      return framed_;
    case SUBWIN_FULL_SCREEN_PICTURE:
      return full_.get();
    default:
      return nullptr;
  }
}

void cMainView::SwitchSubWin(int32_t mode, int32_t argument) {
  const int32_t before = switcher_->Mode();
  switcher_->SwitchSubWin(mode, argument);
  if (cPicWindow* window = CurrentPictureWindow()) window->setFocus();
  if (switcher_->Mode() != before) {
    TraceTiming("mode", QString::number(switcher_->Mode()));
    emit ModeChanged(switcher_->Mode());
  }
  // Emitted on every call, even when the mode stayed the same, so captions and the information
  // dialog always refresh.
  emit PictureChanged();
}

void cMainView::ToggleFullScreen() {
  cOptions& global = context_.settings.globalOptions;
  // Flips both option sets between 0 and -1: from 0 the value becomes -1 and full screen is shown.
  // Outside a picture mode only the settings change.
  const int32_t mode = global.pictureMode == -1 ? 0 : -1;
  global.pictureMode = mode;
  context_.settings.pictureOptions.pictureMode = mode;
  SwitchPictureVariant();
}

void cMainView::SwitchPictureVariant() {
  // Outside a picture mode nothing switches; the setting takes effect on the next picture mode.
  if (!IsPictureMode(switcher_->Mode())) return;
  // The controller waits for the picture being loaded; the switch takes the pictures along.
  const int32_t before = switcher_->Mode();
  switcher_->ToggleFullScreen();
  if (cPicWindow* window = CurrentPictureWindow()) window->setFocus();
  if (switcher_->Mode() != before) {
    TraceTiming("mode", QString::number(switcher_->Mode()));
    emit ModeChanged(switcher_->Mode());
  }
}

bool cMainView::Open(const QString& path) {
  // "@" and a script: the script window, its first picture at once when openFileMode says so.
  if (path.startsWith(QLatin1Char('@'))) {
    // Takes at most 260 characters after the '@' and makes them a full path.
    std::u16string script = path.mid(1).left(260).toStdU16String();
    lm::MakeFullPath(script);
    if (!OpenScriptFile(script)) {
      // A script that fails to load falls back to the folder window, and Open returns false.
      SwitchSubWin(SUBWIN_FOLDER);
      return false;
    }
    // An openFileMode of 1 opens the script's first picture at once.
    if (context_.settings.globalOptions.openFileMode == 1) scriptWin_->OnCommand(CMD_OPEN_FILE);
    emit PictureChanged();
    return true;
  }
  std::u16string target = path.toStdU16String();
  lm::MakeFullPath(target);
  // What is not there the folder window resolves all the same: the nearest folder that is.
  const bool exists = lm::FolderExists(target) || lm::FileExists(target);
  // Whatever shows pictures lets go of them before the listing changes.
  if (IsPictureMode(switcher_->Mode())) SwitchSubWin(switcher_->LastSelectionMode());
  // The start request is kept in a member and is read again below, after the folder window has
  // used it.
  startRequest_ = MakeStartRequest(target, context_.settings.globalOptions);
  fileWin_->StartOver(&startRequest_);
  if (switcher_->Mode() == SUBWIN_FOLDER)
    fileWin_->OnSubWinActivated(SUBWIN_FOLDER);
  else
    SwitchSubWin(SUBWIN_FOLDER);
  // A file, or a folder whose first picture is to be shown, opens in the picture window.
  if (startRequest_.openPictureAtStart) {
    // The flag is cleared before opening, so the first picture opens only once for this request.
    startRequest_.openPictureAtStart = false;
    fileWin_->OpenSelected();
  }
  emit PictureChanged();
  return exists;
}
