// The steps of the manual zoom ("Vergrößern", "Verkleinern") in units of 1/1200 (1200 = 100 %),
// and where a step ends when a special size (the automatic zoom of the settings, the window
// fits) lies on its way.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int32_t kZoomUnitsPerOne = 1200;
inline constexpr int32_t kZoomInLimit = 19200;  // 1600 %
inline constexpr int32_t kZoomOutLimit = 75;    // 6.25 %

// The steps from 100 % to 200 % of a zoomStepSet (1 coarse, 2 medium, 3 fine; other values
// count as the nearest of them). Each table repeats at every doubling.
std::span<const int32_t> ZoomStepTable(int32_t stepSet);
// The first step above x (for x below 100 % a step at or above x), at most 16777216; 3 for
// x <= 1 and for steps below 4.
int64_t NextZoomStepAbove(int64_t x, int32_t stepSet);
// The last step at or below x; 3 for x <= 3.
int64_t NextZoomStepBelow(int64_t x, int32_t stepSet);

// A special size a zoom step stops at, in 1/1200.
struct cZoomStop {
  int64_t zoom = 0;
  bool windowSize = false;  // the window-size zoom: dropped when it lies close to another size
};

struct cZoomStepResult {
  bool changes = false;  // false: the command does nothing
  int stop = -1;         // the stop the step ends at, or -1
  int64_t zoom = 0;      // without a stop: the new zoom in 1/1200
};

// One step in or out from the zoom z (1/1200). stops[0], when given, is the automatic zoom of
// the settings: a step at the limit still goes there when it lies beyond z.
cZoomStepResult StepZoom(int64_t z, bool in, int32_t stepSet, std::span<const cZoomStop> stops);
