/*
 * Shows the picture information in one read-only text field below a tab bar that has the general
 * page and, when texts_.hasMeta, the metadata page. Tab changes made by the code run under a
 * QSignalBlocker, so only a user's choice reaches TabChosen and is recorded in state_.metaChosen.
 * SelectPage then draws the page itself through ShowPage, which sets the tab stops, picks the text
 * and shows the check box only on the metadata page. Update rereads the shared texts after they
 * were refreshed, and for a new picture it adds or removes the metadata tab.
 */
#include "info/ui/picinfodialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextOption>
#include <QVBoxLayout>

#include "shell/services.h"
#include "shell/ui/qtext.h"

namespace {

constexpr int kHelpTopic = 104;
// Dialog units, converted at the resize below: a quarter of the average character width across and
// an eighth of the line height down.
constexpr int kWidthDlu = 248;
constexpr int kHeightDlu = 258;

// Text with CR LF line ends as the text field takes it.
QString FieldText(const std::u16string& text) {
  // Every CR is dropped, so "a\r\nb" becomes "a\nb".
  QString field = lm::ToQString(text);
  field.remove(QLatin1Char('\r'));
  return field;
}

}  // namespace

cPicInfoDialog::cPicInfoDialog(const cPicInfoTexts& texts, cPicInfoDialogState& state,
                               cServices* services, QWidget* parent)
    : QDialog(parent), texts_(texts), state_(state), services_(services) {
  setWindowTitle(QStringLiteral("Bildinformation"));
  tabs_ = new QTabBar(this);
  tabs_->setExpanding(false);
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  showAll_ = new QCheckBox(QStringLiteral("Alle Werte anzeigen"), this);
  auto* buttons = new QDialogButtonBox(this);
  close_ = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(tabs_, &QTabBar::currentChanged, this, &cPicInfoDialog::TabChosen);
  connect(showAll_, &QCheckBox::clicked, this, &cPicInfoDialog::ShowAllClicked);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->addWidget(tabs_);
  layout->addWidget(text_, 1);
  layout->addSpacing(6);
  layout->addWidget(showAll_);
  layout->addSpacing(6);
  layout->addWidget(buttons);

  const QFontMetrics metrics(font());
  // With an average character width of 7 and a line height of 16, this gives 7*248/4 = 434 by
  // 16*258/8 = 516 pixels.
  resize(metrics.averageCharWidth() * kWidthDlu / 4, metrics.height() * kHeightDlu / 8);

  {
    // Adding the first tab makes it current and would emit currentChanged. Blocking keeps
    // TabChosen from overwriting state_.metaChosen before it is read below.
    const QSignalBlocker blocker(tabs_);
    tabs_->addTab(QStringLiteral("Allgemein"));
    showAll_->setChecked(state_.showAll);
    if (texts_.hasMeta) tabs_->addTab(QStringLiteral("Metadaten"));
  }
  // The metadata page opens only when it exists and was the last one chosen.
  SelectPage(state_.metaChosen && HasMetaPage() ? kMetaPage : kGeneralPage);
}

QWidget* cPicInfoDialog::Control(int id) const {
  switch (id) {
    case IDC_TABS:
      return tabs_;
    case IDC_TEXT:
      return text_;
    case IDC_SHOW_ALL:
      return showAll_;
    default:
      return nullptr;
  }
}

void cPicInfoDialog::SelectPage(int page) {
  {
    const QSignalBlocker blocker(tabs_);
    // Blocked so that a page chosen by the code is not recorded as the user's choice. ShowPage is
    // called explicitly because the signal does not arrive.
    tabs_->setCurrentIndex(page);
  }
  ShowPage(page);
}

void cPicInfoDialog::ShowPage(int page) {
  const bool meta = page == kMetaPage;
  // Tab stops in dialog units: the values line up after the labels.
  const int dlu = QFontMetrics(text_->font()).averageCharWidth();
  // With an average width of 8, the metadata stops fall at 112*8/4 = 224 and 128*8/4 = 256 pixels,
  // and the general stops at 192 and 224.
  const int first = meta ? 112 : 96;
  QTextOption option = text_->document()->defaultTextOption();
  option.setTabs({QTextOption::Tab(first * dlu / 4.0, QTextOption::LeftTab),
                  QTextOption::Tab((first + 16) * dlu / 4.0, QTextOption::LeftTab)});
  text_->document()->setDefaultTextOption(option);
  if (meta) {
    text_->setPlainText(FieldText(state_.showAll ? texts_.fullMeta : texts_.selectedMeta));
  } else {
    text_->setPlainText(FieldText(texts_.general));
  }
  showAll_->setVisible(meta);
}

void cPicInfoDialog::TabChosen(int page) {
  // Reached only through a tab change by the user, since every change made by the code is blocked.
  state_.metaChosen = page == kMetaPage;
  ShowPage(page);
}

void cPicInfoDialog::ShowAllClicked(bool checked) {
  // A click counts only on the metadata page, the only page where the box shows.
  if (tabs_->currentIndex() != kMetaPage) return;
  state_.showAll = checked;
  ShowPage(kMetaPage);
}

void cPicInfoDialog::Update(bool full) {
  if (full) {
    // With full, the tabs follow texts_.hasMeta. A metadata tab that is added again is selected
    // only if the user last chose it.
    if (texts_.hasMeta && !HasMetaPage()) {
      {
        const QSignalBlocker blocker(tabs_);
        tabs_->addTab(QStringLiteral("Metadaten"));
      }
      SelectPage(state_.metaChosen ? kMetaPage : kGeneralPage);
    } else if (!texts_.hasMeta && HasMetaPage()) {
      {
        const QSignalBlocker blocker(tabs_);
        tabs_->removeTab(kMetaPage);
      }
      SelectPage(kGeneralPage);
    }
  }
  // The general page is redrawn on every update. The metadata text is set again only on full, so a
  // partial update leaves it as it stands.
  if (tabs_->currentIndex() != kMetaPage) {
    SelectPage(kGeneralPage);
  } else if (full) {
    ShowPage(kMetaPage);
  }
  // Paints at once rather than waiting for the event loop.
  repaint();
}

void cPicInfoDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // With no services, F1 does nothing. The key is still consumed.
    if (services_) services_->ShowHelpTopic(kHelpTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}
