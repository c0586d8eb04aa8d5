// The small pages of the sheet "Einstellungen": "Ordneransicht", "Vorschau", "Joystick",
// "Leistung" and "Script".
#pragma once

#include "shell/settingspages.h"
#include "shell/ui/optionsheet.h"

// The pages only hold pointers to these widgets, so declarations are enough here.
class QCheckBox;
class QComboBox;
class QLineEdit;

// Page "Ordneransicht": three check boxes for cFileViewPageState. Load and Store come from
// cStatePage.
class cFileViewPropPage : public cStatePage<cFileViewPageState> {
  Q_OBJECT

 public:
  explicit cFileViewPropPage(QWidget* parent = nullptr);
  void Show(const cFileViewPageState& state) override;
  cFileViewPageState Read() const override;

 private:
  QCheckBox* allTypes_;
  QCheckBox* numericSort_;
  QCheckBox* fastTree_;
};

// Page "Vorschau": one combo whose index is the size index of cThumbPageState, above a fixed
// memory warning.
class cOptThumbPropPage : public cStatePage<cThumbPageState> {
  Q_OBJECT

 public:
  explicit cOptThumbPropPage(QWidget* parent = nullptr);
  void Show(const cThumbPageState& state) override;
  cThumbPageState Read() const override;

 private:
  QComboBox* size_;
};

// Page "Joystick": four check boxes, one for each flag that Show and Read exchange.
class cJoyStickPropPage : public cStatePage<cJoystickPageState> {
  Q_OBJECT

 public:
  explicit cJoyStickPropPage(QWidget* parent = nullptr);
  void Show(const cJoystickPageState& state) override;
  cJoystickPageState Read() const override;

 private:
  QCheckBox* enabled_;
  QCheckBox* background_;
  QCheckBox* invertX_;
  QCheckBox* invertY_;
};

// Page "Leistung": three check boxes for the prefetch and display flags.
class cPerformPropPage : public cStatePage<cPerformPageState> {
  Q_OBJECT

 public:
  explicit cPerformPropPage(QWidget* parent = nullptr);
  void Show(const cPerformPageState& state) override;
  cPerformPageState Read() const override;

 private:
  QCheckBox* prefetch_;
  QCheckBox* keepPrevious_;
  QCheckBox* whenComplete_;
};

// Page "Script": a check box, the extension edit and the encoding combo.
class cOptScriptPropPage : public cStatePage<cScriptPageState> {
  Q_OBJECT

 public:
  explicit cOptScriptPropPage(QWidget* parent = nullptr);
  void Show(const cScriptPageState& state) override;
  cScriptPageState Read() const override;

 private:
  QCheckBox* showScripts_;
  QLineEdit* extension_;
  QComboBox* encoding_;
};
