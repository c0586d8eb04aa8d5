/*
 * Asks for one line of text in a dialog with a label, an edit limited to maxLength characters, and
 * OK and "Abbrechen" buttons wired to accept and reject. The starting text is preselected so that
 * typing replaces it, and Text() reads what the edit holds.
 */
#include "shell/ui/inputbox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

cInputBox::cInputBox(QWidget* parent, const QString& title, const QString& label,
                     const QString& text, int maxLength)
    : QDialog(parent), label_(new QLabel(label, this)), edit_(new QLineEdit(this)) {
  setWindowTitle(title);
  edit_->setMaxLength(maxLength);
  edit_->setText(text);
  // The whole starting text is selected, so the first key typed replaces it.
  edit_->selectAll();
  // With the edit as buddy, a mnemonic in the label text moves the focus into the edit.
  label_->setBuddy(edit_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(edit_);
  layout->addWidget(buttons);
  setMinimumWidth(360);
}

QString cInputBox::Text() const {
  return edit_->text();
}
