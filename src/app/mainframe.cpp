/*
 * Builds the main window around the main view. Menu entries, tool-bar buttons and accelerators
 * become QActions, one per command id. Each action routes its command through a cCommandRouter,
 * which is built from the view's current sub-window and the view, frame and app command targets.
 * After each command, whenever the view reports a changed picture or mode, and before a menu
 * shows, UpdateActions asks the router for every action's enabled, checked and text state, and
 * UpdateTexts refreshes the caption, status pane and zoom field. The geometry comes from the
 * settings at construction and is written back into them on close.
 */
#include "app/mainframe.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include "app/helpcommands.h"
#include "app/mainmenu.h"
#include "app/mainview.h"
#include "app/settingscommands.h"
#include "app/toolbaricons.h"
#include "browse/ui/filewin.h"
#include "context/appcontext.h"
#include "display/picinfosource.h"
#include "fileops/ui/markfiledialog.h"
#include "info/infoline.h"
#include "picwin/picwindow.h"
#include "picwin/timingtrace.h"
#include "scripts/ui/scriptwin.h"
#include "shell/framecommands.h"
#include "shell/mainviewcommands.h"
#include "shell/options.h"
#include "shell/selectwin.h"
#include "shell/shellcommands.h"
#include "shell/windowplacement.h"
#include "support/nativepath.h"

namespace {

// The caption holds at most this much of the path.
constexpr size_t kMaxCaptionText = 259;

// Turns Qt's width and height into right and bottom edges: x 10 and width 100 give left 10 and
// right 110.
cRect RectOf(const QRect& r) {
  return cRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

}  // namespace

// What the frame does itself: "&Beenden" closes it, as its close box does; the settings dialogs
// and the about box.
class cMainFrame::cAppCommands : public cCommandTarget {
 public:
  explicit cAppCommands(cMainFrame& frame) : frame_(frame) {}
  // Help ids are tried before settings ids, and exit is tried last. A settings dialog may change
  // what menus and the status line show, so texts and actions are refreshed after it.
  bool OnCommand(int id) override {
    if (IsHelpCommand(id)) return RunHelpCommand(id, frame_.context_, *frame_.view_);
    if (IsSettingsCommand(id)) {
      RunSettingsCommand(id, frame_.context_, *frame_.view_);
      frame_.UpdateTexts();
      frame_.UpdateActions();
      return true;
    }
    if (id != CMD_EXIT) return false;
    // Exit goes through close(), so closeEvent can still keep the program running when the script
    // is not discarded.
    frame_.close();
    return true;
  }
  // Must name the same ids OnCommand handles; through IsHelpCommand the home page counts only when
  // an address is set.
  bool HasCommand(int id) const override {
    return id == CMD_EXIT || IsSettingsCommand(id) || IsHelpCommand(id);
  }

