/*
 * Builds five settings pages, each a cStatePage over its own state record. The constructor creates
 * the controls and registers each under the state's IDC number. Show copies a state into the
 * controls, and Read builds a fresh state from them. Loading from and storing into cOptions, and
 * any checking, happen in the state types through cStatePage, so these pages only move values
 * between widgets and states. The registered numbers let the sheet find the control that a failed
 * Store names.
 */
#include "shell/ui/optionpages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "shell/ui/qtext.h"

namespace {

// Check boxes one under the other, then room.
QVBoxLayout* Column(QWidget* page, std::initializer_list<QWidget*> controls) {
  // The layout is installed on the page itself, so the page must not already have one. The stretch
  // after the controls keeps them at the top.
  auto* layout = new QVBoxLayout(page);
  for (QWidget* control : controls) layout->addWidget(control);
  layout->addStretch();
  return layout;
}

}  // namespace

cFileViewPropPage::cFileViewPropPage(QWidget* parent)
    : cStatePage(QStringLiteral("Ordneransicht"), HELP_FOLDER_VIEW_PAGE, parent) {
  using S = cFileViewPageState;
  // Register files the box under its IDC number and passes it through, so creating, registering
  // and keeping the pointer take one statement.
  allTypes_ =
      Register(S::IDC_ALL_TYPES, new QCheckBox(QStringLiteral("alle Dateitypen anzeigen"), this));
  numericSort_ =
      Register(S::IDC_NUMERIC_SORT,
               new QCheckBox(QStringLiteral("zahlengerechte Sortierung Dateinamen"), this));
  fastTree_ =
      Register(S::IDC_FAST_TREE,
               new QCheckBox(QStringLiteral("schneller, vereinfachter Aufbau Ordnerbaum"), this));
  Column(this, {allTypes_, numericSort_, fastTree_});
}

void cFileViewPropPage::Show(const cFileViewPageState& state) {
  allTypes_->setChecked(state.showAllFileTypes);
  numericSort_->setChecked(state.numericNameSort);
  fastTree_->setChecked(state.fastTree);
}

cFileViewPageState cFileViewPropPage::Read() const {
  // Brace initialization fills the state in its declared order, so these three values must keep
  // the order of cFileViewPageState.
  return {allTypes_->isChecked(), numericSort_->isChecked(), fastTree_->isChecked()};
}

cOptThumbPropPage::cOptThumbPropPage(QWidget* parent)
    : cStatePage(QStringLiteral("Vorschau"), HELP_THUMBNAIL_PAGE, parent) {
  size_ = Register(cThumbPageState::IDC_SIZE, new QComboBox(this));
  // The entries follow kSizes in order, so a combo index is a position in kSizes. That position is
  // the sizeIndex that Show sets and Read returns.
  for (int32_t size : cThumbPageState::kSizes)
    size_->addItem(lm::ToQString(cThumbPageState::EntryText(size)));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Vorschaubilder Größe:"), size_);
  auto* warning = new QLabel(
      QStringLiteral("Achtung: Große Vorschaubilder brauchen mehr Arbeitsspeicher und mehr "
                     "Zeit zum Aufbau. In Ordnern mit sehr vielen Bildern kann der Speicher "
                     "dann knapp werden."),
      this);
  // Without word wrap the long warning would widen the page to its full length on one line.
  warning->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(warning);
  layout->addStretch();
}

void cOptThumbPropPage::Show(const cThumbPageState& state) {
  // The index is handed to the combo unchecked, so it has to fit the entries built from kSizes.
  size_->setCurrentIndex(state.sizeIndex);
}

cThumbPageState cOptThumbPropPage::Read() const {
  return {size_->currentIndex()};
}

