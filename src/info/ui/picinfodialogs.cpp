/*
 * Keeps the texts and page state that every information dialog reads, and tracks the one modeless
 * dialog through a QPointer, which turns null once Qt deletes it. Each open or refresh fills
 * texts_ first, so a dialog always reads current text.
 */
#include "info/ui/picinfodialogs.h"

#include "shell/shellcontext.h"

cPicInfoDialogs::~cPicInfoDialogs() {
  CloseInfoDialog();
}

void cPicInfoDialogs::Refresh(bool full, const cInfoTextSource& source) {
  RefreshInfo(texts_, full, source, context_.settings.globalOptions.testLevel);
}

void cPicInfoDialogs::OpenInfoDialog(QWidget* parent, bool modal, const cInfoTextSource& source) {
  if (modeless_) {
    // An open modeless dialog is reused. A modal request closes it first, so the two never show
    // together.
    if (!modal) {
      Refresh(true, source);
      modeless_->Update(true);
      modeless_->raise();
      modeless_->activateWindow();
      return;
    }
    CloseInfoDialog();
  }
  Refresh(true, source);
  if (modal) {
    // The dialog lives on the stack, and exec blocks until it is closed.
    cPicInfoDialog dialog(texts_, state_, &context_.services, parent);
    dialog.exec();
    return;
  }
  auto* dialog = new cPicInfoDialog(texts_, state_, &context_.services, parent);
  dialog->setModal(false);
  // "Schließen", Esc and the window's close button all end the dialog for good.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
  modeless_ = dialog;
  dialog->show();
}

void cPicInfoDialogs::RefreshInfoDialog(bool full, const cInfoTextSource& source) {
  if (!modeless_) return;
  Refresh(full, source);
  modeless_->Update(full);
}

void cPicInfoDialogs::CloseInfoDialog() {
  if (!modeless_) return;
  // Deleted at once rather than later, since the dialog refers to texts_ and state_, which the
  // destructor is about to end.
  delete modeless_.data();
  modeless_.clear();
}
