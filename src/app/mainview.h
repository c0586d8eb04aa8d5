// The main view: holds the sub-windows (folder window, script window, framed and full-screen
// picture window) and shows exactly one of them, switched by mode. The picture windows share
// one picture view controller, so the pictures survive a switch between them.
#pragma once

#include <QStackedLayout>
#include <QWidget>
#include <functional>
#include <memory>

#include "display/memorybudget.h"
#include "display/picviewcontroller.h"
#include "display/screenpaint.h"
#include "platform/volumes.h"
#include "shell/frameport.h"
#include "shell/services.h"
#include "shell/startrequest.h"
#include "shell/subwinswitcher.h"

struct cAppContext;
class cFileWin;
class cFileTreeWin;
class cFilePickWin;
class cFilePickPane;
class cIconService;
class cMountWatcher;
class cPicWindow;
class cScriptWin;
class cPicInfoDialogs;
class cPicInfoSource;
class cJoystickDriver;
class cJoystickState;

class cMainView : public QWidget {
  Q_OBJECT

 public:
  cMainView(cAppContext& context, cFramePort& frame, QWidget* parent = nullptr);
  ~cMainView() override;

  // Opens a picture in the picture window, walking its folder, or a folder: at its first
  // picture when openFileMode is 1, else in the folder window. A path that is neither shows the
  // nearest folder that exists, and the answer is false.
  bool Open(const QString& path);
  void SwitchSubWin(int32_t mode, int32_t argument = 0);
  // "&Vollbild\tF4": the other picture window variant.
  void ToggleFullScreen();
  // Shows the picture window variant pictureMode asks for (nothing when it is shown).
  void SwitchPictureVariant();

  int32_t Mode() const { return switcher_->Mode(); }
  cPicWindow* FramedWindow() const { return framed_; }
  cPicWindow* FullScreenWindow() const { return full_.get(); }
  // The picture window shown now, or null.
  cPicWindow* CurrentPictureWindow() const;
  cPicViewController& Controller() { return *controller_; }
  cSubWinSwitcher& Switcher() { return *switcher_; }
  // The sub-window shown now.
  cSubWin* CurrentSubWin() const { return switcher_->Current(); }
  // The folder window and the script window.
  cFileWin* FolderWindow() const { return fileWin_; }
  cScriptWin* ScriptWindow() const { return scriptWin_; }

  // Opens a script file in the script window (after the question about unsaved changes of the
  // open one); false when it did not load.
  bool OpenScriptFile(const std::u16string& path);
  // "Scri&pt öffnen...": the open dialog, then the script window.
  void OpenScriptWithDialog();
  // Creates a script from the folder the folder window shows, then shows it.
  void CreateScript(bool withSubfolders);
  // Closes the open script (after the question) and shows the folder window.
  void CloseScript();
  // Shows a folder in the folder window.
  void OpenFolder(const std::u16string& path);
  // Whether the shown folder has a path to create a script from.
  bool CanCreateScript() const;
  // The folder the folder window shows (empty for the computer's volumes).
  std::u16string FolderWindowFolder() const;
  // "Öffnen &mit..." for a file, a folder (with a trailing "/") or nothing; 1 when the user
  // chose to open the path as a script.
  int RunOpenWith(const std::u16string& path);
  // "&Neues Fenster": another program window beside this one.
  void RunNewWindow(const std::u16string& path, bool fullScreen);
  // Runs a dialog over the view; a picture window shown rests its timers meanwhile.
  void RunModal(const std::function<void()>& action);
  // "&Bildinformation" (F2) of the picture shown: modeless beside the framed window, modal in
  // full screen.
  void ShowPictureInformation();
  cPicInfoDialogs& InfoDialogs() { return *infoDialogs_; }
  // Shows a sub-window's widget in the view (the full-screen window shows on its own).
  void ShowInView(QWidget* widget);

 signals:
  // The shown picture or its information changed.
  void PictureChanged();
  // The mode changed.
  void ModeChanged(int32_t mode);
  // The thumbnail grid builds thumbnails, or no longer ("VS" in the status bar).
  void ThumbnailsBuilding(bool building);
  // A picture window asks for the popup menu over it.
  void PopupMenuRequested(QWidget* over);

 private:
  class cPictureSubWin;
  void MakeFolderWindow();
  void MakeScriptWindow();
  // What the information dialog shows of the picture shown.
  cPicInfoSource InfoSource() const;

  cAppContext& context_;
  cFramePort& frame_;
  cScreenPaintContext paintContext_;
  cMemoryBudget budget_;
  std::unique_ptr<cPicViewController> controller_;
  QStackedLayout* stack_;
  cPicWindow* framed_;
  std::unique_ptr<cPicWindow> full_;
  std::unique_ptr<cPictureSubWin> framedSubWin_;
  std::unique_ptr<cPictureSubWin> fullSubWin_;
  std::unique_ptr<cSubWinSwitcher> switcher_;
  cSystemVolumes volumes_;
  // The grid's messages go through the message service installed when they come.
  std::unique_ptr<cInstalledMessages> installedMessages_;
  std::unique_ptr<cIconService> icons_;
  cFileWin* fileWin_ = nullptr;
  cScriptWin* scriptWin_ = nullptr;
  std::unique_ptr<cPicInfoDialogs> infoDialogs_;
  // The joysticks the picture windows poll.
  std::unique_ptr<cJoystickDriver> joystickDriver_;
  std::unique_ptr<cJoystickState> joystick_;
  // The picture the information dialog showed last, to know when it must be read afresh.
  std::u16string infoPicture_;
  cFileTreeWin* tree_ = nullptr;
  cFilePickWin* pick_ = nullptr;
  std::unique_ptr<cFilePickPane> pickPane_;
  cMountWatcher* mounts_ = nullptr;
  cStartRequest startRequest_;
};
