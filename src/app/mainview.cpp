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
#include "picwin/picwindow.h"
#include "picwin/timingtrace.h"
#include "platform/location.h"
#include "support/filesystem.h"
#include "support/paths.h"

// A picture window as a sub-window: attaches to the pictures when it becomes current and gives
// them up (or hands them to the other picture window) when it goes.
class cMainView::cPictureSubWin : public cSubWin {
 public:
  cPictureSubWin(cMainView& view, cPicWindow& window, bool fullScreen)
      : view_(view), window_(window), fullScreen_(fullScreen) {}

  void OnSubWinActivated(int32_t previousMode) override {
    if (IsPictureMode(previousMode))
      window_.AttachKeeping();
    else
      window_.AttachFresh(ActiveNameServer());
  }
  void OnSubWinDeactivate(int32_t newMode) override {
    window_.Deactivate(!IsPictureMode(newMode));
  }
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
  void HideSubWin() override {
    if (fullScreen_) window_.hide();
  }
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
    if (window_.RunCommand(id)) return true;
    return RunPictureDialogCommand(id, window_, view_.context_,
                                   [this](int32_t reason) { ApplyOptions(reason); });
  }
  bool OnUpdateCommand(int32_t id, cCommandState& state) override {
    if (IsPictureDialogCommand(id)) {
      state.enabled = true;
      return true;
    }
    bool enabled = true;
    std::u16string text;
    if (!window_.UpdateCommand(id, enabled, text)) return false;
    state.enabled = enabled;
    if (!text.empty()) state.text = text;
    return true;
  }
  bool HasCommand(int32_t id) const override {
    return window_.HasCommand(id) || IsPictureDialogCommand(id);
  }

 private:
  cMainView& view_;
  cPicWindow& window_;
  bool fullScreen_;
};

// The folder or script window's place until the window itself is there.
class cMainView::cPlaceholderSubWin : public cSubWin {
 public:
  cPlaceholderSubWin(cMainView& view, QLabel& label) : view_(view), label_(label) {}
  void ShowSubWin() override { view_.ShowInView(&label_); }
  void HideSubWin() override {}
  bool OnCommand(int32_t) override { return false; }
  bool OnUpdateCommand(int32_t, cCommandState&) override { return false; }
  bool HasCommand(int32_t) const override { return false; }

 private:
  cMainView& view_;
  QLabel& label_;
};

cMainView::cMainView(cAppContext& context, cFramePort& frame, QWidget* parent)
    : QWidget(parent),
      context_(context),
      frame_(frame),
      budget_(context.settings.globalOptions.memoryLimitMb),
      controller_(std::make_unique<cPicViewController>(context.settings.pictureOptions,
                                                       context.settings.globalOptions, budget_,
                                                       paintContext_)),
      stack_(new QStackedLayout(this)) {
  const cBusyImage busy = MakeBusyImage();
  paintContext_.SetBusyImage(busy.image, busy.mask);
  cOptions& picture = context.settings.pictureOptions;
  cOptions& global = context.settings.globalOptions;
  framed_ = new cPicWindow(*controller_, paintContext_, picture, global, false);
  full_ = std::make_unique<cPicWindow>(*controller_, paintContext_, picture, global, true);
  full_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  framed_->SetFileOps(&context);
  full_->SetFileOps(&context);
  connect(full_.get(), &cPicWindow::CloseRequested, this, [this] {
    if (window()) window()->close();
  });
  scriptPlaceholder_ = new QLabel(QStringLiteral("Scriptfenster"));
  scriptPlaceholder_->setAlignment(Qt::AlignCenter);
  MakeFolderWindow();
  stack_->addWidget(framed_);
  stack_->addWidget(fileWin_);
  stack_->addWidget(scriptPlaceholder_);

  framedSubWin_ = std::make_unique<cPictureSubWin>(*this, *framed_, false);
  fullSubWin_ = std::make_unique<cPictureSubWin>(*this, *full_, true);
  scriptSubWin_ = std::make_unique<cPlaceholderSubWin>(*this, *scriptPlaceholder_);
  switcher_ = std::make_unique<cSubWinSwitcher>(
      context.settings, frame_,
      cSubWins{fileWin_, scriptSubWin_.get(), framedSubWin_.get(), fullSubWin_.get()});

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
  // The readers stop before the listing their name server walks goes.
  framed_->Deactivate(true);
  full_->Deactivate(true);
}

void cMainView::MakeFolderWindow() {
  icons_ = std::make_unique<cIconService>(context_.settings.globalOptions.fileIconSize);
  fileWin_ = new cFileWin(context_, frame_, volumes_,
                          [this](int32_t mode) { SwitchSubWin(mode, switcher_->ModeArgument()); });
  tree_ = new cFileTreeWin(*fileWin_, context_.settings.globalOptions, volumes_);
  pick_ = new cFilePickWin(fileWin_->Listing(), context_.settings.globalOptions, *icons_, *fileWin_);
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
  mounts_ = new cMountWatcher(QStringLiteral("/proc/self/mounts"), this);
  tree_->WatchMounts(*mounts_);
  connect(fileWin_, &cFileWin::CaptionChanged, this, &cMainView::PictureChanged);
}

void cMainView::ShowInView(QWidget* widget) {
  stack_->setCurrentWidget(widget);
}

cPicWindow* cMainView::CurrentPictureWindow() const {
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
  emit PictureChanged();
}

void cMainView::ToggleFullScreen() {
  cOptions& global = context_.settings.globalOptions;
  const int32_t mode = global.pictureMode == -1 ? 0 : -1;
  global.pictureMode = mode;
  context_.settings.pictureOptions.pictureMode = mode;
  SwitchPictureVariant();
}

void cMainView::SwitchPictureVariant() {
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
  std::u16string target = path.toStdU16String();
  lm::MakeFullPath(target);
  // What is not there the folder window resolves all the same: the nearest folder that is.
  const bool exists = lm::FolderExists(target) || lm::FileExists(target);
  // Whatever shows pictures lets go of them before the listing changes.
  if (IsPictureMode(switcher_->Mode())) SwitchSubWin(switcher_->LastSelectionMode());
  startRequest_ = MakeStartRequest(target, context_.settings.globalOptions);
  fileWin_->StartOver(&startRequest_);
  if (switcher_->Mode() == SUBWIN_FOLDER)
    fileWin_->OnSubWinActivated(SUBWIN_FOLDER);
  else
    SwitchSubWin(SUBWIN_FOLDER);
  // A file, or a folder whose first picture is to be shown, opens in the picture window.
  if (startRequest_.openPictureAtStart) {
    startRequest_.openPictureAtStart = false;
    fileWin_->OpenSelected();
  }
  emit PictureChanged();
  return exists;
}
