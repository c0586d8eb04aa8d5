// Dialog "Info über LUMORA": the program's picture, its name and version, the build, and who
// makes it.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

class cAboutDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int { IDD = 4100, IDC_TEXT = 4101, IDB_PICTURE = 9901 };

  explicit cAboutDialog(QWidget* parent = nullptr);
  QLabel* Picture() const { return picture_; }
  QLabel* Text() const { return text_; }

 private:
  QLabel* picture_;
  QLabel* text_;
};

// The text of the dialog.
QString AboutText();
