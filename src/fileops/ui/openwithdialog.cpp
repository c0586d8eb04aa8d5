/*
 * Builds the Open With dialog from DescribeOpenWith's view. OpenWith then runs the dialog and
 * passes the chosen action to PerformOpenWithAction. Each entry of kOpenWithButtons becomes a
 * picture and a button in the file group or the folder group, stored in buttons_ under its action
 * bit. A click records that bit, masked by the allowed set, and accepts. Cancel, Escape or closing
 * the window leave chosen_ at OPEN_WITH_NONE, and OpenWith returns 0 without doing anything.
 */
#include "fileops/ui/openwithdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "fileops/ui/openwithicons.h"
#include "shell/ui/qtext.h"
#include "support/nativepath.h"

cOpenWithDialog::cOpenWithDialog(cShellContext& context, std::u16string_view path, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(QStringLiteral("Öffnen mit..."));
  const cOpenWithView view = DescribeOpenWith(path);
  // allowed_ is kept for Choose, which masks the clicked action once more.
  allowed_ = view.allowed;

  // Names that are not UTF-8 are shown with their odd bytes written out.
  const auto shown = [](std::u16string_view text) { return lm::ToQString(lm::DisplayText(text)); };
  prompt_ = new QLabel(shown(view.prompt), this);
  prompt_->setWordWrap(true);
  prompt_->setTextFormat(Qt::PlainText);
  fileGroup_ = new QGroupBox(shown(view.fileGroup), this);
  folderGroup_ = new QGroupBox(shown(view.folderGroup), this);
  auto* fileLayout = new QGridLayout(fileGroup_);
  auto* folderLayout = new QGridLayout(folderGroup_);

  int index = 0;
  for (const cOpenWithButton& entry : kOpenWithButtons) {
    // The first kOpenWithFileButtons entries go to the file group and the rest to the folder
    // group, and each group numbers its rows from 0. With four file buttons, entry 5 lands in row
    // 1 of the folder group.
    const bool ofFile = index < static_cast<int>(kOpenWithFileButtons);
    QGroupBox* group = ofFile ? fileGroup_ : folderGroup_;
    QGridLayout* layout = ofFile ? fileLayout : folderLayout;
    const int row = ofFile ? index : index - static_cast<int>(kOpenWithFileButtons);
    ++index;
    // Every action the path allows has its button; a network folder offers the terminal too.
    const bool enabled = (entry.action & allowed_) != 0;
    auto* picture = new QLabel(group);
    picture->setPixmap(OpenWithIcon(entry.action, devicePixelRatioF()));
    picture->setEnabled(enabled);
    auto* button = new QPushButton(lm::ToQString(entry.text), group);
    // Without auto-default, a focused action button does not take over Enter from the cancel
    // button.
    button->setAutoDefault(false);
    button->setEnabled(enabled);
    layout->addWidget(picture, row, 0);
    layout->addWidget(button, row, 1);
    buttons_[entry.action] = button;
    // The action is copied into the lambda by value, so each button keeps its own bit after the
    // loop moves on.
    const int action = entry.action;
    connect(button, &QPushButton::clicked, this, [this, action] { Choose(action); });
  }

  cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  // Cancel is both the default button and the focused one, so pressing Enter ends the dialog
  // without an action.
  cancel_->setDefault(true);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [this] { context_.services.ShowHelpTopic(kHelpTopic); });

  auto* groups = new QHBoxLayout;
  groups->addWidget(fileGroup_);
  groups->addWidget(folderGroup_);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addLayout(groups);
  layout->addLayout(buttonRow);
  cancel_->setFocus();
}

QPushButton* cOpenWithDialog::ActionButton(int action) const {
  const auto found = buttons_.find(action);
  return found == buttons_.end() ? nullptr : found->second;
}

void cOpenWithDialog::Choose(int action) {
  // Masking with allowed_ turns a click on a bit the path does not allow into OPEN_WITH_NONE.
  chosen_ = action & allowed_;
  accept();
}

int OpenWith(QWidget* owner, cFileOpsContext& context, std::u16string_view path,
             const cHexViewHook& hexView) {
  cOpenWithDialog dialog(context, path, owner);
  // Any close other than an action button returns 0 here, before the launcher is touched.
  if (dialog.exec() != QDialog::Accepted) return 0;
  cNoProgramLauncher noLauncher;
  // A context without a launcher gets a cNoProgramLauncher, so PerformOpenWithAction still runs
  // and shows its messages.
  cProgramLauncher& launcher = context.launcher ? *context.launcher : noLauncher;
  return PerformOpenWithAction(context.services, dialog.ChosenAction(), path, launcher, hexView);
}
