// The EXIF orientation (tag 0x0112, values 1 ... 8) as line-format flags, and applying it to the
// line format a reader announces, so that the picture is stored upright.
#pragma once

#include <cstdint>

#include "image/framework/picformat.h"
#include "image/framework/picreader.h"

namespace lm {

// The flags that turn lines of a picture stored with this orientation into the upright picture:
// 1 none, 2 mirror, 3 mirror and reverse lines, 4 reverse lines, 5 transpose, 6 transpose and
// reverse lines, 7 transpose, reverse lines and mirror, 8 transpose and mirror. -1 for values
// outside 1 ... 8, which change nothing.
int32_t ExifOrientationFlags(int orientation);

// Applies an orientation to a reader's line format: width and height are exchanged when the
// transposition changes (those of stored too, when given), two line reversals cancel, and the
// orientation's flags replace the format's transposition and mirroring; PF_BGR is kept. Returns
// false, changing nothing, for values outside 1 ... 8.
bool ApplyExifOrientation(cPicFormat& format, int orientation, fileFormat* stored = nullptr);

}  // namespace lm
