// The help window: the help pages in a browser with "Inhalt", "Zurück" and "Vorwärts". One window
// for the run, made at the first call of the help and shown again at every later one.
#pragma once

#include <QString>
#include <QWidget>

class QKeyEvent;
class QTextBrowser;
class QToolButton;

class cHelpWindow : public QWidget {
  Q_OBJECT

 public:
  // contentsPage: the full path of the contents page.
  cHelpWindow(QWidget* owner, const QString& contentsPage);

  // Shows the page (a full path) and brings the window to the front.
  void ShowPage(const QString& pagePath);

  QTextBrowser* Browser() const { return browser_; }
  QToolButton* ContentsButton() const { return contents_; }
  QToolButton* BackButton() const { return back_; }
  QToolButton* ForwardButton() const { return forward_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateTitle();

  QString contentsPage_;
  QTextBrowser* browser_;
  QToolButton* contents_;
  QToolButton* back_;
  QToolButton* forward_;
};
