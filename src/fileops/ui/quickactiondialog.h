// The QuickAction dialog: what copy, move and the space key do, the target folder, and switching
// QuickAction on or off.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "context/appcontext.h"

class cQuickActionDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int {
    IDC_SPACE_MOVE = 3302,
    IDC_SPACE_COPY = 3303,
    IDC_SPACE_NONE = 3304,
    IDC_DIRECT = 3307,
    IDC_ASK = 3308,
    IDC_HELP = 3313,
    IDC_ON = 3314,
    IDC_OFF = 3315,
    IDC_TARGET = 3311,
    IDC_BROWSE = 3312,
  };
  static constexpr int kHelpTopic = 72;

  // Shows the QuickAction settings of the context; on and off store into them.
  explicit cQuickActionDialog(cAppContext& context, QWidget* parent = nullptr);
  QWidget* Control(int id) const;

 private:
  void SwitchOn();
  void SwitchOff();
  void Browse();
  int SpaceChoice() const;

  cAppContext& context_;
  QRadioButton* ask_;
  QRadioButton* direct_;
  QRadioButton* spaceNone_;
  QRadioButton* spaceCopy_;
  QRadioButton* spaceMove_;
  QLineEdit* target_;
  QPushButton* browse_;
  QPushButton* on_;
  QPushButton* off_;
  QPushButton* help_;
};

// Command 1041: forgets the moves that could be undone and shows the dialog; true when it was
// closed with on or off.
bool QuickActionDialog(cAppContext& context, QWidget* owner);
