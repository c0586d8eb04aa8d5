#include "browse/ui/filetreewin.h"

#include <QDir>
#include <QMouseEvent>
#include <QStandardPaths>

#include "browse/ui/filetreehost.h"
#include "browse/ui/foldertreemodel.h"
#include "browse/ui/mountwatcher.h"
#include "browse/ui/treeselectionmodel.h"
#include "platform/volumes.h"

cTreeRoots SystemTreeRoots() {
  return {QDir::homePath().toStdU16String(),
          QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdU16String()};
}

cFileTreeWin::cFileTreeWin(cFileTreeHost& host, const cOptions& options, cVolumeSource& volumes,
                           const cTreeRoots& roots, QWidget* parent)
    : QTreeView(parent), host_(host), roots_(roots), volumes_(volumes) {
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);

  model_ = new cFolderTreeModel(
      options, volumes, [this] { return RootChildren(roots_); }, this);
  setModel(model_);
  QItemSelectionModel* standard = selectionModel();
  selection_ = new cTreeSelectionModel(
      model_, [this](const QModelIndex& index) { return AllowSelection(index); }, this);
  setSelectionModel(selection_);
  delete standard;

  connect(selection_, &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { OnCurrentChanged(current); });
  connect(this, &QTreeView::expanded, this, &cFileTreeWin::OnExpanded);
  connect(this, &QTreeView::collapsed, this, &cFileTreeWin::OnCollapsed);

  // "Computer" is in sight from the start.
  ShowPath(cLocation::Computer(), 0);
}

cFileTreeWin::~cFileTreeWin() = default;

std::optional<cLocation> cFileTreeWin::NavigationTarget(const QModelIndex& index) const {
  // The root has no folder of its own: the window shows "Computer" for it.
  if (model_->IsRoot(index)) return cLocation::Computer();
  return model_->LocationOf(index);
}

QModelIndex cFileTreeWin::SelectedIndex() const {
  const QModelIndex current = selection_->currentIndex();
  return current.isValid() && selection_->isSelected(current) ? current : QModelIndex();
}

std::optional<cLocation> cFileTreeWin::SelectedLocation() const {
  const QModelIndex selected = SelectedIndex();
  if (!selected.isValid()) return std::nullopt;
  return NavigationTarget(selected);
}

