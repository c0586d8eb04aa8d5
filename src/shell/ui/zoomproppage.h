// Page "Zoom": the automatic size, a fixed zoom factor, the width distortion, the smoothing and
// the zoom steps. Used by the sheet "Einstellungen" and alone by "Zoom aktuelles Bild".
#pragma once

#include "shell/settingspages.h"
#include "shell/ui/optionsheet.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class cUpDownEdit;

class cZoomPropPage : public cStatePage<cZoomPageState> {
  Q_OBJECT

 public:
  // options: the record the page is shown for (its test level widens the zoom factor's range).
  explicit cZoomPropPage(const cOptions& options, QWidget* parent = nullptr);

  void Show(const cZoomPageState& state) override;
  cZoomPageState Read() const override;

 private:
  QButtonGroup* autoZoom_;
  cUpDownEdit* zoomFactor_;
  QCheckBox* distortOn_;
  cUpDownEdit* distort_;
  QCheckBox* smoothingOn_;
  QButtonGroup* smoothing_;
  QComboBox* zoomSteps_;
};
