/*
 * Asks for a new name for one file. The dialog shows the old name and fills the edit field with
 * it, already selected. Its accept override closes the dialog only after the name and the change
 * of extension have passed their checks. cQtRenameDialogService runs the dialog modally and
 * returns the name.
 */
#include "fileops/ui/renamedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "fileops/renamerules.h"
#include "shell/ui/qtext.h"
#include "support/paths.h"

cRenameDialog::cRenameDialog(cAppContext& context, std::u16string_view sourcePath, int maxChars,
                             QWidget* parent)
    : QDialog(parent), context_(context), sourcePath_(sourcePath), maxChars_(maxChars) {
  setWindowTitle(QStringLiteral("Datei umbenennen"));
  // Only the file name part of sourcePath is shown and edited; the directory is added back in
  // accept.
  const QString oldName = lm::ToQString(lm::FileNamePart(sourcePath));
  oldName_ = new QLabel(oldName, this);
  oldName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  newName_ = new QLineEdit(oldName, this);
  // A limit of zero or less still allows one character.
  newName_->setMaxLength(maxChars > 0 ? maxChars : 1);
  newName_->selectAll();

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Von:"), oldName_);
  form->addRow(QStringLiteral("Nach:"), newName_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Umbenennen"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(420);
}

std::u16string cRenameDialog::NewName() const {
  return lm::FromQString(newName_->text());
}

// Each check that fails returns before QDialog::accept, so the dialog stays open for another try.
void cRenameDialog::accept() {
  const std::u16string name = NewName();
  const std::u16string error = CheckNewFileName(lm::FileNamePart(sourcePath_), name, maxChars_);
  if (!error.empty()) {
    context_.services.ShowMessage(error, MSG_ICON_ERROR, MSG_BUTTONS_OK, kRenameErrorCaption);
    newName_->setFocus();
    return;
  }
  std::u16string newPath;
  lm::CombinePath(newPath, lm::DirectoryPart(sourcePath_), name);
  // Any nonzero result keeps the dialog open; no message of its own is shown here.
  if (CheckExtensionChange(context_.services, sourcePath_, newPath) != 0) return;
  QDialog::accept();
}

bool cQtRenameDialogService::AskNewName(std::u16string_view sourcePath, int maxChars,
                                        std::u16string& newName) {
  cRenameDialog dialog(context_, sourcePath, maxChars, owner_);
  // newName is left untouched when the dialog is cancelled.
  if (dialog.exec() != QDialog::Accepted) return false;
  newName = dialog.NewName();
  return true;
}
