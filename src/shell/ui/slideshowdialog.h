// Dialog "Diashow Optionen": repeating at the end and the interval. OK stores both for all
// pictures and the interval also for the picture being shown.
#pragma once

#include <QDialog>

#include "shell/extrasettings.h"
#include "shell/shellcontext.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class cDiashowOptionDialog : public QDialog {
  Q_OBJECT

 public:
  explicit cDiashowOptionDialog(cShellContext& context, QWidget* parent = nullptr);

  QWidget* Control(int id) const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* HelpButton() const { return help_; }
  cSlideShowOptionsState Read() const;

  void accept() override;

 private:
  cShellContext& context_;
  QCheckBox* repeat_;
  QLineEdit* interval_;
  QPushButton* ok_;
  QPushButton* help_;
};
