// The pages of the sheet "Undokum. Einstellungen": the joystick buttons' delay and reading files
// asynchronously, and while testing a page "Test" that holds nothing yet.
#pragma once

#include "shell/extrasettings.h"
#include "shell/ui/optionsheet.h"

class QCheckBox;
class QLineEdit;

class cUndocOptionPropPage : public cStatePage<cUndocPageState> {
  Q_OBJECT

 public:
  explicit cUndocOptionPropPage(QWidget* parent = nullptr);
  void Show(const cUndocPageState& state) override;
  cUndocPageState Read() const override;

 private:
  QLineEdit* delay_;
  QCheckBox* asyncRead_;
};

class cTestOptionPropPage : public cOptionPage {
  Q_OBJECT

 public:
  enum : int { IDD = 3600, IDC_UNUSED = 3601 };

  explicit cTestOptionPropPage(QWidget* parent = nullptr);
  void Load(const cOptions&) override {}
  tFieldCheck Store(cOptions&) const override { return std::nullopt; }
};
