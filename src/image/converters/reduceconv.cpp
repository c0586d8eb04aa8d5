/*
 * Implements the reduced-read converters. ComputeDecimation chooses which columns or lines
 * survive. Each Init checks its format pair, fixes its routine, start, step and count, and
 * allocates one zero-filled output line. WriteLine fills that line from the input and hands it to
 * next_ under the same index; only cConvScaleVert renumbers lines. Each palette is copied into the
 * converter's own 256-entry table, because the 24-bit lines it emits carry none.
 */
#include "image/converters/reduceconv.h"

#include <algorithm>
#include <cstring>
#include <new>

bool ComputeDecimation(int target, int source, cDecimation* out) {
  if (!out || target <= 0 || source <= 0) return false;
  if (target < source) {
    // Example: target 3, source 10 gives factor 3, start (1 + 2) / 2 = 1 and count min(3, 3) = 3.
    // Elements 1, 4 and 7 are kept; one is dropped before them and two after.
    const int factor = source / target;
    // In 64 bits: remainder + factor can pass the int range for extreme sizes.
    const int64_t start = (int64_t{source % target} + factor - 1) / 2;
    *out = cDecimation{factor, static_cast<int>(start), std::min(source / factor, target)};
  } else {
    *out = cDecimation{1, 0, source};
  }
  return true;
}

namespace {

// A zero-filled buffer, or null when memory is short.
std::unique_ptr<uint8_t[]> NewBuffer(int64_t bytes) {
  // Zero-filled, so output bytes that no pixel reaches stay black, as when the input line is
  // shorter than the output line.
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]());
}

// Palette kinds as they arrive: PAL_RGB entries red, green, blue; PAL_QUAD blue, green, red, 0.
// Entries not given (and all entries of an unknown kind) are black.
void TakePalette(lm::RGBQUAD* own, const uint8_t* palette, int count, int kind) {
  std::memset(own, 0, 256 * sizeof(lm::RGBQUAD));
  if (!palette) return;
  const int n = std::clamp(count, 0, 256);
  if (kind == PAL_RGB) {
    // PAL_RGB bytes are reversed into the struct's blue, green, red order; palette[2], the blue
    // byte, goes to the first field.
    for (int i = 0; i < n; ++i, palette += 3)
      own[i] = lm::RGBQUAD{palette[2], palette[1], palette[0], 0};
  } else if (kind == PAL_QUAD) {
    // PAL_QUAD entries already have the struct's layout, so they are copied bytewise.
    std::memcpy(own, palette, 4 * static_cast<size_t>(n));
  }
}

