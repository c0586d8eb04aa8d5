/*
 * Provides two pages of the undocumented settings sheet. The state page registers a delay field
 * and an async-read checkbox under cUndocPageState's ids, and moves that state into and out of
 * them. The Test page holds one disabled checkbox, and its Load and Store do nothing.
 */
#include "shell/ui/undocproppages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "shell/ui/qtext.h"

cUndocOptionPropPage::cUndocOptionPropPage(QWidget* parent)
    : cStatePage(QStringLiteral("Undokum."), 0, parent) {
  using S = cUndocPageState;
  delay_ = Register(S::IDC_BUTTON_DELAY, new QLineEdit(this));
  asyncRead_ =
      Register(S::IDC_ASYNC_READ, new QCheckBox(QStringLiteral("Datei asynchron einlesen"), this));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Wartezeit bei Joystick-Knöpfen (ms):"), delay_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(asyncRead_);
  layout->addStretch();
}

void cUndocOptionPropPage::Show(const cUndocPageState& state) {
  // The delay is shown and read back as text, so Read returns whatever was typed, unparsed.
  delay_->setText(lm::ToQString(state.buttonDelay));
  asyncRead_->setChecked(state.asyncFileRead);
}

cUndocPageState cUndocOptionPropPage::Read() const {
  return {lm::FromQString(delay_->text()), asyncRead_->isChecked()};
}

cTestOptionPropPage::cTestOptionPropPage(QWidget* parent)
    : cOptionPage(QStringLiteral("Test"), 0, parent) {
  auto* unused = Register(IDC_UNUSED, new QCheckBox(QStringLiteral("nicht benutzt"), this));
  // Disabled, so the Test page offers nothing the user can change.
  unused->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(unused);
  layout->addStretch();
}
