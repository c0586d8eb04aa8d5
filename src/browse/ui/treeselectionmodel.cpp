#include "browse/ui/treeselectionmodel.h"

cTreeSelectionModel::cTreeSelectionModel(QAbstractItemModel* model,
                                         std::function<bool(const QModelIndex&)> allow,
                                         QObject* parent)
    : QItemSelectionModel(model, parent), allow_(std::move(allow)) {}

void cTreeSelectionModel::setCurrentIndex(const QModelIndex& index,
                                          QItemSelectionModel::SelectionFlags command) {
  if (unguarded_ == 0 && index.isValid() && index != currentIndex()) {
    // The answer may take a while (a message box); the item must still be there after it.
    const QPersistentModelIndex asked(index);
    if (!allow_(index) || !asked.isValid()) return;
    const cUnguarded unguarded(*this);
    QItemSelectionModel::setCurrentIndex(asked, command);
    return;
  }
  const cUnguarded unguarded(*this);
  QItemSelectionModel::setCurrentIndex(index, command);
}

void cTreeSelectionModel::select(const QModelIndex& index,
                                 QItemSelectionModel::SelectionFlags command) {
  select(QItemSelection(index, index), command);
}

void cTreeSelectionModel::select(const QItemSelection& selection,
                                 QItemSelectionModel::SelectionFlags command) {
  // The user selects by making an item current first: selecting anything else was refused.
  if (unguarded_ == 0) {
    for (const QModelIndex& index : selection.indexes()) {
      if (index != currentIndex()) return;
    }
  }
  QItemSelectionModel::select(selection, command);
}
