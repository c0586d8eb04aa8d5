// Page "Bildansicht": full screen, turning by the metadata, animations, the mouse pointer, the
// slide-show interval, the background colours of window and full screen, the contents of the
// status line and the title, and where the title is shown.
#pragma once

#include <QPushButton>
#include <cstdint>
#include <functional>
#include <optional>

#include "shell/settingspages.h"
#include "shell/ui/optionsheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class cColorBox;

// The dialogs the page opens from its buttons; tests give scripted ones.
struct cPicViewDialogs {
  // Chooses a colour starting from the current one; nothing when cancelled.
  std::function<std::optional<int32_t>(QWidget* parent, int32_t current)> chooseColor;
  // Edits an item set of the information line (kind ITEMSET_KIND_STATUS or ITEMSET_KIND_TITLE;
  // for the title with the status line's set for its "Wie Statuszeile" button); true with OK.
  // Without one the two buttons are disabled.
  std::function<bool(QWidget* parent, int32_t& items, int kind, int32_t statusItems)> editItemSet;
};

class cPicViewPropPage : public cStatePage<cPicViewPageState> {
  Q_OBJECT

 public:
  explicit cPicViewPropPage(cPicViewDialogs dialogs, QWidget* parent = nullptr);

  void Show(const cPicViewPageState& state) override;
  cPicViewPageState Read() const override;

 private:
  void ChooseColor(cColorBox* box);
  void EditItems(int32_t& items, int kind);

  cPicViewDialogs dialogs_;
  QCheckBox* fullScreen_;
  QCheckBox* autoRotate_;
  QCheckBox* animations_;
  QCheckBox* hidePointer_;
  QLineEdit* interval_;
  cColorBox* windowColor_;
  cColorBox* fullScreenColor_;
  QComboBox* titleDisplay_;
  QCheckBox* titleAlways_;
  // The item sets are edited by their dialogs, not shown.
  int32_t statusLineItems_ = 0;
  int32_t titleItems_ = 0;
};
