/*
 * Qt dialog for the mark file. Two labels show the chosen file's name and folder, Open and Close
 * buttons change which file is chosen, and four check boxes hold the flags. All edits go to
 * choices_, a copy taken from the context at construction. OpenFile and CloseFile change only that
 * copy, then refresh the labels and buttons through UpdateControls. Nothing reaches the context
 * until accept merges the check boxes into the copy through Choices and hands it to
 * ApplyMarkFileChoices, so Cancel drops every change.
 */
#include "fileops/ui/markfiledialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "shell/ui/qtext.h"
#include "support/nativepath.h"
#include "support/paths.h"

// choices_ must be filled before the body runs, because the body reads its flags for the check
// boxes and its path in UpdateControls. The declaration order in the class puts context_ and
// folderWindowFolder_ before it, which keeps this order.
cMarkFileDialog::cMarkFileDialog(cFileOpsContext& context, std::u16string folderWindowFolder,
                                 QWidget* parent)
    : QDialog(parent),
      context_(context),
      folderWindowFolder_(std::move(folderWindowFolder)),
      choices_(MarkFileChoicesOf(context)) {
  setWindowTitle(QStringLiteral("Markierungsdatei"));

  auto* file = new QGroupBox(QStringLiteral("Markierungsdatei"), this);
  fileName_ = new QLabel(file);
  folder_ = new QLabel(file);
  // Plain text keeps a file name holding < or & from being read as markup. Selectable labels let
  // the user copy the name and the folder.
  for (QLabel* label : {fileName_, folder_}) {
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  open_ = new QPushButton(QStringLiteral("Datei öffnen"), file);
  close_ = new QPushButton(QStringLiteral("Datei schließen"), file);
  auto* texts = new QFormLayout;
  texts->addRow(QStringLiteral("Datei:"), fileName_);
  texts->addRow(QStringLiteral("Ort:"), folder_);
  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(open_);
  fileButtons->addWidget(close_);
  fileButtons->addStretch();
  auto* fileLayout = new QVBoxLayout(file);
  fileLayout->addLayout(texts);
  fileLayout->addLayout(fileButtons);

  auto* options = new QGroupBox(QStringLiteral("Optionen"), this);
  append_ = new QCheckBox(QStringLiteral("Neue Daten an bestehende Datei anhängen"), options);
  space_ = new QCheckBox(QStringLiteral("Leertaste zum Auslösen der Funktion verwenden"), options);
  remark_ = new QCheckBox(QStringLiteral("Eingabefeld für Bemerkung anzeigen"), options);
  relative_ = new QCheckBox(QStringLiteral("Dateinamen relativ angeben"), options);
  append_->setChecked(choices_.flags & MARKFILE_APPEND);
  space_->setChecked(choices_.flags & MARKFILE_SPACE_WRITES);
  remark_->setChecked(choices_.flags & MARKFILE_ASK_REMARK);
  relative_->setChecked(choices_.flags & MARKFILE_RELATIVE);
  auto* optionsLayout = new QVBoxLayout(options);
  for (QCheckBox* box : {append_, space_, remark_, relative_}) optionsLayout->addWidget(box);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // The texts are set by hand, so the buttons read in German whatever language Qt itself uses.
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(open_, &QPushButton::clicked, this, &cMarkFileDialog::OpenFile);
  connect(close_, &QPushButton::clicked, this, &cMarkFileDialog::CloseFile);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file);
  layout->addWidget(options);
  layout->addWidget(buttons);
  setMinimumWidth(420);
  // Fills the labels and sets the two buttons for the choices_ taken from the context.
  UpdateControls();
}

// Maps the dialog's control numbers to its widgets, for code that addresses controls by number.
// IDD and any unknown number give nullptr.
QWidget* cMarkFileDialog::Control(int id) const {
  switch (id) {
    case IDC_FILE_NAME:
      return fileName_;
    case IDC_FOLDER:
      return folder_;
    case IDC_APPEND:
      return append_;
    case IDC_SPACE:
      return space_;
    case IDC_REMARK:
      return remark_;
    case IDC_OPEN:
      return open_;
    case IDC_CLOSE:
      return close_;
    case IDC_RELATIVE:
      return relative_;
    default:
      return nullptr;
  }
}

cMarkFileChoices cMarkFileDialog::Choices() const {
  cMarkFileChoices choices = choices_;
  // The flags are rebuilt from the four boxes alone, so only these four bits come out. Everything
  // else in choices_, such as the path, is returned as OpenFile and CloseFile left it.
  choices.flags = (append_->isChecked() ? MARKFILE_APPEND : 0) |
                  (space_->isChecked() ? MARKFILE_SPACE_WRITES : 0) |
                  (remark_->isChecked() ? MARKFILE_ASK_REMARK : 0) |
                  (relative_->isChecked() ? MARKFILE_RELATIVE : 0);
  return choices;
}

void cMarkFileDialog::UpdateControls() {
  // With no path, both labels are cleared and only Open is enabled; with a path, only Close is. So
  // exactly one of the two buttons can be used.
  const bool set = !choices_.path.empty();
  // DisplayText is applied to the name and the folder after they are split, so each label shows
  // readable text even when the path's bytes are not.
  fileName_->setText(set ? lm::ToQString(lm::DisplayText(lm::FileNamePart(choices_.path)))
                         : QString());
  folder_->setText(set ? lm::ToQString(lm::DisplayText(lm::DirectoryPart(choices_.path)))
                       : QString());
  open_->setEnabled(!set);
  close_->setEnabled(set);
}

void cMarkFileDialog::OpenFile() {
  // The save request is built from the current choices, the script extension in the settings and
  // the folder window's folder. The answer goes straight to TakeChosenMarkFile, and the labels are
  // refreshed afterwards either way.
  const cFileDialogRequest request = MarkFileDialogRequest(
      choices_, context_.settings.globalOptions.scriptExtension, folderWindowFolder_);
  TakeChosenMarkFile(choices_, context_.services.FileDialogs().AskSavePath(request));
  UpdateControls();
}

void cMarkFileDialog::CloseFile() {
  // Changes only choices_; when the dialog is cancelled, the request is never passed on.
  RequestMarkFileClose(choices_);
  UpdateControls();
}

void cMarkFileDialog::accept() {
  // The choices are applied before QDialog::accept, so they are stored by the time exec returns
  // Accepted.
  ApplyMarkFileChoices(context_, Choices());
  QDialog::accept();
}

bool ShowMarkFileDialog(cFileOpsContext& context, QWidget* owner,
                        std::u16string_view folderWindowFolder) {
  // The dialog lives on the stack for the exec call. The return value only says whether OK was
  // pressed, because accept has already applied the effects.
  cMarkFileDialog dialog(context, std::u16string(folderWindowFolder), owner);
  return dialog.exec() == QDialog::Accepted;
}
