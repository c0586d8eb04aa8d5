/*
 * Backs the folder tree view with a tree of cNode objects owned from root_ down; each node's
 * children are read when the view first fetches them and are later merged with a fresh reading. A
 * QModelIndex's internal pointer is the node itself, so index, parent and rowCount walk the nodes
 * directly, and each node's row field must match its place among its parent's children. ApplyMerge
 * turns the steps planned by PlanMerge into row removals, insertions and data changes the views
 * can follow, and RefreshExpanded repeats this over every expanded node.
 */
#include "browse/ui/foldertreemodel.h"

#include <QStandardPaths>

#include "browse/ui/foldertreeicon.h"
#include "shell/options.h"

// One node per tree item. IndexOf builds indexes from row, so row must equal the node's index in
// parent->children; Renumber keeps it current after every insertion or removal.
struct cFolderTreeModel::cNode {
  cTreeChild item;
  // Shows an expand button while no children are read.
  bool childrenFlag = true;
  cNode* parent = nullptr;
  int row = 0;
  std::vector<std::unique_ptr<cNode>> children;
};

cFolderTreeModel::cFolderTreeModel(const cOptions& options, cVolumeSource& volumes,
                                   std::function<std::vector<cTreeChild>()> rootChildren,
                                   QObject* parent)
    : QAbstractItemModel(parent),
      options_(options),
      volumes_(volumes),
      rootChildren_(std::move(rootChildren)),
      root_(std::make_unique<cNode>()) {
  // The root has no location: LocationOf returns none for it, and ReadChildren asks rootChildren_
  // instead of the file system.
  root_->item.kind = eTreeNodeKind::kRoot;
  // The desktop's own name for the place everything starts from.
  root_->item.displayName =
      QStandardPaths::displayName(QStandardPaths::DesktopLocation).toStdU16String();
}

cFolderTreeModel::~cFolderTreeModel() = default;

bool cFolderTreeModel::FastMode() const {
  // Bit 0 of the tree flags setting turns fast mode on.
  return (options_.folderTreeFlags & 1) != 0;
}

cFolderTreeModel::cNode* cFolderTreeModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<cNode*>(index.internalPointer()) : nullptr;
}

QModelIndex cFolderTreeModel::IndexOf(const cNode* node) const {
  return createIndex(node->row, 0, const_cast<cNode*>(node));
}

QModelIndex cFolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  // Without a parent there is exactly one top row, the root, matching rowCount's 1.
  if (!parent.isValid()) return row == 0 ? IndexOf(root_.get()) : QModelIndex();
  const cNode* node = NodeOf(parent);
  if (static_cast<size_t>(row) >= node->children.size()) return {};
  return IndexOf(node->children[static_cast<size_t>(row)].get());
}

QModelIndex cFolderTreeModel::parent(const QModelIndex& child) const {
  const cNode* node = NodeOf(child);
  // The root's parent is null, so the root gets the invalid index as its parent, as a top row
  // must.
  if (node == nullptr || node->parent == nullptr) return {};
  return IndexOf(node->parent);
}

int cFolderTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return 1;
  if (parent.column() != 0) return 0;
  return static_cast<int>(NodeOf(parent)->children.size());
}

int cFolderTreeModel::columnCount(const QModelIndex&) const {
  return 1;
}

QVariant cFolderTreeModel::data(const QModelIndex& index, int role) const {
  const cNode* node = NodeOf(index);
  if (node == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdU16String(node->item.displayName);
    case Qt::DecorationRole:
      return FolderTreeIcon(node->item.kind, node->item.location);
    case Qt::ToolTipRole:
      // Computer nodes get no tooltip; every other node shows its path.
      if (node->item.location.IsComputer()) return {};
      return QString::fromStdU16String(node->item.location.Path());
    default:
      return {};
  }
}

bool cFolderTreeModel::hasChildren(const QModelIndex& parent) const {
  const cNode* node = NodeOf(parent);
  // The invalid index stands for the invisible top, which always has the root below it.
  if (node == nullptr) return true;
  return node->childrenFlag || !node->children.empty();
}

bool cFolderTreeModel::canFetchMore(const QModelIndex& parent) const {
  const cNode* node = NodeOf(parent);
  // Only a node with no children that still has its flag set is fetched. If a reading finds no
  // children, ApplyMerge clears the flag, so the view does not fetch that node again.
  return node != nullptr && node->children.empty() && node->childrenFlag;
}

void cFolderTreeModel::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) MergeChildren(parent);
}

QModelIndex cFolderTreeModel::RootIndex() const {
  return IndexOf(root_.get());
}

bool cFolderTreeModel::IsRoot(const QModelIndex& index) const {
  return NodeOf(index) == root_.get();
}

std::optional<cLocation> cFolderTreeModel::LocationOf(const QModelIndex& index) const {
  const cNode* node = NodeOf(index);
  if (node == nullptr || node == root_.get()) return std::nullopt;
  return node->item.location;
}

eTreeNodeKind cFolderTreeModel::KindOf(const QModelIndex& index) const {
  const cNode* node = NodeOf(index);
  return node != nullptr ? node->item.kind : eTreeNodeKind::kRoot;
}

QModelIndex cFolderTreeModel::FindChild(const QModelIndex& parent,
                                        const cLocation& location) const {
  const cNode* node = NodeOf(parent);
  if (node == nullptr) return {};
  for (const auto& child : node->children) {
    if (child->item.location == location) return IndexOf(child.get());
  }
  return {};
}

