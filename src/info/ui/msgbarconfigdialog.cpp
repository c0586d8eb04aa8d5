/*
 * Builds the item-set dialog: a checkable list with one row per catalogue bit taken from
 * ItemSetRows, a reset group, and OK, Abbrechen and Hilfe. items_ is the working set. CheckRows
 * copies its row bits into the check marks, and both reset buttons replace items_ and then call
 * CheckRows. On OK, accept passes items_ and the checked bits through ItemSetAfterOk before
 * closing, and EditItemSet reads the result through Items. F1 and the Hilfe button both show the
 * kind's help topic.
 */
#include "info/ui/msgbarconfigdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "info/itemsetedit.h"
#include "info/itemsets.h"
#include "shell/services.h"
#include "shell/ui/qtext.h"

namespace {

struct cKindTexts {
  const char16_t* caption;
  const char16_t* group;
  int helpTopic;
};

// Any kind other than ITEMSET_KIND_TITLE gets the status line's caption, group text and help topic
// 105.
cKindTexts TextsOf(int kind) {
  if (kind == ITEMSET_KIND_TITLE) {
    return {u"Konfiguration Bildtitel (Vollbild)", u"Anzuzeigende Werte im Bildtitel", 106};
  }
  return {u"Konfiguration Statuszeile (Fenster)", u"Anzuzeigende Werte in Statuszeile", 105};
}

}  // namespace

// likeStatus_ is computed once here from statusItems, so "Wie Statuszeile" always restores the
// value taken when the dialog opened.
cMsgBarConfigDialog::cMsgBarConfigDialog(int kind, uint32_t items, uint32_t statusItems,
                                         cServices* services, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      items_(InitialDialogItemSet(items, kind, statusItems)),
      likeStatus_(LikeStatusItemSet(statusItems)),
      services_(services),
      rows_(ItemSetRows(kind)) {
  const cKindTexts texts = TextsOf(kind);
  setWindowTitle(lm::ToQString(texts.caption));

  group_ = new QGroupBox(lm::ToQString(texts.group), this);
  list_ = new QListWidget(group_);
  // Row i shows catalogue item rows_[i]. CheckRows and CheckedItems rely on the list order
  // matching rows_.
  for (const int bit : rows_) {
    auto* row = new QListWidgetItem(QStringLiteral(" ") + lm::ToQString(kInfoItems[bit].label), list_);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  }
  auto* groupLayout = new QVBoxLayout(group_);
  groupLayout->addWidget(list_);

  auto* reset = new QGroupBox(QStringLiteral("Zurücksetzen"), this);
  standard_ = new QPushButton(QStringLiteral("Standard"), reset);
  likeStatusButton_ = new QPushButton(QStringLiteral("Wie Statuszeile"), reset);
  // For the status kind the button still exists but stays hidden, so Control(IDC_LIKE_STATUS)
  // returns a hidden widget.
  likeStatusButton_->setVisible(kind == ITEMSET_KIND_TITLE);
  auto* resetLayout = new QHBoxLayout(reset);
  resetLayout->addWidget(standard_);
  resetLayout->addWidget(likeStatusButton_);
  resetLayout->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  help_ = buttons->addButton(QStringLiteral("Hilfe"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, &cMsgBarConfigDialog::Help);
  connect(standard_, &QPushButton::clicked, this, [this] {
    // StandardItemSet carries the ITEMSET_STANDARD mark, which stays in items_ until accept
    // combines it with the check marks.
    items_ = StandardItemSet(kind_);
    CheckRows();
  });
  connect(likeStatusButton_, &QPushButton::clicked, this, [this] {
    items_ = likeStatus_;
    CheckRows();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group_);
  layout->addWidget(reset);
  layout->addWidget(buttons);
  // Runs after every row exists, so the first check marks reflect items_.
  CheckRows();
}

// Unknown ids, IDD among them, give null.
QWidget* cMsgBarConfigDialog::Control(int id) const {
  switch (id) {
    case IDC_STANDARD:
      return standard_;
    case IDC_LIST:
      return list_;
    case IDC_HELP:
      return help_;
    case IDC_LIKE_STATUS:
      return likeStatusButton_;
    case IDC_GROUP:
      return group_;
    default:
      return nullptr;
  }
}

// Only the row bits are read, so marker bits such as ITEMSET_STANDARD never show. For example,
// with rows_[0] == 3 and bit 3 set in items_, the first row is checked.
void cMsgBarConfigDialog::CheckRows() {
  for (int i = 0; i < list_->count(); ++i) {
    const bool on = (items_ >> rows_[static_cast<size_t>(i)]) & 1u;
    list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

// The result holds catalogue bits only and no marker bits. For example, with rows 0 and 2 checked
// for bits 1 and 5, it is 0x22.
uint32_t cMsgBarConfigDialog::CheckedItems() const {
  uint32_t checked = 0;
  for (int i = 0; i < list_->count(); ++i) {
    if (list_->item(i)->checkState() == Qt::Checked) checked |= 1u << rows_[static_cast<size_t>(i)];
  }
  return checked;
}

void cMsgBarConfigDialog::accept() {
  // ItemSetAfterOk sees both the set held before OK and the check marks. items_ is set before
  // QDialog::accept, so Items() holds the result once exec returns.
  items_ = ItemSetAfterOk(items_, CheckedItems());
  QDialog::accept();
}

void cMsgBarConfigDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    Help();
    return;
  }
  // Esc and Enter reach QDialog here and close the dialog as usual.
  QDialog::keyPressEvent(event);
}

void cMsgBarConfigDialog::Help() {
  // With no services nothing happens.
  if (services_) services_->ShowHelpTopic(TextsOf(kind_).helpTopic);
}

bool EditItemSet(QWidget* parent, uint32_t& items, int kind, uint32_t statusItems,
                 cServices* services) {
  cMsgBarConfigDialog dialog(kind, items, statusItems, services, parent);
  // On Abbrechen, items is left untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  items = dialog.Items();
  return true;
}