 private:
  cMainFrame& frame_;
};

static QString Q(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

// Qt's form of a menu text: "&" stays the mnemonic, the accelerator part after "\t" is shown
// as Qt shows shortcuts.
static QString MenuText(const std::u16string& text) {
  return Q(text);
}

cMainFrame::cMainFrame(cAppContext& context, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      view_(new cMainView(context, *this)),
      statusState_(context.settings) {
  setCentralWidget(view_);
  setWindowTitle(QStringLiteral("LUMORA"));
  // Created before frameCommands_, which keeps a reference to it. Its callback inserts or removes
  // the menu that BuildMenus creates.
  undocumented_ = std::make_unique<cUndocumentedMode>(
      context.settings, [this](bool inserted) { SetUndocumentedMenu(inserted); });
  // The hooks capture this and reach view_ only when they run, so they always see the view's
  // current script and folder windows.
  cMainViewHooks viewHooks;
  viewHooks.scriptLoaded = [this] { return view_->ScriptWindow()->HasScript(); };
  viewHooks.showMarkFileDialog = [this] {
    ShowMarkFileDialog(context_, this, view_->FolderWindowFolder());
    UpdateActions();
  };
  viewHooks.openScript = [this] { view_->OpenScriptWithDialog(); };
  viewHooks.closeScript = [this] { view_->CloseScript(); };
  viewHooks.createScript = [this](bool withSubfolders) { view_->CreateScript(withSubfolders); };
  viewHooks.canCreateScript = [this] { return view_->CanCreateScript(); };
  viewCommands_ = std::make_unique<cMainViewCommands>(context.settings, view_->Switcher(),
                                                      std::move(viewHooks));
  frameCommands_ = std::make_unique<cFrameCommands>(context, *this, *undocumented_, statusState_,
                                                    [] { return false; });
  appCommands_ = std::make_unique<cAppCommands>(*this);
  // The current sub-window is asked for on every routing, so commands follow mode changes without
  // the router being rebuilt.
  router_ = std::make_unique<cCommandRouter>([this] { return view_->CurrentSubWin(); },
                                             viewCommands_.get(), frameCommands_.get(),
                                             appCommands_.get());
  // The tool bar and the accelerators reuse the actions the menus created, because MakeAction
  // keeps one action per command. BuildStatusBar must run before statusPane_ is used below.
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  statusPane_->setText(QStringLiteral("Initialisierung"));
  connect(view_, &cMainView::PictureChanged, this, [this] {
    UpdateTexts();
    UpdateActions();
  });
  connect(view_, &cMainView::ModeChanged, this, &cMainFrame::UpdateActions);
  connect(view_, &cMainView::PopupMenuRequested, this, &cMainFrame::ShowPopupMenu);
  connect(view_, &cMainView::ThumbnailsBuilding, this, [this](bool building) {
    thumbnailsBuilding_ = building;
    thumbnailPane_->setEnabled(building);
  });
  RefreshDisplayInfo();
  ApplyGeometry();
}

// Uses a depth of 24 when there is no primary screen.
void cMainFrame::RefreshDisplayInfo() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const std::vector<cMonitor> monitors = Monitors();
  displayInfo_ = MakeDisplayInfo(monitors, primary ? primary->depth() : 24, MeasureMemoryStatus());
}

void cMainFrame::SetWaitCursor(bool on) {
  // Repeated calls with the same value do nothing, so each setOverrideCursor is matched by exactly
  // one restoreOverrideCursor.
  if (on == waitCursor_) return;
  waitCursor_ = on;
  if (on)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

void cMainFrame::changeEvent(QEvent* event) {
  // While the full-screen window is shown the frame is neither minimised nor restored.
  if (event->type() == QEvent::WindowStateChange && view_ &&
      view_->Mode() == SUBWIN_FULL_SCREEN_PICTURE) {
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const Qt::WindowStates now = windowState();
    // The XOR keeps the bits that changed. When the minimised bit is among them, the old state is
    // put back and Qt's own handling is skipped.
    if ((now ^ before) & Qt::WindowMinimized) {
      setWindowState(before);
      return;
    }
  }
  QMainWindow::changeEvent(event);
}

void cMainFrame::ApplyGeometry() {
  // The geometry of the command line or the saved placement; what is unset the platform
  // chooses (three quarters of the screen here).
  const std::vector<cMonitor> monitors = Monitors();
  // The saved placement is applied only when at least one screen is known.
  if (!monitors.empty())
    ApplySavedPlacement(context_.settings.globalOptions, context_.settings.windowState,
                        ScreenAreasOf(monitors).boundingArea);
  const cWindowGeometry& g = context_.settings.globalOptions.mainWindowGeometry;
  // The size is 800 by 600 without a screen, otherwise three quarters of the available area (1920
  // by 1080 gives 1440 by 810). Each coordinate that is set replaces its part.
  QSize size(800, 600);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = screen->availableGeometry().size() * 3 / 4;
  if (g.width != GEOMETRY_UNSET) size.setWidth(g.width);
  if (g.height != GEOMETRY_UNSET) size.setHeight(g.height);
  resize(size);
  // A position moves the window even if only one coordinate is set; the other keeps the current
  // x() or y().
  if (g.x != GEOMETRY_UNSET || g.y != GEOMETRY_UNSET)
    move(g.x != GEOMETRY_UNSET ? g.x : x(), g.y != GEOMETRY_UNSET ? g.y : y());
  if (g.flags & GEOMETRY_MAXIMIZED) setWindowState(windowState() | Qt::WindowMaximized);
}

cMainFrame::~cMainFrame() = default;

// The first call for a command fixes its text. Later calls for the same id, from the tool bar or
// the accelerators, return the same action with their text ignored. For "&Open\tCtrl+O" the label
// is "&Open", the keys are "Ctrl+O" and the icon text is "Open".
QAction* cMainFrame::MakeAction(int32_t command, const QString& text) {
  auto found = actions_.find(command);
  if (found != actions_.end()) return found->second;
  // The accelerator text after "\t" is the menu's; the picture window takes its keys itself.
  const QString label = text.section(QLatin1Char('\t'), 0, 0);
  const QString keys = text.section(QLatin1Char('\t'), 1);
  auto* action =
      new QAction(label + (keys.isEmpty() ? QString() : QStringLiteral("\t") + keys), this);
  action->setData(command);
  // The tool bar shows the plain name.
  QString plain = label;
  plain.remove(QLatin1Char('&'));
  action->setIconText(plain);
  // Every trigger, from a menu, a button or a key, goes through RunCommand.
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  actions_[command] = action;
  return action;
}

// An entry with a submenu becomes a nested menu filled recursively; command 0 marks a separator.
void cMainFrame::AddEntries(QMenu* menu, const std::vector<cMenuEntry>& entries) {
  for (const cMenuEntry& entry : entries) {
    if (!entry.submenu.empty()) {
      AddEntries(menu->addMenu(Q(entry.text)), entry.submenu);
    } else if (entry.command == 0) {
      menu->addSeparator();
    } else {
      menu->addAction(MakeAction(entry.command, MenuText(entry.text)));
    }
  }
}

void cMainFrame::BuildMenus() {
  for (const cMenuPopup& popup : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(Q(popup.title));
    AddEntries(menu, popup.entries);
    connect(menu, &QMenu::aboutToShow, this, &cMainFrame::UpdateActions);
  }
  // The last top-level menu; SetUndocumentedMenu inserts the extra menu in front of it.
  helpMenuAction_ = menuBar()->actions().isEmpty() ? nullptr : menuBar()->actions().back();
  undocumentedMenu_ = new QMenu(Q(UndocumentedMenu().title), this);
  AddEntries(undocumentedMenu_, UndocumentedMenu().entries);
  connect(undocumentedMenu_, &QMenu::aboutToShow, this, &cMainFrame::UpdateActions);
  InstallAccelerators();
  // With undocumentedMode 1 the extra menu is shown from the start; otherwise only the callback of
  // cUndocumentedMode inserts it.
  if (context_.settings.globalOptions.undocumentedMode == 1) SetUndocumentedMenu(true);
}

void cMainFrame::InstallAccelerators() {
  // The keys work in every window of the program (the full-screen window is one of its own)
  // but not past a modal dialog; a command nobody has now leaves its action disabled, and the
  // key goes on to the window with the focus.
  for (const cAccelerator& accelerator : Accelerators()) {
    // When the menus already made an action for this command, the shortcut is set on that same
    // action.
    QAction* action = MakeAction(accelerator.command, Q(CommandText(accelerator.command)));
    action->setShortcut(
        QKeySequence::fromString(QString::fromUtf16(accelerator.keys), QKeySequence::PortableText));
    action->setShortcutContext(Qt::ApplicationShortcut);
    // Lets eventFilter see the Shortcut event the action receives.
    action->installEventFilter(this);
    // An application-wide shortcut needs its action added to a widget, so it works even when no
    // visible menu holds the action.
    addAction(action);
  }
}

bool cMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // An accelerator's key, traced before its command runs.
  if (event->type() == QEvent::Shortcut)
    TraceTiming("key", static_cast<QShortcutEvent*>(event)->key().toString());
  // The base result is returned, so the shortcut is still delivered after tracing.
  return QMainWindow::eventFilter(watched, event);
}

// The menu is local and exec blocks until it closes. UpdateActions runs first because this menu
// has no aboutToShow connection. A 200 by 100 menu over a centre at (500, 400) opens at (400,
// 350).
void cMainFrame::ShowPopupMenu(QWidget* over) {
  QMenu menu(over);
  AddEntries(&menu, PopupMenu());
  UpdateActions();
  const QSize size = menu.sizeHint();
  const QPoint centre = over->mapToGlobal(over->rect().center());
  menu.exec(centre - QPoint(size.width() / 2, size.height() / 2));
}

void cMainFrame::SetUndocumentedMenu(bool inserted) {
  if (inserted)
    menuBar()->insertMenu(helpMenuAction_, undocumentedMenu_);
  else
    menuBar()->removeAction(undocumentedMenu_->menuAction());
}

// The text field becomes the zoom label between two separators, wide enough for "1600%" plus 12
// pixels. Every other item is a command whose action is shared with the menus.
void cMainFrame::BuildToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("Symbolleiste"));
  bar->setObjectName(QStringLiteral("toolbar"));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->setIconSize(QSize(20, 20));
  for (int32_t item : ToolBarLayout()) {
    if (item == TOOLBAR_SEPARATOR) {
      bar->addSeparator();
    } else if (item == TOOLBAR_TEXT_FIELD) {
      bar->addSeparator();
      zoomField_ = new QLabel(QStringLiteral("100%"));
      zoomField_->setAlignment(Qt::AlignCenter);
      zoomField_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      zoomField_->setMinimumWidth(
          zoomField_->fontMetrics().horizontalAdvance(QStringLiteral("1600%")) + 12);
      bar->addWidget(zoomField_);
      bar->addSeparator();
    } else {
      QAction* action = MakeAction(item, Q(CommandText(item)));
      action->setIcon(ToolBarIcon(item));
      bar->addAction(action);
    }
  }
}

