/*
 * Shows the help pages in a window of its own: a text browser under a bar of contents, back and
 * forward buttons. The browser keeps the page history, and the back and forward buttons only
 * follow its availability signals. Each change of page renames the window after the page's
 * document title. ShowPage is the way in from outside: it loads a local file and brings a hidden,
 * minimized or covered window to the front.
 */
#include "shell/ui/helpwindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Creates a flat tool button with a label and a tooltip. The button is parented to the window, so
// the window owns and deletes it.
QToolButton* Button(QWidget* parent, const QString& text, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

cHelpWindow::cHelpWindow(QWidget* owner, const QString& contentsPage)
    : QWidget(owner, Qt::Window),
      contentsPage_(contentsPage),
      browser_(new QTextBrowser(this)),
      contents_(Button(this, QStringLiteral("Inhalt"), QStringLiteral("Inhaltsverzeichnis"))),
      back_(Button(this, QStringLiteral("Zurück"), QStringLiteral("Zurück (Alt+Links)"))),
      forward_(Button(this, QStringLiteral("Vorwärts"), QStringLiteral("Vorwärts (Alt+Rechts)"))) {
  // Closing only hides the window. The object, its history and its current page survive for the
  // next ShowPage.
  setAttribute(Qt::WA_DeleteOnClose, false);
  browser_->setOpenLinks(true);
  // Links to pages of the web go to the desktop's browser; the help's own pages stay here.
  browser_->setOpenExternalLinks(true);
  // There is nothing to go back or forward to yet. From here on the browser's backwardAvailable
  // and forwardAvailable signals switch these buttons.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(contents_, &QToolButton::clicked, this, [this] { ShowPage(contentsPage_); });
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, &cHelpWindow::UpdateTitle);

  auto* bar = new QHBoxLayout;
  bar->addWidget(contents_);
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_);
  resize(760, 640);
  // No page is loaded yet, so the title starts as the bare program name.
  UpdateTitle();
}

void cHelpWindow::ShowPage(const QString& pagePath) {
  browser_->setSource(QUrl::fromLocalFile(pagePath));
  show();
  // show() alone leaves a minimized window minimized, so it is restored first.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

// The title comes from the loaded page's document title; a page without one gives just the program
// name.
void cHelpWindow::UpdateTitle() {
  const QString page = browser_->documentTitle();
  setWindowTitle(page.isEmpty() ? QStringLiteral("LUMORA-Hilfe")
                                : QStringLiteral("LUMORA-Hilfe - %1").arg(page));
}

void cHelpWindow::keyPressEvent(QKeyEvent* event) {
  // Esc closes the help, as it leaves every other window of the program.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
