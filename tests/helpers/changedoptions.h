// A settings record for the tests of the settings pages and dialogs: every field the sheet
// "Einstellungen" shows differs from its default, in the form the pages write it back, so that
// loading and storing leaves it as it is.
#pragma once

#include "shell/options.h"

namespace lmtest {

inline cOptions ChangedOptions() {
  cOptions o;
  o.autoZoomMode = -3;
  o.zoomFactorPercent = 250;
  o.zoomStepSet = 3;
  o.smoothingMethod = -5;
  o.smoothingMask = 0;
  o.widthDistortPercent = 140;
  o.widthDistortOn = 1;
  o.pictureMode = -1;
  o.slideShowIntervalMs = 2250;
  o.titleDisplay = 2;
  o.titleAlwaysVisible = 1;
  o.autoRotate = 1;
  o.statusLineItems = 0x10000003;
  o.titleItems = 0x10000101;
  o.windowBackColor = 0x0000FF;      // red
  o.fullScreenBackColor = 0x00FF00;  // green
  o.showAllFileTypes = 1;
  o.numericNameSort = 0;
  o.folderTreeFlags = 0;
  o.joystickEnabled = 1;
  o.joystickInBackground = 1;
  o.joystickInvert = 2;
  o.prefetchNext = 0;
  o.keepPrevious = 0;
  o.showOnlyWhenComplete = 1;
  o.playAnimations = 0;
  o.scriptExtension = u"bilder";
  o.showScriptFiles = 0;
  o.hideMousePointer = 0;
  o.scriptEncoding = 3;
  o.thumbSize = 160;
  return o;
}

}  // namespace lmtest