// The status pane stretches over the free width. The two permanent panes on the right signal their
// state only by being enabled or disabled.
void cMainFrame::BuildStatusBar() {
  // Pane 0 draws itself in the colours of a button face, its text inset a little.
  statusPane_ = new QLabel;
  statusPane_->setAutoFillBackground(true);
  QPalette colours = statusPane_->palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::ButtonText));
  statusPane_->setPalette(colours);
  statusPane_->setContentsMargins(3, 0, 2, 0);
  quickActionPane_ = new QLabel(QStringLiteral("QA"));
  thumbnailPane_ = new QLabel(QStringLiteral("VS"));
  statusBar()->addWidget(statusPane_, 1);
  statusBar()->addPermanentWidget(quickActionPane_);
  statusBar()->addPermanentWidget(thumbnailPane_);
}

// Null for a command that has no action.
QAction* cMainFrame::Action(int32_t command) const {
  const auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

// A command may change any state, so all actions and texts are refreshed after it.
void cMainFrame::RunCommand(int32_t command) {
  router_->Route(command);
  UpdateActions();
  UpdateTexts();
}

void cMainFrame::UpdateActions() {
  for (const auto& [command, action] : actions_) {
    cCommandState state;
    const eCommandStage stage = router_->RouteUpdate(command, state);
    // An action is disabled when no stage claims the command or the claimed stage reports it
    // disabled. It is checkable when it is checked or belongs to a radio group, and its text
    // changes only when the state supplies one.
    action->setEnabled(stage != eCommandStage::kNone && state.enabled);
    action->setCheckable(state.checked || state.radio);
    action->setChecked(state.checked);
    if (state.text) {
      const QString text = Q(*state.text);
      action->setText(text);
    }
  }
  quickActionPane_->setEnabled(statusState_.QuickActionIndicator());
  thumbnailPane_->setEnabled(thumbnailsBuilding_);
}

void cMainFrame::closeEvent(QCloseEvent* event) {
  // A changed script is saved or given up first; "Abbrechen" keeps the program running.
  if (!view_->ScriptWindow()->ConfirmDiscard()) {
    event->ignore();
    return;
  }
  // The placement is kept for the settings file: the normal rectangle and whether maximized.
  cWindowPlacement& placement = context_.settings.windowState.capturedPlacement;
  // When maximised, the normal geometry holds the size to restore; geometry() is used only when it
  // is invalid.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  placement.valid = true;
  placement.showCmd = isMaximized() ? kShowStateMaximized : 1;
  placement.left = normal.x();
  placement.top = normal.y();
  // The edges are exclusive, as in RectOf.
  placement.right = normal.x() + normal.width();
  placement.bottom = normal.y() + normal.height();
  view_->FolderWindow()->SaveLayout();
  view_->ScriptWindow()->SaveLayout();
  // The full-screen window goes with the frame.
  if (cPicWindow* full = view_->FullScreenWindow()) full->hide();
  event->accept();
}

// The wait cursor covers only the opening; texts are refreshed afterwards whether or not the
// opening succeeded.
bool cMainFrame::Open(const QString& path) {
  SetWaitCursor(true);
  const bool opened = view_->Open(path);
  SetWaitCursor(false);
  UpdateTexts();
  return opened;
}

QString cMainFrame::StatusText() const {
  return statusPane_->text();
}

cRect cMainFrame::MainWindowRect() const {
  // Measures the frame geometry, which includes the window decoration.
  return RectOf(frameGeometry());
}

void cMainFrame::MoveMainWindow(const cRect& rect) {
  setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void cMainFrame::ShowMainFrame() {
  show();
}

std::vector<cMonitor> cMainFrame::Monitors() const {
  std::vector<cMonitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  // Each screen gives its full and available rectangles, and the primary screen is flagged.
  for (const QScreen* screen : QGuiApplication::screens())
    monitors.push_back(cMonitor{RectOf(screen->geometry()), RectOf(screen->availableGeometry()),
                                screen == primary});
  return monitors;
}

void cMainFrame::FocusSubWin(cSubWin&) {
  // Focus goes to the view's current picture window, if any, and its viewport is repainted.
  if (cPicWindow* window = view_->CurrentPictureWindow()) {
    window->setFocus();
    window->viewport()->update();
  }
}

void cMainFrame::UpdateTexts() {
  cPicViewController& controller = view_->Controller();
  // There are three cases: a folder or script window supplies caption and status itself; with no
  // picture window or no loaded slot the caption resets and the pane clears; otherwise the
  // picture's name and information line are shown.
  if (const auto* select = dynamic_cast<const cSelectWin*>(view_->CurrentSubWin())) {
    // The folder or script window tells its own caption and status line.
    setWindowTitle(QString::fromStdU16String(select->Title()));
    // The pane and the trace change only when statusState_ accepts the text.
    if (statusState_.ShowStatusText(select->StatusText())) {
      const QString shown = QString::fromStdU16String(select->StatusText());
      statusPane_->setText(shown);
      TraceTiming("status", shown);
    }
    statusState_.RefreshQuickActionIndicator();
    quickActionPane_->setEnabled(statusState_.QuickActionIndicator());
    return;
  }
  if (!view_->CurrentPictureWindow() || !controller.Slot()) {
    setWindowTitle(QStringLiteral("LUMORA"));
    statusPane_->clear();
    return;
  }
  std::u16string caption = lm::DisplayText(controller.CurrentFileName());
  // Keeps the first 259 characters, so a 300-character name loses its last 41.
  if (caption.size() > kMaxCaptionText) caption.resize(kMaxCaptionText);
  setWindowTitle(QStringLiteral("LUMORA - ") + QString::fromStdU16String(caption));
  // The framed window's status line; the full-screen window shows its line in its title bands.
  if (!view_->FullScreenWindow() || view_->CurrentPictureWindow() != view_->FullScreenWindow()) {
    std::u16string line;
    ComposeInfoLine(line, static_cast<uint32_t>(context_.settings.pictureOptions.statusLineItems),
                    cPicInfoSource(controller));
    if (statusState_.ShowStatusText(line)) {
      const QString shown = QString::fromStdU16String(line);
      statusPane_->setText(shown);
      TraceTiming("status", shown);
    }
  }
  // Updated even when the full-screen window is current, so the field is right when the frame
  // returns.
  zoomField_->setText(QStringLiteral("%1%").arg(controller.ZoomPercent()));
}
