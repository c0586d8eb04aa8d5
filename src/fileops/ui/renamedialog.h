// The rename dialog ("Datei umbenennen"): the old name, the new one, and the checks that keep the
// dialog open until a usable name is given or the user cancels.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <string>

#include "context/appcontext.h"
#include "fileops/renamedialogservice.h"

class cRenameDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int { IDC_NEW_NAME = 3201, IDC_OLD_NAME = 3202 };

  // The names typed are checked, and their messages shown, through the context's services.
  cRenameDialog(cAppContext& context, std::u16string_view sourcePath, int maxChars,
                QWidget* parent = nullptr);
  std::u16string NewName() const;
  QLineEdit* NewNameEdit() const { return newName_; }

  void accept() override;

 private:
  cAppContext& context_;
  std::u16string sourcePath_;
  int maxChars_;
  QLabel* oldName_;
  QLineEdit* newName_;
};

// The rename dialog as the service file actions ask.
class cQtRenameDialogService : public cRenameDialogService {
 public:
  explicit cQtRenameDialogService(cAppContext& context, QWidget* owner = nullptr)
      : context_(context), owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  bool AskNewName(std::u16string_view sourcePath, int maxChars, std::u16string& newName) override;

 private:
  cAppContext& context_;
  QPointer<QWidget> owner_;
};
