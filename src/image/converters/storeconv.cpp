#include "image/converters/storeconv.h"

#include <algorithm>

bool cStoreConv::Init(const cPicFormat& dibFormat, const cPicFormat& lineFormat,
                      const cRect* clip) {
  initialised_ = false;
  if (!writer_.Init(dibFormat, lineFormat)) return false;
  lastLine_ = -1;
  // Rows can be passed on as they come only when they arrive top to bottom.
  deferred_ = lineFormat.Has(PF_TRANSPOSE) || lineFormat.Has(PF_REVERSE_LINES);
  stored_ = lineFormat;
  // What leaves is always a stored row: display orientation, blue, green, red.
  output_ = cPicFormat{lineFormat.width, lineFormat.height, 24, PF_BGR};
  clip_ = cRect{0, 0, lineFormat.width, lineFormat.height};
  if (clip) {
    const cRect common = clip_.Intersect(*clip);
    if (!common.IsEmpty()) {
      clip_ = common;
      output_.width = clip_.Width();
      output_.height = clip_.Height();
    }
  }
  initialised_ = true;
  return true;
}

void cStoreConv::SetPalette(const uint8_t*, int, int) {}

void cStoreConv::WriteLine(int index, const uint8_t* data) {
  if (!initialised_) return;
  lastLine_ = index;
  writer_.WriteLine(index, data);
  if (deferred_ || !next_) return;
  if (index < clip_.top || index >= clip_.bottom) return;
  if (uint8_t* row = writer_.LastRow()) next_->WriteLine(index - clip_.top, row + 3 * clip_.left);
}

void cStoreConv::Finish() {
  // Clamped so that a wild last index cannot overflow the count of missing lines.
  FillMissingLines(this, stored_, std::min(lastLine_, stored_.LineCount()));
  if (initialised_ && deferred_) {
    writer_.ShareDib();
    const lm::cDib* dib = writer_.Dib();
    if (next_ && dib) {
      for (int i = 0; i < clip_.Height(); ++i)
        next_->WriteLine(i, dib->DisplayRow(clip_.top + i) + 3 * clip_.left);
    }
  }
  if (next_) next_->Finish();
}
