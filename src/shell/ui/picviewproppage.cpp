/*
 * Builds the "Bildansicht" page: four check boxes, the slide-show interval as text, and two group
 * boxes for the window and full-screen look. The colours live in cColorBox controls and change
 * only through the chooseColor dialog. The two item sets live in plain members: only editItemSet
 * changes them, and Show and Read carry them through without displaying them. Both dialogs come in
 * cPicViewDialogs, so a missing one makes its buttons do nothing or leaves them disabled.
 */
#include "shell/ui/picviewproppage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "info/itemsets.h"
#include "shell/ui/colorbox.h"
#include "shell/ui/qtext.h"

namespace {

using S = cPicViewPageState;

}  // namespace

cPicViewPropPage::cPicViewPropPage(cPicViewDialogs dialogs, QWidget* parent)
    : cStatePage(QStringLiteral("Bildansicht"), HELP_PICTURE_VIEW_PAGE, parent),
      dialogs_(std::move(dialogs)) {
  // Makes a check box on the page and registers it under its number in one step.
  const auto check = [this](int id, const char* text) {
    return Register(id, new QCheckBox(QString::fromUtf8(text), this));
  };
  fullScreen_ = check(S::IDC_FULL_SCREEN, "Vollbildanzeige");
  autoRotate_ = check(S::IDC_AUTO_ROTATE, "Bild automatisch drehen nach Metadaten-Info");
  animations_ = check(S::IDC_ANIMATIONS, "Animierte GIF-Bilder abspielen");
  hidePointer_ = check(S::IDC_HIDE_POINTER, "Mauszeiger aus Bild ausblenden");
  interval_ = Register(S::IDC_INTERVAL, new QLineEdit(this));
  auto* intervalRow = new QHBoxLayout;
  intervalRow->addWidget(new QLabel(QStringLiteral("Diashow Intervall (Sekunden)"), this));
  intervalRow->addWidget(interval_);
  intervalRow->addStretch();

  // Checked once here, so the buttons keep the enabled state they get at construction.
  const bool itemSets = static_cast<bool>(dialogs_.editItemSet);
  auto* window = new QGroupBox(QStringLiteral("Fenster"), this);
  // The button opens the chooser; the colour box beside it only shows the colour that Read
  // returns.
  auto* windowColorButton =
      Register(S::IDC_WINDOW_COLOR, new QPushButton(QStringLiteral("Hintergrundfarbe..."), window));
  windowColor_ = Register(S::IDC_WINDOW_COLOR_BOX, new cColorBox(window));
  auto* statusButton = Register(S::IDC_STATUS_ITEMS,
                                new QPushButton(QStringLiteral("Inhalt Statuszeile..."), window));
  statusButton->setEnabled(itemSets);
  auto* windowLayout = new QGridLayout(window);
  windowLayout->addWidget(windowColorButton, 0, 0);
  windowLayout->addWidget(windowColor_, 0, 1);
  windowLayout->addWidget(statusButton, 1, 0);
  // Column 2 holds nothing and takes all spare width, so the buttons and boxes stay at the left.
  windowLayout->setColumnStretch(2, 1);

  auto* full = new QGroupBox(QStringLiteral("Vollbild"), this);
  auto* fullColorButton = Register(S::IDC_FULL_SCREEN_COLOR,
                                   new QPushButton(QStringLiteral("Hintergrundfarbe..."), full));
  fullScreenColor_ = Register(S::IDC_FULL_SCREEN_COLOR_BOX, new cColorBox(full));
  auto* titleButton =
      Register(S::IDC_TITLE_ITEMS, new QPushButton(QStringLiteral("Inhalt Bildtitel..."), full));
  titleButton->setEnabled(itemSets);
  titleDisplay_ = Register(S::IDC_TITLE_DISPLAY, new QComboBox(full));
  // The position of the chosen entry, 0 to 3, is titleDisplayIndex.
  titleDisplay_->addItems({QStringLiteral("keine"), QStringLiteral("unten"), QStringLiteral("oben"),
                           QStringLiteral("unten und oben")});
  titleAlways_ =
      Register(S::IDC_TITLE_ALWAYS,
               new QCheckBox(QStringLiteral("Bildtitel immer sichtbar bei Autozoom"), full));
  auto* fullLayout = new QGridLayout(full);
  fullLayout->addWidget(fullColorButton, 0, 0);
  fullLayout->addWidget(fullScreenColor_, 0, 1);
  fullLayout->addWidget(titleButton, 1, 0);
  fullLayout->addWidget(new QLabel(QStringLiteral("Anzeige Bildtitel:"), full), 2, 0);
  fullLayout->addWidget(titleDisplay_, 2, 1);
  // The check box spans row 3 over all three columns, so its long text is not squeezed into column
  // 0.
  fullLayout->addWidget(titleAlways_, 3, 0, 1, 3);
  fullLayout->setColumnStretch(2, 1);

  connect(windowColorButton, &QPushButton::clicked, this, [this] { ChooseColor(windowColor_); });
  connect(fullColorButton, &QPushButton::clicked, this, [this] { ChooseColor(fullScreenColor_); });
  // Both item buttons edit through EditItems, each on its own member.
  connect(statusButton, &QPushButton::clicked, this,
          [this] { EditItems(statusLineItems_, ITEMSET_KIND_STATUS); });
  connect(titleButton, &QPushButton::clicked, this,
          [this] { EditItems(titleItems_, ITEMSET_KIND_TITLE); });

  auto* layout = new QVBoxLayout(this);
  for (QCheckBox* box : {fullScreen_, autoRotate_, animations_, hidePointer_})
    layout->addWidget(box);
  layout->addLayout(intervalRow);
  layout->addWidget(window);
  layout->addWidget(full);
  layout->addStretch();
}

