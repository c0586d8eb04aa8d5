/*
 * Shrinks a size to fit a box, keeping its proportions and rounding to the nearest pixel.
 */
#include "image/framework/fitsize.h"

#include <algorithm>

void FitInto(int32_t maxWidth, int32_t maxHeight, int32_t* width, int32_t* height) {
  // E.g. 4000 x 3000 into 800 x 800: width 800, height (3000·800 + 2000) / 4000 = 600.
  const int64_t w = *width, h = *height;
  if (maxWidth <= 0 || maxHeight <= 0 || (w <= maxWidth && h <= maxHeight)) return;
  // Compare maxWidth / w with maxHeight / h without rounding.
  if (int64_t{maxWidth} * h <= int64_t{maxHeight} * w) {
    *width = maxWidth;
    *height = static_cast<int32_t>(std::max<int64_t>(1, (h * maxWidth + w / 2) / w));
  } else {
    *height = maxHeight;
    *width = static_cast<int32_t>(std::max<int64_t>(1, (w * maxHeight + h / 2) / h));
  }
}
