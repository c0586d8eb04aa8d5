/*
 * A modal dialog that loads the slide-show state from globalOptions into a repeat checkbox and an
 * interval text field. On OK it hands the read state to cSlideShowOptionsState::Store with the
 * whole settings. If Store reports a field error, the dialog stays open, shows the message and
 * focuses the named field. The Help button and F1 open the same help topic.
 */
#include "shell/ui/slideshowdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "shell/settingspages.h"
#include "shell/ui/optionsheet.h"
#include "shell/ui/qtext.h"

cDiashowOptionDialog::cDiashowOptionDialog(cShellContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(QStringLiteral("Diashow Optionen"));
  // The fields start from globalOptions, not from the settings of the picture being shown.
  const cSlideShowOptionsState state = cSlideShowOptionsState::Load(context.settings.globalOptions);
  repeat_ = new QCheckBox(QStringLiteral("Wiederholen, wenn fertig"), this);
  repeat_->setChecked(state.repeat);
  // The interval is edited as free text, so invalid input reaches Store, which does the checking.
  interval_ = new QLineEdit(lm::ToQString(state.interval), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Zeitintervall (Sekunden):"), interval_);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  auto* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  help_ = buttons->addButton(QStringLiteral("Hilfe"), QDialogButtonBox::HelpRole);
  ok_->setDefault(true);
  // One lambda serves both the Help button and the F1 shortcut, so both open the same topic.
  const auto showHelp = [this] { context_.services.ShowHelpTopic(HELP_SLIDE_SHOW_OPTIONS); };
  connect(ok_, &QPushButton::clicked, this, &cDiashowOptionDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &cDiashowOptionDialog::reject);
  connect(help_, &QPushButton::clicked, this, showHelp);
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, showHelp);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(repeat_);
  layout->addWidget(buttons);
}

// Turns the control id that Store reports back into its widget; an unknown id gives nullptr, which
// is passed to FocusField as it is.
QWidget* cDiashowOptionDialog::Control(int id) const {
  switch (id) {
    case cSlideShowOptionsState::IDC_INTERVAL:
      return interval_;
    case cSlideShowOptionsState::IDC_REPEAT:
      return repeat_;
    default:
      return nullptr;
  }
}

cSlideShowOptionsState cDiashowOptionDialog::Read() const {
  return {repeat_->isChecked(), lm::FromQString(interval_->text())};
}

void cDiashowOptionDialog::accept() {
  // An empty tFieldCheck means Store succeeded; only then does QDialog::accept close the dialog
  // with Accepted, otherwise the user can correct the field.
  if (const tFieldCheck error = Read().Store(context_.settings)) {
    context_.services.ShowMessage(error->message, MSG_ICON_ERROR);
    FocusField(Control(error->control));
    return;
  }
  QDialog::accept();
}
