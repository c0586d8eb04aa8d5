/*
 * Expands palette lines one at a time. Init records the input format, derives the output format
 * and allocates one scratch line. SetPalette stores the bitmap's palette and forwards it while the
 * output is still indexed. WriteLine unpacks each line into the scratch buffer and hands it to the
 * next converter. Init must run before the other calls, because the depths and the buffer come
 * from it.
 */
#include "image/converters/colorconv.h"

#include <algorithm>
#include <cstring>
#include <new>

void cColorConv::Init(const cPicFormat& input, int targetBits) {
  buffer_.reset();
  bufferLength_ = 0;
  input_ = input;
  output_ = input;
  output_.bits = targetBits;
  if (targetBits == 24) output_.flags |= PF_BGR;
  const int length = input.LineLength();
  if (length > 0) {
    // Three bytes per pixel fits the 24-bit output, the widest case. If the allocation fails,
    // buffer_ stays null and WriteLine passes nothing on for converted depths.
    buffer_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length) * 3]());
    if (buffer_) bufferLength_ = length;
  }
}

void cColorConv::SetPalette(const uint8_t* palette, int count, int kind) {
  // Cleared first, so entries beyond count, and every entry for a kind other than PAL_QUAD, read
  // as black.
  std::memset(palette_, 0, sizeof palette_);
  const int n = std::clamp(count, 0, 256);
  if (palette && n > 0 && kind == PAL_QUAD) std::memcpy(palette_, palette, 4 * n);
  if (output_.bits <= 8 && next_)
    next_->SetPalette(reinterpret_cast<const uint8_t*>(palette_), n, PAL_QUAD);
}

void cColorConv::WriteLine(int index, const uint8_t* data) {
  if (!next_ || !data) return;
  const int inBits = input_.bits;
  const int outBits = output_.bits;
  if (inBits == outBits) {
    next_->WriteLine(index, data);
    return;
  }
  if (!buffer_) return;
  const int n = bufferLength_;
  uint8_t* out = buffer_.get();
  if (outBits == 8) {
    if (inBits == 1) {
      // Pixel x of a 1-bit line is bit 7 - x%8 of byte x/8, most significant first: x = 9 takes
      // bit 6 of byte 1.
      for (int x = 0; x < n; ++x) out[x] = (data[x >> 3] >> (7 - (x & 7))) & 0x01;
    } else if (inBits == 4) {
      // Even pixels take the high nibble and odd ones the low nibble: x = 3 takes the low nibble
      // of byte 1.
      for (int x = 0; x < n; ++x) out[x] = (data[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    } else {
      return;  // not a pair the display asks for
    }
  } else if (outBits == 24) {
    auto put = [this](uint8_t* p, unsigned index) {
      const lm::RGBQUAD& q = palette_[index];
      p[0] = q.rgbBlue;
      p[1] = q.rgbGreen;
      p[2] = q.rgbRed;
    };
    if (inBits == 1) {
      for (int x = 0; x < n; ++x) put(out + 3 * size_t(x), (data[x >> 3] >> (7 - (x & 7))) & 0x01);
    } else if (inBits == 4) {
      for (int x = 0; x < n; ++x)
        put(out + 3 * size_t(x), (data[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
    } else if (inBits == 8) {
      for (int x = 0; x < n; ++x) put(out + 3 * size_t(x), data[x]);
    } else {
      return;
    }
  } else {
    return;
  }
  next_->WriteLine(index, buffer_.get());
}
