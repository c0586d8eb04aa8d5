// The script window: the structure of the open script as a tree (its sections, paths, labels and
// subpaths) beside the list of its lines. From it the user opens a picture of the script in the
// picture window, which then walks the script through the script's name server, starts a slide
// show, marks lines deleted, saves, reloads and closes the script.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "scripts/scriptcreate.h"
#include "scripts/scripttree.h"
#include "scripts/scriptwinnameserver.h"
#include "shell/selectwin.h"

class QListView;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class cIconService;
class cScriptListModel;
struct cAppContext;

// What the window asks of the rest of the program.
struct cScriptWinHooks {
  // Another sub-window (the picture window by request 16, the folder window 33).
  std::function<void(int32_t mode)> switchSubWin;
  // Shows the folder in the folder window.
  std::function<void(const std::u16string& folder)> openFolder;
  // The open-with dialog for a file or a folder (with a trailing "/").
  std::function<void(const std::u16string& path)> openWith;
  // A new program window on the folder (a pattern such as "/bilder/*.*").
  std::function<void(const std::u16string& path)> newWindow;
  // The folder the folder window shows, where the script dialogs start.
  std::function<std::u16string()> folderWindowFolder;
};

// The window's state.
enum : int32_t {
  SCRIPTWIN_NO_SCRIPT = 0,
  SCRIPTWIN_TO_BUILD = 1,  // a script was loaded or created; the views are built when shown
  SCRIPTWIN_SHOWN = 2,
};

// Where the script came from.
enum : int32_t {
  SCRIPT_ORIGIN_FILE = 1,
  SCRIPT_ORIGIN_CREATED = 2,
};

class cScriptWin : public QWidget, public cSelectWin {
  Q_OBJECT

 public:
  cScriptWin(cAppContext& context, const cIconService& icons, cScriptWinHooks hooks,
             QWidget* parent = nullptr);
  ~cScriptWin() override;

  // The open script was read from a file or created; the views are built at the next activation
  // (at once while the window is shown).
  void ScriptLoaded(int32_t origin, const cScriptCreateOptions* created = nullptr);
  int32_t State() const { return state_; }
  bool HasScript() const;
  // Before the open script is closed or replaced: asks about unsaved changes; false to stop.
  bool ConfirmDiscard();
  // Closes the script without asking ("Script schließen" after the question).
  void CloseScript();
  // The picture window's "Scriptzeile löschen" and its undo on the line being shown.
  bool MarkCurrentLine(bool deleted);
  cScriptWinNameServer& NameServer() { return server_; }

  // The selected list row, -1 when none; selecting one makes the tree follow.
  int32_t SelectedRow() const;
  void SelectRow(int32_t row);
  QTreeWidget* Tree() const { return tree_; }
  QListView* List() const { return list_; }
  int32_t TreeMode() const { return treeMode_; }
  // Saves the tree width for the settings file (when the program closes).
  void SaveLayout();

  // cSubWin
  void OnSubWinActivated(int32_t previousMode) override;
  void OnSubWinDeactivate(int32_t newMode) override;
  bool GetCurrentPath(std::u16string& text) override;
  void ShowSubWin() override;
  void HideSubWin() override {}
  bool OnCommand(int32_t id) override;
  bool OnUpdateCommand(int32_t id, cCommandState& state) override;
  bool HasCommand(int32_t id) const override;

  // How the window is brought to the front in the main view (plain show() without one).
  void SetShowHook(std::function<void()> hook) { showHook_ = std::move(hook); }

 signals:
  // Caption or status line changed.
  void CaptionChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TextsChanged() override { emit CaptionChanged(); }
  void RunQuickActionDialog() override;
  void BuildViews();
  void FillTree();
  void AddTreeItems(QTreeWidgetItem* parent, const cScriptTreeNode& node);
  void FillList(bool filled);
  void UpdateStatusText();
  void LayOutSplitter();
  // Keeps the tree pane's width the splitter shows.
  void StoreTreeWidth();
  void TreeItemChosen(QTreeWidgetItem* item, bool open);
  void ListRowChanged(int32_t row);
  // Opens the picture of the selected row (or the first picture after it).
  void OpenSelected();
  void StartSlideShow();
  void MarkSelected(bool deleted);
  void MarkMissing();
  void Reload();
  void OpenFolderOfRow();
  void OpenWithRow();
  void NewWindowOfRow();
  void ShowNoFolderMessage(const char16_t* text);
  std::u16string FolderWindowFolder() const;
  QTreeWidgetItem* ItemOfRow(int32_t row) const;

  cAppContext& appContext_;
  const cIconService& icons_;
  cScriptWinHooks hooks_;
  cScriptWinNameServer server_;
  QSplitter* splitter_;
  QTreeWidget* tree_;
  QListView* list_;
  cScriptListModel* model_;
  cScriptTreeNode treeRoot_;
  int32_t state_ = SCRIPTWIN_NO_SCRIPT;
  int32_t origin_ = SCRIPT_ORIGIN_FILE;
  cScriptCreateOptions createOptions_;
  int32_t focusPane_ = 1;
  int32_t treeMode_ = 1;
  bool shownOnce_ = false;
  bool widthStored_ = false;
  bool isActive_ = false;
  bool fillingTree_ = false;
  std::function<void()> showHook_;
};
