// The application's text box: a label over a read-only text of several lines, and "Schließen".
// With a fixed-pitch font the text keeps its columns (dumps, tables).
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class cTextBox : public QDialog {
  Q_OBJECT

 public:
  // The text may end its lines with "\r\n" or "\n". The label is shown as plain text.
  cTextBox(QWidget* parent, const QString& title, const QString& label, const QString& text,
           bool fixedFont);

  QLabel* Label() const { return label_; }
  QPlainTextEdit* Text() const { return text_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  QLabel* label_;
  QPlainTextEdit* text_;
  QPushButton* close_;
};

// Shows the text box modally.
void TextBox(QWidget* parent, const QString& title, const QString& label, const QString& text,
             bool fixedFont);