inline uint8_t Bit(const uint8_t* src, int x) {
  return (src[x >> 3] >> (7 - (x & 7))) & 0x01;
}
inline uint8_t Nibble(const uint8_t* src, int x) {
  return (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
}
inline void PutColour(uint8_t* dst, const lm::RGBQUAD& q) {
  dst[0] = q.rgbBlue;
  dst[1] = q.rgbGreen;
  dst[2] = q.rgbRed;
}

void Unpack1To8(uint8_t* dst, const uint8_t* src, int count) {
  for (int x = 0; x < count; ++x) dst[x] = Bit(src, x);
}
void Unpack4To8(uint8_t* dst, const uint8_t* src, int count) {
  for (int x = 0; x < count; ++x) dst[x] = Nibble(src, x);
}
void Unpack1To24(uint8_t* dst, const uint8_t* src, int count, const lm::RGBQUAD* palette) {
  for (int x = 0; x < count; ++x, dst += 3) PutColour(dst, palette[Bit(src, x)]);
}
void Unpack4To24(uint8_t* dst, const uint8_t* src, int count, const lm::RGBQUAD* palette) {
  for (int x = 0; x < count; ++x, dst += 3) PutColour(dst, palette[Nibble(src, x)]);
}

void Pick8To24(uint8_t* dst, const uint8_t* src, int count, int64_t step,
               const lm::RGBQUAD* palette) {
  // step is negative for mirrored reading, so src walks leftwards from the start offset its caller
  // chose.
  for (int i = 0; i < count; ++i, src += step, dst += 3) PutColour(dst, palette[*src]);
}

void Pick24Swapped(uint8_t* dst, const uint8_t* src, int count, int64_t step) {
  for (int i = 0; i < count; ++i, src += step, dst += 3) {
    // Reverses the three bytes of each pixel, exchanging red and blue.
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
  }
}
void Pick24(uint8_t* dst, const uint8_t* src, int count, int64_t step) {
  for (int i = 0; i < count; ++i, src += step, dst += 3) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

bool MirrorDiffers(const cPicFormat& a, const cPicFormat& b) {
  // XOR keeps only the flags on which the two formats disagree.
  return ((a.flags ^ b.flags) & PF_MIRROR) != 0;
}

}  // namespace

// ---- cConv1or4To8Bit ----

bool cConv1or4To8Bit::Init(const cPicFormat& output, const cPicFormat& input) {
  buffer_.reset();
  const int outLength = output.LineLength();
  const int inLength = input.LineLength();
  if (output.bits != 8 || outLength <= 0 || inLength <= 0) return false;
  if (input.bits == 1)
    unpack_ = Unpack1To8;
  else if (input.bits == 4)
    unpack_ = Unpack4To8;
  else
    return false;
  // Unpacking the shorter of the two lengths keeps writes within the output buffer and reads
  // within the input line.
  count_ = std::min(outLength, inLength);
  buffer_ = NewBuffer(outLength);
  return buffer_ != nullptr;
}

void cConv1or4To8Bit::WriteLine(int index, const uint8_t* data) {
  if (!buffer_ || !next_ || !data) return;
  unpack_(buffer_.get(), data, count_);
  next_->WriteLine(index, buffer_.get());
}

// ---- cConv1or4To24Bit ----

bool cConv1or4To24Bit::Init(const cPicFormat& output, const cPicFormat& input) {
  buffer_.reset();
  const int outLength = output.LineLength();
  const int inLength = input.LineLength();
  if (output.bits != 24 || outLength <= 0 || inLength <= 0) return false;
  if (input.bits == 1)
    unpack_ = Unpack1To24;
  else if (input.bits == 4)
    unpack_ = Unpack4To24;
  else
    return false;
  count_ = std::min(outLength, inLength);
  // Three bytes per output pixel.
  buffer_ = NewBuffer(int64_t{outLength} * 3);
  return buffer_ != nullptr;
}

void cConv1or4To24Bit::SetPalette(const uint8_t* palette, int count, int kind) {
  // Not passed on, because next_ receives 24-bit lines.
  TakePalette(palette_, palette, count, kind);
}

void cConv1or4To24Bit::WriteLine(int index, const uint8_t* data) {
  if (!buffer_ || !next_ || !data) return;
  unpack_(buffer_.get(), data, count_, palette_);
  next_->WriteLine(index, buffer_.get());
}

// ---- cConvScale8To24Bit ----

bool cConvScale8To24Bit::Init(const cPicFormat& output, const cPicFormat& input) {
  buffer_.reset();
  const int outLength = output.LineLength();
  const int inLength = input.LineLength();
  if (output.bits != 24 || input.bits != 8 || outLength <= 0 || inLength <= 0) return false;
  cDecimation d;
  if (!ComputeDecimation(outLength, inLength, &d)) return false;
  count_ = d.count;
  if (MirrorDiffers(output, input)) {
    // Mirrored reading starts at the kept element nearest the right end and walks left. With input
    // 10 and output 3 (start 1, factor 3), start_ is 8 and step_ is -3, picking pixels 8, 5 and 2,
    // the mirror of 1, 4 and 7.
    start_ = int64_t{inLength} - d.start - 1;
    step_ = -int64_t{d.factor};
  } else {
    start_ = d.start;
    step_ = d.factor;
  }
  pick_ = Pick8To24;
  buffer_ = NewBuffer(int64_t{outLength} * 3);
  return buffer_ != nullptr;
}

void cConvScale8To24Bit::SetPalette(const uint8_t* palette, int count, int kind) {
  TakePalette(palette_, palette, count, kind);
}

void cConvScale8To24Bit::WriteLine(int index, const uint8_t* data) {
  if (!buffer_ || !next_ || !data) return;
  pick_(buffer_.get(), data + start_, count_, step_, palette_);
  next_->WriteLine(index, buffer_.get());
}

// ---- cConvScale24To24Bit ----

bool cConvScale24To24Bit::Init(const cPicFormat& output, const cPicFormat& input) {
  buffer_.reset();
  initialised_ = false;
  passThrough_ = false;
  const int outLength = output.LineLength();
  const int inLength = input.LineLength();
  if (output.bits != 24 || input.bits != 24 || outLength <= 0 || inLength <= 0) return false;
  cDecimation d;
  if (!ComputeDecimation(outLength, inLength, &d)) return false;
  count_ = d.count;
  const bool mirror = MirrorDiffers(output, input);
  if (((output.flags ^ input.flags) & PF_BGR) != 0) {
    // The swap routine uses the same start and step as below, so it also reduces and mirrors.
    pick_ = Pick24Swapped;
  } else if (mirror || d.factor >= 2 || d.start != 0 || outLength > inLength) {
    // Besides reversing and reducing: a centred cut of a slightly longer line, or a line
    // shorter than the output that must be padded, cannot be passed on as it is.
    pick_ = Pick24;
  } else {
    // Example: output 10 and input 11 give factor 1 and start 0, so the 11-pixel line goes on
    // whole, with its surplus pixel beyond the output width.
    passThrough_ = true;
  }
  if (mirror) {
    // Offsets and steps are in bytes, three per pixel.
    start_ = (int64_t{inLength} - d.start - 1) * 3;
    step_ = -3 * int64_t{d.factor};
  } else {
    start_ = 3 * int64_t{d.start};
    step_ = 3 * int64_t{d.factor};
  }
  if (!passThrough_) {
    // A pass-through needs no buffer, because it forwards the caller's own line.
    buffer_ = NewBuffer(int64_t{outLength} * 3);
    if (!buffer_) return false;
  }
  initialised_ = true;
  return true;
}

// 24-bit lines carry no palette, so any palette given is ignored.
void cConvScale24To24Bit::SetPalette(const uint8_t*, int, int) {}

void cConvScale24To24Bit::WriteLine(int index, const uint8_t* data) {
  if (!initialised_ || !next_ || !data) return;
  if (passThrough_) {
    next_->WriteLine(index, data);
    return;
  }
  pick_(buffer_.get(), data + start_, count_, step_);
  next_->WriteLine(index, buffer_.get());
}

// ---- cConvScaleVert ----

bool cConvScaleVert::Init(const cPicFormat& output, const cPicFormat& input) {
  count_ = 0;
  // Only lines are dropped and data is forwarded untouched, so the depths must match and the
  // output line may not be longer.
  if (output.bits != input.bits || output.LineLength() > input.LineLength()) return false;
  if (output.LineCount() <= 0 || input.LineCount() <= 0) return false;
  cDecimation d;
  if (!ComputeDecimation(output.LineCount(), input.LineCount(), &d)) return false;
  factor_ = d.factor;
  start_ = d.start;
  count_ = d.count;
  return true;
}

void cConvScaleVert::WriteLine(int index, const uint8_t* data) {
  if (count_ <= 0 || !next_ || index < start_) return;
  const int64_t offset = int64_t{index} - start_;
  if (offset % factor_ != 0) return;
  const int64_t line = offset / factor_;
  if (line < count_) next_->WriteLine(static_cast<int>(line), data);
}