void cPicViewPropPage::ChooseColor(cColorBox* box) {
  // Without a chooser the click does nothing.
  if (!dialogs_.chooseColor) return;
  // A cancelled chooser returns nothing, and the box keeps its colour.
  if (const std::optional<int32_t> color = dialogs_.chooseColor(this, box->Color()))
    box->SetColor(*color);
}

void cPicViewPropPage::EditItems(int32_t& items, int kind) {
  if (!dialogs_.editItemSet) return;
  // The dialog works on a copy, so a cancelled edit leaves the member untouched. statusLineItems_
  // goes along as the fourth argument for both kinds.
  int32_t edited = items;
  if (dialogs_.editItemSet(this, edited, kind, statusLineItems_)) items = edited;
}

void cPicViewPropPage::Show(const cPicViewPageState& state) {
  fullScreen_->setChecked(state.fullScreen);
  autoRotate_->setChecked(state.autoRotate);
  animations_->setChecked(state.playAnimations);
  hidePointer_->setChecked(state.hideMousePointer);
  // The interval is shown as text. Read returns it as typed, and checking it is left to the
  // state's Store.
  interval_->setText(lm::ToQString(state.interval));
  windowColor_->SetColor(state.windowBackColor);
  fullScreenColor_->SetColor(state.fullScreenBackColor);
  // These are held until Read. Only the item dialogs change them in between.
  statusLineItems_ = state.statusLineItems;
  titleItems_ = state.titleItems;
  titleDisplay_->setCurrentIndex(state.titleDisplayIndex);
  titleAlways_->setChecked(state.titleAlwaysVisible);
}

cPicViewPageState cPicViewPropPage::Read() const {
  // The state is default-built, then each field is set from its control or member.
  cPicViewPageState state;
  state.fullScreen = fullScreen_->isChecked();
  state.autoRotate = autoRotate_->isChecked();
  state.playAnimations = animations_->isChecked();
  state.hideMousePointer = hidePointer_->isChecked();
  state.interval = lm::FromQString(interval_->text());
  state.windowBackColor = windowColor_->Color();
  state.fullScreenBackColor = fullScreenColor_->Color();
  state.statusLineItems = statusLineItems_;
  state.titleItems = titleItems_;
  state.titleDisplayIndex = titleDisplay_->currentIndex();
  state.titleAlwaysVisible = titleAlways_->isChecked();
  return state;
}
