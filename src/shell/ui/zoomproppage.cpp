/*
 * Builds the Zoom page, registering each control under its cZoomPageState id, and maps the state
 * into and out of the controls. In the two radio groups, automatic size and smoothing, a button's
 * position in its group is the state's index. The zoom factor and width distortion are cUpDownEdit
 * fields holding text, and the zoom steps are a combo box whose index is the state's. Show and
 * Read rely on the order in which radios and combo items are added.
 */
#include "shell/ui/zoomproppage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "shell/ui/qtext.h"
#include "shell/ui/updownedit.h"

namespace {

using S = cZoomPageState;

struct cRadio {
  int id;
  const char* text;
};

// The radios of a group in their order; the index in the group is the state's index.
QButtonGroup* AddRadios(cOptionPage& page, std::initializer_list<cRadio> radios, QBoxLayout* layout,
                        const std::function<void(int, QWidget*)>& add) {
  // Parented to the page, so the group lives exactly as long as the page.
  auto* group = new QButtonGroup(&page);
  int index = 0;
  for (const cRadio& radio : radios) {
    auto* button = new QRadioButton(QString::fromUtf8(radio.text), &page);
    // Ids count from 0 in the order given, so checkedId equals the state's index; for example
    // "halbe Fensterfläche" is the fourth radio and gets id 3.
    group->addButton(button, index++);
    // The button is also registered with the page under its control id through the caller's
    // callable.
    add(radio.id, button);
    layout->addWidget(button);
  }
  return group;
}

}  // namespace

cZoomPropPage::cZoomPropPage(const cOptions& options, QWidget* parent)
    : cStatePage(QStringLiteral("Zoom"), HELP_ZOOM_PAGE, parent) {
  // Wraps the page's Register as a callable so that the free function AddRadios can register the
  // radios it creates.
  const auto add = [this](int id, QWidget* control) { Register(id, control); };

  auto* sizeBox = new QGroupBox(QStringLiteral("Automatische Größe"), this);
  auto* sizeLayout = new QVBoxLayout(sizeBox);
  // Index 0 is "Originalgröße" and index 4 is "fester Zoomfaktor:"; the factor field below belongs
  // to the last one.
  autoZoom_ = AddRadios(*this,
                        {{S::IDC_ORIGINAL, "Originalgröße"},
                         {3005, "Fenstergröße"},
                         {3006, "Fenstergröße, falls Bild zu groß"},
                         {3007, "halbe Fensterfläche"},
                         {S::IDC_FIXED, "fester Zoomfaktor:"}},
                        sizeLayout, add);
  // The factor's range comes from options and is fixed when the page is built; at most 5
  // characters can be typed.
  zoomFactor_ = Register(S::IDC_ZOOM_FACTOR,
                         new cUpDownEdit(cZoomPageState::ZoomFactorRange(options), 5, this));
  // The same widget is registered again under the spin id, because field and arrows are one
  // control here.
  Register(S::IDC_ZOOM_FACTOR_SPIN, zoomFactor_);
  auto* factorRow = new QHBoxLayout;
  factorRow->addSpacing(24);
  factorRow->addWidget(zoomFactor_);
  factorRow->addWidget(new QLabel(QStringLiteral("%"), this));
  factorRow->addStretch();
  sizeLayout->addLayout(factorRow);

  distortOn_ =
      Register(S::IDC_DISTORT_ON, new QCheckBox(QStringLiteral("Breite verzerren:"), this));
  // The distortion uses the constant kDistortRange and at most 3 characters.
  distort_ = Register(S::IDC_DISTORT, new cUpDownEdit(S::kDistortRange, 3, this));
  Register(S::IDC_DISTORT_SPIN, distort_);
  auto* distortRow = new QHBoxLayout;
  distortRow->addWidget(distortOn_);
  distortRow->addWidget(distort_);
  distortRow->addWidget(new QLabel(QStringLiteral("%"), this));
  distortRow->addStretch();

  auto* smoothBox = new QGroupBox(QStringLiteral("Glättung"), this);
  auto* smoothLayout = new QVBoxLayout(smoothBox);
  smoothingOn_ =
      Register(S::IDC_SMOOTHING_ON, new QCheckBox(QStringLiteral("Glättung verwenden"), this));
  smoothLayout->addWidget(smoothingOn_);
  smoothing_ = AddRadios(*this,
                         {{S::IDC_NO_SMOOTHING, "keine Glättung"},
                          {S::IDC_BILINEAR, "normal  (bilinear, schnell)"},
                          {S::IDC_HERMITE, "schärfer  (Hermite, schnell)"},
                          {S::IDC_SHARP_TO_SOFT, "scharf bis weich (größenabhängig)"},
                          {S::IDC_SOFTER, "weicher (größenabhängig)"}},
                         smoothLayout, add);

  zoomSteps_ = Register(S::IDC_ZOOM_STEPS, new QComboBox(this));
  // The order grob, mittel, fein is the order of zoomStepIndex.
  zoomSteps_->addItems({QStringLiteral("grob"), QStringLiteral("mittel"), QStringLiteral("fein")});
  auto* stepsRow = new QHBoxLayout;
  stepsRow->addWidget(new QLabel(QStringLiteral("Zoomstufen:"), this));
  stepsRow->addWidget(zoomSteps_);
  stepsRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sizeBox);
  layout->addLayout(distortRow);
  layout->addWidget(smoothBox);
  layout->addLayout(stepsRow);
  layout->addStretch();
}

void cZoomPropPage::Show(const cZoomPageState& state) {
  // Checking one radio of an exclusive group unchecks the rest.
  autoZoom_->button(state.autoZoomIndex)->setChecked(true);
  // Both numbers are set as text, so a stored value outside the field's range is shown as it is.
  zoomFactor_->SetText(lm::ToQString(state.zoomFactor));
  distortOn_->setChecked(state.widthDistortOn);
  distort_->SetText(lm::ToQString(state.widthDistort));
  smoothingOn_->setChecked(state.smoothingOn);
  smoothing_->button(state.smoothingIndex)->setChecked(true);
  zoomSteps_->setCurrentIndex(state.zoomStepIndex);
}

cZoomPageState cZoomPropPage::Read() const {
  cZoomPageState state;
  // checkedId gives -1 when no radio of the group is checked.
  state.autoZoomIndex = autoZoom_->checkedId();
  // The texts are read unparsed; parsing and range checks belong to the state, not to the page.
  state.zoomFactor = lm::FromQString(zoomFactor_->Text());
  state.widthDistortOn = distortOn_->isChecked();
  state.widthDistort = lm::FromQString(distort_->Text());
  state.smoothingOn = smoothingOn_->isChecked();
  state.smoothingIndex = smoothing_->checkedId();
  state.zoomStepIndex = zoomSteps_->currentIndex();
  return state;
}
