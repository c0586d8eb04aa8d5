// The application's one-line input box: a label, an edit field with a length limit, OK and
// "Abbrechen".
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class cInputBox : public QDialog {
  Q_OBJECT

 public:
  cInputBox(QWidget* parent, const QString& title, const QString& label, const QString& text,
            int maxLength);

  QString Text() const;
  QLineEdit* Edit() const { return edit_; }
  QLabel* Label() const { return label_; }

 private:
  QLabel* label_;
  QLineEdit* edit_;
};
