// A selection model that asks before the user moves the selection to another item, and leaves
// the selection where it is when the answer is no. Changes the program makes itself go through
// an Unguarded scope.
#pragma once

#include <QItemSelectionModel>
#include <functional>

class cTreeSelectionModel : public QItemSelectionModel {
  Q_OBJECT

 public:
  // allow is asked with the item the user is about to select.
  cTreeSelectionModel(QAbstractItemModel* model, std::function<bool(const QModelIndex&)> allow,
                      QObject* parent = nullptr);

  void setCurrentIndex(const QModelIndex& index,
                       QItemSelectionModel::SelectionFlags command) override;
  void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
  void select(const QItemSelection& selection,
              QItemSelectionModel::SelectionFlags command) override;

  // While one exists, every change is taken without asking.
  class cUnguarded {
   public:
    explicit cUnguarded(cTreeSelectionModel& model) : model_(model) { ++model_.unguarded_; }
    ~cUnguarded() { --model_.unguarded_; }
    cUnguarded(const cUnguarded&) = delete;
    cUnguarded& operator=(const cUnguarded&) = delete;

   private:
    cTreeSelectionModel& model_;
  };

 private:
  std::function<bool(const QModelIndex&)> allow_;
  int unguarded_ = 0;
};