std::vector<cTreeChild> cFolderTreeModel::ReadChildren(const cNode& node) const {
  if (&node == root_.get()) return rootChildren_();
  return ReadTreeChildren(node.item.location, volumes_, FastMode(), options_.numericNameSort != 0);
}

int cFolderTreeModel::MergeChildren(const QModelIndex& index) {
  cNode* node = NodeOf(index);
  if (node == nullptr) return 0;
  ApplyMerge(*node, ReadChildren(*node));
  return static_cast<int>(node->children.size());
}

void cFolderTreeModel::Renumber(cNode& node, size_t from) {
  for (size_t i = from; i < node.children.size(); ++i) node.children[i]->row = static_cast<int>(i);
}

void cFolderTreeModel::ApplyMerge(cNode& node, std::vector<cTreeChild> fresh) {
  using eKind = cMergeStep::eKind;
  // PlanMerge compares the present items with the fresh ones. Each step's row is a position in
  // node.children at the moment the step runs, because the steps are applied in order and earlier
  // ones have already changed the list.
  std::vector<const cTreeChild*> existing;
  existing.reserve(node.children.size());
  for (const auto& child : node.children) existing.push_back(&child->item);
  const std::vector<cMergeStep> steps = PlanMerge(existing, fresh, options_.numericNameSort != 0);
  const QModelIndex parentIndex = IndexOf(&node);

  for (size_t i = 0; i < steps.size();) {
    const cMergeStep& step = steps[i];
    // Runs of removals at one row and of insertions at rows that follow each other go to the
    // views as one change each.
    size_t end = i + 1;
    // Example: removals at rows 2, 2, 2 become one removal of rows 2 to 4, and insertions at rows
    // 3, 4, 5 become one insertion of rows 3 to 5. Keep steps are never grouped.
    while (end < steps.size() && steps[end].kind == step.kind && step.kind != eKind::kKeep &&
           steps[end].row == (step.kind == eKind::kInsert ? steps[end - 1].row + 1 : step.row)) {
      ++end;
    }
    const int count = static_cast<int>(end - i);
    const auto first = node.children.begin() + step.row;
    switch (step.kind) {
      case eKind::kKeep: {
        cNode& child = *node.children[static_cast<size_t>(step.row)];
        cTreeChild& item = fresh[static_cast<size_t>(step.freshIndex)];
        // A kept node keeps its children and its expansion. Only the flags, the rank and, when it
        // differs, the name come from the new reading, and only a new name is signalled to the
        // views.
        child.item.hasChildren = item.hasChildren;
        child.item.rank = item.rank;
        if (child.item.displayName != item.displayName) {
          child.item.displayName = std::move(item.displayName);
          const QModelIndex changed = IndexOf(&child);
          emit dataChanged(changed, changed, {Qt::DisplayRole});
        }
        break;
      }
      case eKind::kRemove:
        beginRemoveRows(parentIndex, step.row, step.row + count - 1);
        node.children.erase(first, first + count);
        // The rows from the change point on have shifted, so their row fields are set again before
        // the views are told the change is done.
        Renumber(node, static_cast<size_t>(step.row));
        endRemoveRows();
        break;
      case eKind::kInsert: {
        beginInsertRows(parentIndex, step.row, step.row + count - 1);
        std::vector<std::unique_ptr<cNode>> added;
        added.reserve(static_cast<size_t>(count));
        for (size_t k = i; k < end; ++k) {
          auto child = std::make_unique<cNode>();
          // fresh is taken by value, so its items can be moved into the new nodes.
          child->item = std::move(fresh[static_cast<size_t>(steps[k].freshIndex)]);
          // A new node shows an expand button only when the reading says it has children.
          child->childrenFlag = child->item.hasChildren;
          child->parent = &node;
          added.push_back(std::move(child));
        }
        node.children.insert(first, std::make_move_iterator(added.begin()),
                             std::make_move_iterator(added.end()));
        Renumber(node, static_cast<size_t>(step.row));
        endInsertRows();
        break;
      }
    }
    i = end;
  }
  // A node left with no children loses its expand button; a node with children keeps it.
  SetChildrenFlag(parentIndex, !node.children.empty());
}

void cFolderTreeModel::SetChildrenFlag(const QModelIndex& index, bool flag) {
  cNode* node = NodeOf(index);
  if (node == nullptr || node->childrenFlag == flag) return;
  node->childrenFlag = flag;
  // The view takes a node's expand button anew when the node's data changes.
  emit dataChanged(index, index);
}

void cFolderTreeModel::RemoveChildren(cNode& node) {
  if (node.children.empty()) return;
  // The whole range goes in one change. The node's flag is left as it was, so the caller sets it.
  beginRemoveRows(IndexOf(&node), 0, static_cast<int>(node.children.size()) - 1);
  node.children.clear();
  endRemoveRows();
}

void cFolderTreeModel::RefreshNode(cNode& node,
                                   const std::function<bool(const QModelIndex&)>& isExpanded) {
  ApplyMerge(node, ReadChildren(node));
  for (const auto& child : node.children) {
    // The loop runs after the merge, so it walks the new children. Expanded children are read
    // again further down the tree; the others drop their children, so their next expansion reads
    // them afresh.
    if (isExpanded(IndexOf(child.get()))) {
      RefreshNode(*child, isExpanded);
    } else {
      RemoveChildren(*child);
      SetChildrenFlag(IndexOf(child.get()), child->item.hasChildren);
    }
  }
}

void cFolderTreeModel::RefreshExpanded(const std::function<bool(const QModelIndex&)>& isExpanded) {
  RefreshNode(*root_, isExpanded);
}
