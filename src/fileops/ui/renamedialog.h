// The rename dialog ("Datei umbenennen"): the old name, the new one, and the checks that keep the
// dialog open until a usable name is given or the user cancels.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <string>

#include "fileops/fileactions.h"

class cRenameDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int { IDC_NEW_NAME = 3201, IDC_OLD_NAME = 3202 };

  cRenameDialog(std::u16string_view sourcePath, int maxChars, QWidget* parent = nullptr);
  std::u16string NewName() const;
  QLineEdit* NewNameEdit() const { return newName_; }

  void accept() override;

 private:
  std::u16string sourcePath_;
  int maxChars_;
  QLabel* oldName_;
  QLineEdit* newName_;
};

// The rename dialog as the service file actions ask.
class cQtRenameDialogService : public cRenameDialogService {
 public:
  explicit cQtRenameDialogService(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  bool AskNewName(std::u16string_view sourcePath, int maxChars, std::u16string& newName) override;

 private:
  QPointer<QWidget> owner_;
};
