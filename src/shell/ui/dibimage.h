// A stored bitmap as a QImage the right way up, for drawing it on a printer or any other device
// that is not a picture window's surface.
#pragma once

#include <QImage>

#include "image/framework/dib.h"

// A copy of the bitmap's pixels in display order (1, 4, 8 bits with their palette, or 24 bits);
// a null image for an empty or unknown bitmap.
QImage DibImage(const lm::cDib& dib);
