/*
 * Builds the options dialog from its own copy of the given options. The chosen values are written
 * back into that copy only when accept succeeds, after the mask has been checked. Each maximum
 * picture count sits as item data in the combo box. Control maps the control numbers to their
 * widgets.
 */
#include "scripts/ui/scriptcreatedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "shell/ui/qtext.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

struct cMaximum {
  const char16_t* text;
  int32_t value;
};
// The values rise from entry to entry, and the constructor relies on that order to pick the first
// entry at least as large as the wanted count. The last entry is only offered when the test level
// is not zero.
constexpr cMaximum kMaxima[] = {{u" 5.000", 5000},
                                {u" 10.000", 10000},
                                {u" 20.000", 20000},
                                {u" unbegrenzt", kUnlimitedImages}};

}  // namespace

cScriptCreateDialog::cScriptCreateDialog(cAppContext& context, const cScriptCreateOptions& options,
                                         QWidget* parent)
    : QDialog(parent), context_(context), options_(options) {
  setWindowTitle(QStringLiteral("Script erstellen"));
  folder_ = new QLabel(lm::ToQString(options.startFolder), this);
  folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  subfolders_ = new QCheckBox(QStringLiteral("Einschließlich Unterordner"), this);
  maxImages_ = new QComboBox(this);
  pathTop_ = new QCheckBox(QStringLiteral(">path-Befehl für obersten Ordner"), this);
  pathAll_ = new QCheckBox(QStringLiteral(">path-/>subpath-Befehle für alle Ordner"), this);
  allRelative_ = new QCheckBox(QStringLiteral("alle Pfad-/Dateinamen relativ"), this);
  useMask_ = new QCheckBox(QStringLiteral("Maske verwenden"), this);
  mask_ = new QLineEdit(this);
  mask_->setMaxLength(static_cast<int>(lm::kMaxPath) + 1);

  // The unlimited entry is for testing only.
  const int entries = context.settings.pictureOptions.testLevel != 0 ? 4 : 3;
  // A maximum below 1000, unset or 0 included, is shown as 10000.
  const int32_t wanted = options.maxImages < 1000 ? 10000 : options.maxImages;
  // The last offered entry is the fallback. For example, with three entries a wanted 12000 skips
  // 5000 and 10000 and selects 20000 (index 2), and a wanted 50000 finds no match and also ends on
  // index 2.
  int selected = entries - 1;
  for (int i = 0; i < entries; ++i) {
    maxImages_->addItem(lm::ToQString(kMaxima[i].text), kMaxima[i].value);
    // Checking selected against its starting value makes the first matching entry win, and later
    // entries cannot override it.
    if (selected == entries - 1 && kMaxima[i].value >= wanted) selected = i;
  }
  maxImages_->setCurrentIndex(selected);
  subfolders_->setChecked(options.includeSubfolders);
  pathTop_->setChecked(options.pathForTopFolder);
  pathAll_->setChecked(options.pathForAllFolders);
  allRelative_->setChecked(options.allRelative);
  useMask_->setChecked(options.useMask);
  // An empty mask is shown as "*.*".
  mask_->setText(options.mask.empty() ? QStringLiteral("*.*") : lm::ToQString(options.mask));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Ordner:"), folder_);
  form->addRow(subfolders_);
  form->addRow(QStringLiteral("Max. Anzahl Bilddateien:"), maxImages_);
  form->addRow(pathTop_);
  form->addRow(pathAll_);
  form->addRow(allRelative_);
  form->addRow(useMask_);
  form->addRow(QStringLiteral("Maske für Datei- und Ordnernamen:"), mask_);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* create =
      buttons->addButton(QStringLiteral("Erstellen"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(QStringLiteral("Hilfe"), QDialogButtonBox::HelpRole);
  create->setDefault(true);
  // The pointer to the virtual QDialog::accept dispatches to the override, so the mask check also
  // runs for the "Erstellen" button.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A help-role button emits neither accepted nor rejected, so showing the help topic leaves the
  // dialog open.
  connect(help, &QPushButton::clicked, this,
          [this] { context_.services.ShowHelpTopic(kHelpTopic); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// Any number that is not listed gives nullptr.
QWidget* cScriptCreateDialog::Control(int id) const {
  switch (id) {
    case IDC_FOLDER:
      return folder_;
    case IDC_SUBFOLDERS:
      return subfolders_;
    case IDC_MAX_IMAGES:
      return maxImages_;
    case IDC_PATH_TOP:
      return pathTop_;
    case IDC_PATH_ALL:
      return pathAll_;
    case IDC_ALL_RELATIVE:
      return allRelative_;
    case IDC_USE_MASK:
      return useMask_;
    case IDC_MASK:
      return mask_;
    default:
      return nullptr;
  }
}

void cScriptCreateDialog::accept() {
  std::u16string mask = lm::FromQString(mask_->text());
  // The mask is trimmed before the check, and it is stored trimmed even when the mask is not used.
  lm::Trim(mask);
  // The mask is only checked when it is used, so an invalid mask is kept unchecked while "Maske
  // verwenden" is off.
  if (useMask_->isChecked()) {
    const std::u16string error = CheckScriptMask(mask);
    if (!error.empty()) {
      context_.services.ShowMessage(error, MSG_ICON_ERROR, MSG_BUTTONS_OK, kScriptMaskErrorCaption);
      mask_->setFocus();
      // Returning without QDialog::accept keeps the dialog open and leaves options_ unchanged.
      return;
    }
  }
  // The item data is the count from kMaxima, not the text shown.
  options_.maxImages = maxImages_->currentData().toInt();
  options_.includeSubfolders = subfolders_->isChecked();
  options_.pathForTopFolder = pathTop_->isChecked();
  options_.pathForAllFolders = pathAll_->isChecked();
  options_.allRelative = allRelative_->isChecked();
  options_.useMask = useMask_->isChecked();
  options_.mask = mask;
  QDialog::accept();
}
