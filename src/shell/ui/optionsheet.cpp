/*
 * Runs the tabbed settings sheet and the base of its pages. current_ names the tab last accepted
 * as current. A tab switch first stores the page being left into a scratch copy of the record. If
 * that store fails, ShowError switches back with the tab signals blocked, so the return is not
 * checked again. The help button is enabled and disabled with the current page's help topic.
 */
#include "shell/ui/optionsheet.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/services.h"
#include "shell/ui/updownedit.h"

cOptionPage::cOptionPage(const QString& title, int helpTopic, QWidget* parent)
    : QWidget(parent), title_(title), helpTopic_(helpTopic) {}

cOptionSheet::cOptionSheet(cServices& services, cOptions& record, const QString& title,
                           QWidget* parent)
    : QDialog(parent), services_(services), record_(record) {
  setWindowTitle(title);
  tabs_ = new QTabWidget(this);
  // Every page's tab in sight: the sheet is as wide as its tabs.
  tabs_->setUsesScrollButtons(false);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  cancel_ = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  help_ = buttons->addButton(QStringLiteral("Hilfe"), QDialogButtonBox::HelpRole);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &cOptionSheet::accept);
  connect(cancel_, &QPushButton::clicked, this, &cOptionSheet::reject);
  connect(help_, &QPushButton::clicked, this, &cOptionSheet::ShowHelp);
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          &cOptionSheet::ShowHelp);
  connect(tabs_, &QTabWidget::currentChanged, this, &cOptionSheet::PageChanged);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
  UpdateHelp();
}

void cOptionSheet::AddPage(cOptionPage* page) {
  // The page is filled from the record before it becomes visible as a tab.
  page->Load(record_);
  pages_.push_back(page);
  // Adding a tab can make it current. That is not a page change to check, so the signal is blocked
  // and current_ is synced by hand. For the first page the index goes from -1 to 0.
  const QSignalBlocker blocker(tabs_);
  tabs_->addTab(page, page->Title());
  current_ = tabs_->currentIndex();
  UpdateHelp();
}

cOptionPage* cOptionSheet::CurrentPage() const {
  // This uses current_, not the tab index, so while PageChanged runs it is still the page being
  // left.
  return pages_.empty() ? nullptr : pages_[static_cast<size_t>(current_)];
}

void cOptionSheet::PageChanged(int index) {
  // The page left is checked; with a value it cannot store it is shown again.
  cOptions scratch = record_;
  // The tab widget has already switched when this runs; current_ still names the page being left.
  if (const tFieldCheck error = pages_[static_cast<size_t>(current_)]->Store(scratch)) {
    ShowError(current_, *error);
    return;
  }
  current_ = index;
  UpdateHelp();
}

void cOptionSheet::accept() {
  cOptions result = record_;
  // The page shown first: it is the one the user may have left a wrong value in.
  if (const tFieldCheck error = CurrentPage() ? CurrentPage()->Store(result) : std::nullopt) {
    ShowError(current_, *error);
    return;
  }
  for (int i = 0; i < PageCount(); ++i) {
    if (const tFieldCheck error = Page(i)->Store(result)) {
      ShowError(i, *error);
      return;
    }
  }
  // Reached only when every page stored without error.
  record_ = result;
  QDialog::accept();
}

void cOptionSheet::ShowError(int index, const cFieldError& error) {
  {
    // Blocked so that switching back is not itself checked as a page change.
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(index);
  }
  current_ = index;
  UpdateHelp();
  services_.ShowMessage(error.message, MSG_ICON_ERROR);
  FocusField(Page(index)->Control(error.control));
}

void cOptionSheet::ShowHelp() {
  if (CurrentPage() && CurrentPage()->HelpTopic() != 0)
    services_.ShowHelpTopic(CurrentPage()->HelpTopic());
}

void cOptionSheet::UpdateHelp() {
  // Before the first AddPage there is no page, so the button starts disabled.
  help_->setEnabled(CurrentPage() && CurrentPage()->HelpTopic() != 0);
}

void FocusField(QWidget* control) {
  // A page may have no control under the error's number, and then only the message is shown.
  if (!control) return;
  control->setFocus(Qt::OtherFocusReason);
  // Selecting the text lets the user retype the rejected value at once.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
  if (auto* upDown = qobject_cast<cUpDownEdit*>(control)) upDown->SelectAll();
}
