// The main frame: the viewer's one top-level window, with the main view inside it, the title
// naming the shown file and the status line telling about it.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <map>
#include <memory>

#include "shell/commandrouter.h"
#include "shell/displayinfo.h"
#include "shell/frameport.h"
#include "shell/statusbarstate.h"
#include "shell/undocumentedmode.h"

struct cAppContext;
struct cMenuEntry;
class cFrameCommands;
class cMainView;
class cMainViewCommands;

class cMainFrame : public QMainWindow, public cFramePort {
  Q_OBJECT

 public:
  explicit cMainFrame(cAppContext& context, QWidget* parent = nullptr);
  ~cMainFrame() override;

  // Opens a picture (its folder is walked from it on) or a folder.
  bool Open(const QString& path);

  cMainView* View() const { return view_; }
  cCommandRouter& Router() { return *router_; }
  // The action of a command in the menu bar and tool bar; null for none.
  QAction* Action(int32_t command) const;
  // Carries out a command as the menu does.
  void RunCommand(int32_t command);
  // Updates the state of every action (as before a menu opens).
  void UpdateActions();
  // The status line as shown.
  QString StatusText() const;
  // The screens and the memory as last measured.
  const cDisplayInfo& DisplayInfo() const { return displayInfo_; }
  // The wait cursor over every window of the program, for long operations.
  void SetWaitCursor(bool on) override;
  bool IsWaitCursorShown() const { return waitCursor_; }
  // "VS": the thumbnail grid is building thumbnails.
  bool ThumbnailPaneLit() const { return thumbnailPane_->isEnabled(); }

  // cFramePort
  cRect MainWindowRect() const override;
  void MoveMainWindow(const cRect& rect) override;
  void ShowMainFrame() override;
  std::vector<cMonitor> Monitors() const override;
  void RefreshDisplayInfo() override;
  void FocusSubWin(cSubWin& subWin) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateTexts();
  void ApplyGeometry();
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void AddEntries(QMenu* menu, const std::vector<cMenuEntry>& entries);
  QAction* MakeAction(int32_t command, const QString& text);
  void SetUndocumentedMenu(bool inserted);
  void InstallAccelerators();
  // The picture windows' popup menu, centred over the window; its commands go the menu's way.
  void ShowPopupMenu(QWidget* over);

  cAppContext& context_;
  cMainView* view_;
  cStatusBarState statusState_;
  std::unique_ptr<cUndocumentedMode> undocumented_;
  std::unique_ptr<cMainViewCommands> viewCommands_;
  std::unique_ptr<cFrameCommands> frameCommands_;
  class cAppCommands;
  std::unique_ptr<cAppCommands> appCommands_;
  std::unique_ptr<cCommandRouter> router_;
  std::map<int32_t, QAction*> actions_;
  QMenu* undocumentedMenu_ = nullptr;
  QAction* helpMenuAction_ = nullptr;
  QLabel* zoomField_ = nullptr;
  QLabel* statusPane_ = nullptr;
  QLabel* quickActionPane_ = nullptr;
  QLabel* thumbnailPane_ = nullptr;
  cDisplayInfo displayInfo_;
  bool waitCursor_ = false;
  bool thumbnailsBuilding_ = false;
};
