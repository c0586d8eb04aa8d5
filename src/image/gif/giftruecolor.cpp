/*
 * Wraps a sink so that the lines of one palette image come out as full-width BGR screen lines.
 * Init must succeed before WriteLine does anything; it passes on the white lines above the image.
 * Each WriteLine then places one image line, and FinishImage pads with white lines down to the
 * screen's height. passed_ tracks how far the sink has been served.
 */
#include "image/gif/giftruecolor.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr uint8_t kFill = 255;  // white

}  // namespace

cGifTrueColorWriter::cGifTrueColorWriter(pic_cPicWriter* sink, const cGifScreenRecord& screen,
                                         const cGifImageRecord& image,
                                         const cGifControlRecord& control)
    : sink_(sink),
      screenWidth_(std::max(screen.width, 0)),
      screenHeight_(std::max(screen.height, 0)),
      imageTop_(image.top) {
  left_ = std::clamp(image.left, 0, screenWidth_);
  top_ = std::clamp(image.top, 0, screenHeight_);
  right_ = std::clamp(image.left + image.width, left_, screenWidth_);
  bottom_ = std::clamp(image.top + image.height, top_, screenHeight_);

  const uint8_t* palette = image.hasLocal ? image.localPalette : screen.globalPalette;
  const int bits = image.hasLocal ? image.localBits : screen.globalBits;
  // Indexes beyond the table wrap: with 2 bits the mask is 3, so index 6 takes entry 2; the
  // transparent index is matched before masking.
  const int mask = (1 << std::clamp(bits, 0, 8)) - 1;
  for (int v = 0; v < 256; ++v) {
    uint8_t* bgr = map_ + 3 * v;
    if (control.present && control.transparent && v == control.transparentIndex) {
      bgr[0] = bgr[1] = bgr[2] = kFill;
    } else {
      const uint8_t* rgb = palette + 3 * (v & mask);
      bgr[0] = rgb[2];
      bgr[1] = rgb[1];
      bgr[2] = rgb[0];
    }
  }
}

bool cGifTrueColorWriter::Init() {
  const size_t bytes = 3 * static_cast<size_t>(screenWidth_);
  line_.reset(new (std::nothrow) uint8_t[std::max<size_t>(bytes, 1)]);
  if (!line_) return false;
  std::memset(line_.get(), kFill, bytes);
  initialised_ = true;
  for (passed_ = 0; passed_ < top_; ++passed_)
    if (sink_) sink_->WriteLine(passed_, line_.get());
  return true;
}

void cGifTrueColorWriter::WriteLine(int y, const uint8_t* data) {
  if (!initialised_) return;
  const int64_t target = int64_t{imageTop_} + y;
  if (target < top_ || target >= bottom_) return;
  uint8_t* out = line_.get() + 3 * static_cast<size_t>(left_);
  // Only columns left_ to right_ change; the rest of the line keeps the white that Init put there.
  for (int32_t x = 0; x < right_ - left_; ++x, out += 3) std::memcpy(out, map_ + 3 * data[x], 3);
  if (sink_) sink_->WriteLine(static_cast<int>(target), line_.get());
  passed_ = static_cast<int>(target) + 1;
}

void cGifTrueColorWriter::FinishImage() {
  if (!initialised_) return;
  // The line still holds the last image row, so it is whitened again before the padding lines go
  // out.
  std::memset(line_.get(), kFill, 3 * static_cast<size_t>(screenWidth_));
  for (; passed_ < screenHeight_; ++passed_)
    if (sink_) sink_->WriteLine(passed_, line_.get());
}
