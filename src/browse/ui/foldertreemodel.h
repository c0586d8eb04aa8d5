// The nodes of the folder tree as an item model: one root item with the home folder, the
// pictures folder and "Computer" below it; the children of a node are read when it is first
// expanded and merged with a new reading later, so that the nodes that stay keep their place,
// their children, their expansion and the selection.
#pragma once

#include <QAbstractItemModel>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "browse/foldertree.h"

struct cOptions;
class cVolumeSource;

class cFolderTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // The settings (fast mode, name order) and volumes are read as the model works; both outlive
  // it, as does the source of the root's items.
  cFolderTreeModel(const cOptions& options, cVolumeSource& volumes,
                   std::function<std::vector<cTreeChild>()> rootChildren,
                   QObject* parent = nullptr);
  ~cFolderTreeModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // A node shows an expand button while its children flag is set or it has children.
  bool hasChildren(const QModelIndex& parent = {}) const override;
  // Children are read on the first expansion.
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  QModelIndex RootIndex() const;
  bool IsRoot(const QModelIndex& index) const;
  // The folder a node stands for; the root has none.
  std::optional<cLocation> LocationOf(const QModelIndex& index) const;
  eTreeNodeKind KindOf(const QModelIndex& index) const;
  // The child of parent that stands for location; invalid when there is none.
  QModelIndex FindChild(const QModelIndex& parent, const cLocation& location) const;

  // Reads the node's children again and merges them into the ones it has. Returns how many it
  // has now; its children flag follows.
  int MergeChildren(const QModelIndex& index);
  // Sets whether the node shows an expand button before its children are read.
  void SetChildrenFlag(const QModelIndex& index, bool flag);
  // Reads every expanded node again from the root down, merging; a node that is not expanded
  // forgets its children (they are read when it is expanded next) and takes the children flag
  // of the new reading.
  void RefreshExpanded(const std::function<bool(const QModelIndex&)>& isExpanded);

  bool FastMode() const;

 private:
  struct cNode;
  cNode* NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const cNode* node) const;
  std::vector<cTreeChild> ReadChildren(const cNode& node) const;
  void ApplyMerge(cNode& node, std::vector<cTreeChild> fresh);
  void RemoveChildren(cNode& node);
  void Renumber(cNode& node, size_t from);
  void RefreshNode(cNode& node, const std::function<bool(const QModelIndex&)>& isExpanded);

  const cOptions& options_;
  cVolumeSource& volumes_;
  std::function<std::vector<cTreeChild>()> rootChildren_;
  std::unique_ptr<cNode> root_;
};
