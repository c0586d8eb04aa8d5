// The folder tree, the left pane of the folder window: folders only, from a root with the home
// folder, the pictures folder and "Computer" (the mounted volumes) down. Choosing a folder asks
// the folder window to show it; a refused navigation leaves the selection on the folder shown.
// When the window shows another folder by other means, the tree selects it. Children are read
// when a node is first expanded and merged on a refresh, so that expansion and selection stay.
#pragma once

#include <QTreeView>
#include <functional>
#include <optional>
#include <vector>

#include "browse/foldertree.h"
#include "browse/ui/filewinports.h"

class cFileTreeHost;
class cFolderTreeModel;
class cMountWatcher;
class cTreeSelectionModel;
class cVolumeSource;
struct cOptions;

// The home and pictures folders of this user.
cTreeRoots SystemTreeRoots();

class cFileTreeWin : public QTreeView, public cFolderTreePort {
  Q_OBJECT

 public:
  // Flags of ShowPath.
  enum : int {
    kShowExpand = 2,  // expand the folder shown
    kShowSelect = 4,  // select it
  };

  // host, options and volumes outlive the tree. The root lists the folders of roots that exist.
  cFileTreeWin(cFileTreeHost& host, const cOptions& options, cVolumeSource& volumes,
               const cTreeRoots& roots = SystemTreeRoots(), QWidget* parent = nullptr);
  ~cFileTreeWin() override;

  // Makes the nodes from the root down to location exist and expands each one above it; the
  // flags may expand and select it. No location means the root. A folder the tree cannot
  // reach (a hidden one) leaves nothing selected when it is to be selected.
  void ShowPath(const std::optional<cLocation>& location, int flags);
  // Selects the folder the window shows, unless the selected node stands for it already (the
  // same folder may be reached on two ways), without navigating.
  void SyncToShownFolder() override;
  // Asks the window to show the selected folder; with nothing selected, the folder shown.
  void GoToSelected();
  // Takes in the pending changes of the volumes and reads every expanded node again; force
  // does this once even when no change is pending. Nothing while a refresh runs.
  void Refresh(bool force) override;
  QWidget* Widget() override { return this; }
  // The mounted volumes changed: noted, and taken in by a refresh right after the current event
  // while the tree is visible, else by the next refresh.
  void DeviceChanged();
  // Feeds DeviceChanged from the watch on the mount table.
  void WatchMounts(cMountWatcher& watcher);

  cFolderTreeModel& Model() const { return *model_; }
  // The folder of the selected node (the root stands for "Computer"); nothing without a
  // selection.
  std::optional<cLocation> SelectedLocation() const;
  QModelIndex SelectedIndex() const;
  bool IsRefreshing() const { return rebuilding_ || busy_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The guard of the selection: true lets the user select index.
  bool AllowSelection(const QModelIndex& index);
  void OnCurrentChanged(const QModelIndex& current);
  void OnExpanded(const QModelIndex& index);
  void OnCollapsed(const QModelIndex& index);
  void SelectUnguarded(const QModelIndex& index);
  // What the root's node stands for when the window is asked to show it.
  std::optional<cLocation> NavigationTarget(const QModelIndex& index) const;
  void QueueDeviceRefresh();

  cFileTreeHost& host_;
  const cTreeRoots roots_;
  cVolumeSource& volumes_;
  cFolderTreeModel* model_ = nullptr;
  cTreeSelectionModel* selection_ = nullptr;
  // The tree selects the shown folder itself: no navigation.
  bool syncing_ = false;
  // A refresh merges the nodes.
  bool rebuilding_ = false;
  bool busy_ = false;
  // The window is asked to show a folder the user chose.
  bool navigating_ = false;
  // The user selected during a refresh: acted on after it.
  bool selectionPending_ = false;
  int pendingDeviceChanges_ = 0;
  bool refreshQueued_ = false;
};
