/*
 * Shows the QuickAction options stored in the context's settings and writes them back when the
 * user switches QuickAction on or off. The constructor reads the options once to preselect the
 * radio buttons and fill the target folder. SwitchOn and SwitchOff both hand the current choices
 * to StoreQuickAction and close the dialog as accepted, but only SwitchOn first checks the target
 * folder. QuickActionDialog calls BeginQuickActionDialog and only then builds and runs the dialog
 * modally.
 */
#include "fileops/ui/quickactiondialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include "fileops/quickaction.h"
#include "fileops/ui/folderchooser.h"
#include "shell/ui/qtext.h"
#include "support/paths.h"
#include "support/texts.h"

cQuickActionDialog::cQuickActionDialog(cAppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(QStringLiteral("QuickAction"));
  // Read only here to set up the controls; nothing is written to the settings until on or off is
  // pressed.
  const cQuickActionOptions& quick = context.settings.globalOptions.quickAction;
  auto* explanation = new QLabel(
      QStringLiteral("QuickAction ermöglicht das schnelle Kopieren/Verschieben von Dateien in "
                     "einen vordefinierten Zielordner, wahlweise auch mit der Leertaste"),
      this);
  explanation->setWordWrap(true);

  auto* copyMove =
      new QGroupBox(QStringLiteral("Aktion beim Kopieren / Verschieben von Dateien"), this);
  // The two buttons share the group box as parent, so Qt's auto-exclusivity lets only one of them
  // be checked.
  ask_ = new QRadioButton(QStringLiteral("mit Abfrage Ordner-/Dateiname"), copyMove);
  direct_ = new QRadioButton(QStringLiteral("ohne Abfrage in den Zielordner"), copyMove);
  (quick.targetIsDirect ? direct_ : ask_)->setChecked(true);
  auto* copyMoveLayout = new QVBoxLayout(copyMove);
  copyMoveLayout->addWidget(ask_);
  copyMoveLayout->addWidget(direct_);

  auto* space = new QGroupBox(QStringLiteral("Aktion beim Drücken der Leertaste"), this);
  // The stored spaceAction maps 1 to copy and 2 to move; any other value preselects "keine".
  spaceNone_ = new QRadioButton(QStringLiteral("keine"), space);
  spaceCopy_ = new QRadioButton(QStringLiteral("Datei in den Zielordner kopieren"), space);
  spaceMove_ = new QRadioButton(QStringLiteral("Datei in den Zielordner verschieben"), space);
  (quick.spaceAction == 1   ? spaceCopy_
   : quick.spaceAction == 2 ? spaceMove_
                            : spaceNone_)
      ->setChecked(true);
  auto* spaceLayout = new QVBoxLayout(space);
  spaceLayout->addWidget(spaceNone_);
  spaceLayout->addWidget(spaceCopy_);
  spaceLayout->addWidget(spaceMove_);

  auto* folder = new QGroupBox(QStringLiteral("Zielordner"), this);
  target_ = new QLineEdit(lm::ToQString(quick.targetFolder), folder);
  // Longer text cannot be typed or pasted, because QLineEdit cuts it at this length.
  target_->setMaxLength(static_cast<int>(lm::kMaxPath) + 1);
  browse_ = new QPushButton(QStringLiteral("Suchen..."), folder);
  auto* folderLayout = new QHBoxLayout(folder);
  folderLayout->addWidget(target_);
  folderLayout->addWidget(browse_);

  on_ = new QPushButton(QStringLiteral("QuickAction\nEIN"), this);
  off_ = new QPushButton(QStringLiteral("QuickAction\nAUS"), this);
  auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  help_ = new QPushButton(QStringLiteral("Hilfe"), this);
  // As the default button, "EIN" is triggered by Enter, so Enter runs the folder check in
  // SwitchOn.
  on_->setDefault(true);
  // Created without a parent; it is owned by the dialog once it is added to the main layout below.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(on_);
  buttons->addWidget(off_);
  buttons->addWidget(cancel);
  buttons->addWidget(help_);

  connect(on_, &QPushButton::clicked, this, &cQuickActionDialog::SwitchOn);
  connect(off_, &QPushButton::clicked, this, &cQuickActionDialog::SwitchOff);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(browse_, &QPushButton::clicked, this, &cQuickActionDialog::Browse);
  // The Hilfe button and F1 share this lambda, so both open the same help topic.
  const auto showHelp = [this] { context_.services.ShowHelpTopic(kHelpTopic); };
  connect(help_, &QPushButton::clicked, this, showHelp);
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, showHelp);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(explanation);
  layout->addWidget(copyMove);
  layout->addWidget(space);
  layout->addWidget(folder);
  layout->addLayout(buttons);
}

// Maps each IDC_ constant to its widget; any other id gives nullptr.
QWidget* cQuickActionDialog::Control(int id) const {
  switch (id) {
    case IDC_SPACE_MOVE:
      return spaceMove_;
    case IDC_SPACE_COPY:
      return spaceCopy_;
    case IDC_SPACE_NONE:
      return spaceNone_;
    case IDC_DIRECT:
      return direct_;
    case IDC_ASK:
      return ask_;
    case IDC_HELP:
      return help_;
    case IDC_ON:
      return on_;
    case IDC_OFF:
      return off_;
    case IDC_TARGET:
      return target_;
    case IDC_BROWSE:
      return browse_;
    default:
      return nullptr;
  }
}

// Uses the same codes that the constructor reads from spaceAction: 1 copy, 2 move, 0 none.
int cQuickActionDialog::SpaceChoice() const {
  return spaceCopy_->isChecked() ? 1 : spaceMove_->isChecked() ? 2 : 0;
}

// An invalid folder shows the error, puts the focus back on the field and leaves the dialog open
// and the settings unchanged.
void cQuickActionDialog::SwitchOn() {
  const std::u16string folder = lm::FromQString(target_->text());
  const std::u16string error = CheckQuickActionTarget(folder);
  if (!error.empty()) {
    context_.services.ShowMessage(error, MSG_ICON_ERROR, MSG_BUTTONS_OK, kQuickActionTargetCaption);
    target_->setFocus();
    return;
  }
  // The direct choice is stored as 1 or 0 and the text field as it stands; "true" switches
  // QuickAction on.
  StoreQuickAction(context_.settings, true, direct_->isChecked() ? 1 : 0, SpaceChoice(), folder);
  accept();
}

// No folder check is made here, so an empty or invalid folder is stored as it was typed.
void cQuickActionDialog::SwitchOff() {
  StoreQuickAction(context_.settings, false, direct_->isChecked() ? 1 : 0, SpaceChoice(),
                   lm::FromQString(target_->text()));
  accept();
}

void cQuickActionDialog::Browse() {
  std::u16string path = lm::FromQString(target_->text());
  // A field that is empty or only whitespace starts the folder search at browseStart.
  if (lm::TrimView(path).empty()) path = context_.settings.globalOptions.quickAction.browseStart;
  // The field takes the chosen path only when BrowseForFolder returns true.
  if (BrowseForFolder(context_.services, this, path,
                      QStringLiteral("Zielordner für QuickAction suchen"), false))
    target_->setText(lm::ToQString(path));
}

// BeginQuickActionDialog runs even when the user then cancels. Only SwitchOn and SwitchOff accept
// the dialog, while Abbrechen, Escape and closing the window all reject it, so the result is true
// only after on or off.
bool QuickActionDialog(cAppContext& context, QWidget* owner) {
  BeginQuickActionDialog(context);
  cQuickActionDialog dialog(context, owner);
  return dialog.exec() == QDialog::Accepted;
}