void cFileTreeWin::SelectUnguarded(const QModelIndex& index) {
  const cTreeSelectionModel::cUnguarded unguarded(*selection_);
  if (index.isValid()) {
    selection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
  } else {
    selection_->clearSelection();
    selection_->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
}

void cFileTreeWin::ShowPath(const std::optional<cLocation>& location, int flags) {
  const QModelIndex root = model_->RootIndex();
  if (model_->rowCount(root) == 0) model_->MergeChildren(root);
  std::vector<cLocation> route;
  bool reachable = true;
  if (location) {
    route = TreeRoute(*location, RootChildren(roots_), volumes_.MountedVolumes());
    reachable = !route.empty();
  }

  QModelIndex node = root;
  for (const cLocation& step : route) {
    bool read = false;
    if (model_->rowCount(node) == 0) {
      model_->MergeChildren(node);
      read = true;
    }
    QModelIndex child = model_->FindChild(node, step);
    if (!child.isValid() && !read) {
      // Made since the node was read.
      model_->MergeChildren(node);
      child = model_->FindChild(node, step);
    }
    if (model_->rowCount(node) > 0) expand(node);
    if (!child.isValid()) {
      reachable = false;
      break;
    }
    node = child;
  }

  if (reachable && (flags & kShowExpand)) {
    if (model_->rowCount(node) == 0) model_->MergeChildren(node);
    if (model_->rowCount(node) > 0) expand(node);
  }
  if (flags & kShowSelect) SelectUnguarded(reachable ? node : QModelIndex());
  expand(root);
}

void cFileTreeWin::SyncToShownFolder() {
  // While the user's choice is being shown, its node becomes the selection when that is done.
  if (navigating_) return;
  const std::optional<cLocation> shown = host_.ShownFolder();
  if (!shown) return;
  syncing_ = true;
  if (SelectedLocation() != shown) ShowPath(*shown, kShowSelect);
  const QModelIndex selected = SelectedIndex();
  if (selected.isValid() && !model_->IsRoot(selected))
    model_->SetChildrenFlag(selected, host_.ShownFolderCount() > 0);
  syncing_ = false;
}

void cFileTreeWin::GoToSelected() {
  const std::optional<cLocation> target =
      SelectedLocation() ? SelectedLocation() : host_.ShownFolder();
  if (target) host_.ShowTreeFolder(*target);
}

bool cFileTreeWin::AllowSelection(const QModelIndex& index) {
  if (rebuilding_) {
    selectionPending_ = true;
    return true;
  }
  if (syncing_) return true;
  const std::optional<cLocation> target = NavigationTarget(index);
  if (!target) return false;
  // Asking may show a message box, during which the tree may change.
  const QPersistentModelIndex asked(index);
  navigating_ = true;
  const bool shown = host_.OpenTreeFolder(*target);
  navigating_ = false;
  if (!shown) return false;
  if (asked.isValid() && !model_->IsRoot(asked))
    model_->SetChildrenFlag(asked, host_.ShownFolderCount() > 0);
  return true;
}

void cFileTreeWin::OnCurrentChanged(const QModelIndex& current) {
  if (rebuilding_) return;
  if (current.isValid() && isExpanded(current)) model_->MergeChildren(current);
  if (!busy_) Refresh(false);
}

void cFileTreeWin::OnExpanded(const QModelIndex& index) {
  // The view does not read the children of a node it has not laid out yet.
  if (model_->canFetchMore(index)) model_->fetchMore(index);
  // A folder without sub-folders does not open; its expand button is gone now.
  if (model_->rowCount(index) == 0) collapse(index);
}

void cFileTreeWin::OnCollapsed(const QModelIndex& index) {
  // The root always stays open.
  if (model_->IsRoot(index)) expand(index);
}

void cFileTreeWin::Refresh(bool force) {
  if (rebuilding_ || busy_) return;
  busy_ = true;
  bool devicesHandled = false;
  for (bool once = force; pendingDeviceChanges_ > 0 || once; once = false) {
    if (pendingDeviceChanges_ > 0) {
      --pendingDeviceChanges_;
      // A volume that went may have held the folder shown: the window falls back.
      GoToSelected();
      devicesHandled = true;
    }
    const bool hadSelection = SelectedIndex().isValid();
    rebuilding_ = true;
    setUpdatesEnabled(false);
    model_->RefreshExpanded([this](const QModelIndex& index) { return isExpanded(index); });
    expand(model_->RootIndex());
    if (SelectedIndex().isValid()) scrollTo(SelectedIndex());
    setUpdatesEnabled(true);
    rebuilding_ = false;
    // The selected folder is gone: the window shows what is left of its way.
    if (hadSelection && !SelectedIndex().isValid()) selectionPending_ = true;
    if (selectionPending_) {
      selectionPending_ = false;
      GoToSelected();
      if (!SelectedIndex().isValid()) SyncToShownFolder();
    }
  }
  if (devicesHandled) host_.TreeDevicesChanged();
  busy_ = false;
}

void cFileTreeWin::DeviceChanged() {
  pendingDeviceChanges_ = 1;
  if (isVisible()) QueueDeviceRefresh();
}

void cFileTreeWin::QueueDeviceRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        refreshQueued_ = false;
        Refresh(false);  // a refresh that runs takes the change in itself
      },
      Qt::QueuedConnection);
}

void cFileTreeWin::WatchMounts(cMountWatcher& watcher) {
  connect(&watcher, &cMountWatcher::Changed, this, &cFileTreeWin::DeviceChanged);
}

void cFileTreeWin::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  host_.TreeActivated();
}

void cFileTreeWin::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  // Volumes that came or went while the tree was hidden.
  if (pendingDeviceChanges_ > 0) QueueDeviceRefresh();
}

void cFileTreeWin::mouseMoveEvent(QMouseEvent* event) {
  // Every selection is a navigation: dragging over the tree selects nothing.
  if (event->buttons() != Qt::NoButton) return;
  QTreeView::mouseMoveEvent(event);
}