cJoyStickPropPage::cJoyStickPropPage(QWidget* parent)
    : cStatePage(QStringLiteral("Joystick"), HELP_JOYSTICK_PAGE, parent) {
  using S = cJoystickPageState;
  enabled_ = Register(S::IDC_ENABLED, new QCheckBox(QStringLiteral("Joystick verwenden"), this));
  background_ = Register(
      S::IDC_BACKGROUND,
      new QCheckBox(QStringLiteral("Joystick auch abfragen, wenn das Programm im Hintergrund ist"),
                    this));
  invertX_ = Register(S::IDC_INVERT_X,
                      new QCheckBox(QStringLiteral("Richtung links/rechts umkehren"), this));
  invertY_ = Register(S::IDC_INVERT_Y,
                      new QCheckBox(QStringLiteral("Richtung oben/unten umkehren"), this));
  // The four boxes stand in this order, one under the other.
  Column(this, {enabled_, background_, invertX_, invertY_});
}

void cJoyStickPropPage::Show(const cJoystickPageState& state) {
  enabled_->setChecked(state.enabled);
  background_->setChecked(state.inBackground);
  invertX_->setChecked(state.invertLeftRight);
  invertY_->setChecked(state.invertUpDown);
}

cJoystickPageState cJoyStickPropPage::Read() const {
  // These follow the member order of cJoystickPageState: enabled, background, left/right, up/down.
  return {enabled_->isChecked(), background_->isChecked(), invertX_->isChecked(),
          invertY_->isChecked()};
}

cPerformPropPage::cPerformPropPage(QWidget* parent)
    : cStatePage(QStringLiteral("Leistung"), HELP_PERFORMANCE_PAGE, parent) {
  using S = cPerformPageState;
  prefetch_ = Register(S::IDC_PREFETCH,
                       new QCheckBox(QStringLiteral("nächstes Bild im Voraus einlesen"), this));
  keepPrevious_ =
      Register(S::IDC_KEEP_PREVIOUS,
               new QCheckBox(QStringLiteral("vorheriges Bild im Speicher halten"), this));
  whenComplete_ =
      Register(S::IDC_WHEN_COMPLETE,
               new QCheckBox(
                   QStringLiteral("Bild erst anzeigen, wenn es vollständig eingelesen ist"), this));
  Column(this, {prefetch_, keepPrevious_, whenComplete_});
}

void cPerformPropPage::Show(const cPerformPageState& state) {
  prefetch_->setChecked(state.prefetchNext);
  keepPrevious_->setChecked(state.keepPrevious);
  whenComplete_->setChecked(state.showOnlyWhenComplete);
}

cPerformPageState cPerformPropPage::Read() const {
  // These follow the member order of cPerformPageState: prefetch, keep previous, show when
  // complete.
  return {prefetch_->isChecked(), keepPrevious_->isChecked(), whenComplete_->isChecked()};
}

cOptScriptPropPage::cOptScriptPropPage(QWidget* parent)
    : cStatePage(QStringLiteral("Script"), HELP_SCRIPT_PAGE, parent) {
  using S = cScriptPageState;
  showScripts_ = Register(S::IDC_SHOW_SCRIPTS,
                          new QCheckBox(QStringLiteral("Scriptdateien anzeigen / öffnen"), this));
  extension_ = Register(S::IDC_EXTENSION, new QLineEdit(this));
  // Typing stops at kMaxScriptExtension characters.
  extension_->setMaxLength(static_cast<int>(kMaxScriptExtension));
  encoding_ = Register(S::IDC_ENCODING, new QComboBox(this));
  // The positions 0, 1 and 2 of these entries are the encodingIndex values that Show and Read
  // exchange.
  encoding_->addItems({QStringLiteral("ANSI"), QStringLiteral("UTF-8"), QStringLiteral("UNICODE")});
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("mit Endung:"), extension_);
  form->addRow(QStringLiteral("Kodierung:"), encoding_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(showScripts_);
  layout->addLayout(form);
  layout->addStretch();
}

void cOptScriptPropPage::Show(const cScriptPageState& state) {
  showScripts_->setChecked(state.showScriptFiles);
  extension_->setText(lm::ToQString(state.extension));
  encoding_->setCurrentIndex(state.encodingIndex);
}

cScriptPageState cOptScriptPropPage::Read() const {
  // The extension goes back exactly as typed; any check of it is up to the state's Store.
  return {showScripts_->isChecked(), lm::FromQString(extension_->text()),
          encoding_->currentIndex()};
}
