// The folder window: the folder tree and the view container side by side in a splitter, over
// the one folder listing of the program. It turns the commands of the "Datei" and "Ansicht" menus
// into navigation, sorting, view modes and file actions, opens pictures in the picture window
// through the folder's name server, and keeps the main window's caption and status line.
#pragma once

#include <QSplitter>
#include <QWidget>
#include <functional>
#include <memory>

#include "browse/filewinnameserver.h"
#include "browse/folderlisting.h"
#include "browse/foldernavigator.h"
#include "browse/ui/filepickhost.h"
#include "browse/ui/filetreehost.h"
#include "browse/ui/filewinports.h"
#include "shell/frameport.h"
#include "shell/selectwin.h"
#include "shell/startrequest.h"

struct cAppContext;

// What the folder window hands to the rest of the program.
struct cFileWinLinks {
  // A script file to open in the script window.
  std::function<void(const std::u16string& path)> openScript;
  // The open-with dialog for a file, a folder (with a trailing "/") or nothing.
  std::function<void(const std::u16string& path)> openWith;
  // A new program window on a folder pattern ("/bilder/*.*") or on nothing.
  std::function<void(const std::u16string& path)> newWindow;
};

// What showState asks the next Show to do.
enum : int32_t {
  FILEWIN_SHOW_NOTHING = 0,
  FILEWIN_SHOW_AGAIN = 1,       // show again without reading (after a mask change)
  FILEWIN_SHOW_REREAD = 2,      // read the same folder again, keeping the selection
  FILEWIN_SHOW_TARGET = 3,      // read the navigation target
  FILEWIN_SHOW_FIRST = 4,       // the first activation is pending
};

// Which pane has the focus.
enum : int32_t {
  FILEWIN_PANE_NONE = 0,
  FILEWIN_PANE_FILES = 1,
  FILEWIN_PANE_TREE = 2,
};

class cFileWin : public QWidget,
                 public cSelectWin,
                 public cFileTreeHost,
                 public cFilePickHost {
  Q_OBJECT

 public:
  // switchSubWin asks the main view for another mode (the picture window, the script window).
  cFileWin(cAppContext& context, cFramePort& frame, cVolumeSource& volumes,
           std::function<void(int32_t mode)> switchSubWin, QWidget* parent = nullptr);
  ~cFileWin() override;

  // Puts the tree and the container into the splitter; they show this window's listing.
  void InstallPanes(cFolderTreePort* tree, cFilePickPort* pick);
  // The start argument the first activation resolves; it may ask for the picture to open.
  void SetStartRequest(cStartRequest* request) { startRequest_ = request; }
  void SetLinks(cFileWinLinks links) { links_ = std::move(links); }
  // How the window is brought to the front in the main view (plain show() without one).
  void SetShowHook(std::function<void()> hook) { showHook_ = std::move(hook); }
  // The next activation resolves the start request afresh (a new start argument).
  void StartOver(cStartRequest* request);
  // The next activation opens this folder.
  void OpenFolderLater(std::u16string_view path);

  // Keeps the tree pane's width for the settings file (when the program closes).
  void SaveLayout();

  cFolderListing& Listing() { return listing_; }
  cFolderNavigator& Navigator() { return navigator_; }
  cFileWinNameServer& NameServer() { return server_; }
  int32_t ActivePane() const { return activePane_; }
  void SetActivePane(int32_t pane) { activePane_ = pane; }
  int32_t ShowState() const { return showState_; }


  // cFilePickHost
  // The open action on the selected entry (1008, Enter, double click).
  void OpenSelected() override;
  // "Höhere Ebene" (1007, Backspace, Esc in the list or grid).
  void GoUp() override;
  void FilePaneFocused() override { activePane_ = FILEWIN_PANE_FILES; }
  // The start-up file the container selects first (empty when none); taking it clears it.
  std::u16string TakeStartFileName() override;
  void DropStartFileRequest() override;
  cEntryKey& SelectKey() override { return selectKey_; }

  // cFileTreeHost
  std::optional<cLocation> ShownFolder() const override { return listing_.Folder(); }
  int ShownFolderCount() const override { return listing_.Counts().folders; }
  bool OpenTreeFolder(const cLocation& folder) override;
  void ShowTreeFolder(const cLocation& folder) override;
  void TreeDevicesChanged() override;
  void TreeActivated() override { activePane_ = FILEWIN_PANE_TREE; }

  // cSubWin
  void OnSubWinActivated(int32_t previousMode) override;
  void OnSubWinDeactivate(int32_t newMode) override;
  void ApplyOptions(int32_t reason) override;
  bool GetCurrentPath(std::u16string& text) override;
  void ShowSubWin() override;
  void HideSubWin() override;
  bool OnCommand(int32_t id) override;
  bool OnUpdateCommand(int32_t id, cCommandState& state) override;
  bool HasCommand(int32_t id) const override;

 signals:
  // Caption or status line changed.
  void CaptionChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void TextsChanged() override { emit CaptionChanged(); }
  void RunQuickActionDialog() override;
  // Applies showState; then caption and status line.
  void Show();
  void ShowListed(bool read);
  // After a navigation that did not fail: read the target, show it, and the tree follows.
  void ShowTarget(NavResult result);
  void Refresh();
  void RunFileAction(int32_t command);
  void StartSlideShow();
  // The picture the slide show starts at: the selected one, else the first after the selection.
  int32_t SlideShowStart() const;
  void UpdateStatusText();
  bool DesktopShown() const;
  // The selected entry with a copy, for finding it or its place again after a read.
  void KeepSelectedEntry();
  // The selected file's path, empty when no file is selected.
  std::u16string SelectedFilePath() const;
  // The shown folder with a trailing "/" while it is a folder of the file system that lists
  // something; else empty.
  std::u16string ListedFolder() const;
  void OpenWith();
  void NewWindow();

  cAppContext& appContext_;
  cFramePort& frame_;
  std::function<void(int32_t)> switchSubWin_;
  cInstalledMessages messages_;
  cFolderListing listing_;
  cFolderNavigator navigator_;
  cFileWinNameServer server_;
  QSplitter* splitter_;
  cFolderTreePort* tree_ = nullptr;
  cFilePickPort* pick_ = nullptr;
  cStartRequest* startRequest_ = nullptr;
  int32_t showState_ = FILEWIN_SHOW_FIRST;
  int32_t activePane_ = FILEWIN_PANE_NONE;
  bool activatedOnce_ = false;
  bool startPathGiven_ = false;
  std::u16string startPath_;
  std::u16string startupFileName_;
  cEntryKey selectKey_;
  bool isActive_ = false;
  bool splitterLaidOut_ = false;
  std::function<void()> showHook_;
  cFileWinLinks links_;
};
