// The converters of the reduced read: lines are dropped and pixels picked at integer steps
// while decoding, so that only a small 24-bit picture is stored. Each converter's Init takes
// (output format, input format) and fails, leaving the converter inert, when it cannot serve
// the pair or its line buffer cannot be had.
#pragma once

#include <cstdint>
#include <memory>

#include "image/framework/dib.h"
#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"

// An integer reduction: the elements start, start + factor, ... (count of them) are kept.
struct cDecimation {
  int factor = 1;
  int start = 0;
  int count = 0;
};

// Reduction of source elements to at most target ones, the dropped ones split nearly evenly
// before and after the kept ones. Fails when either value is not positive.
bool ComputeDecimation(int target, int source, cDecimation* out);

// 1- or 4-bit lines to one palette index per byte.
class cConv1or4To8Bit : public pic_cPicConverter {
 public:
  bool Init(const cPicFormat& output, const cPicFormat& input);
  bool IsInitialised() const { return buffer_ != nullptr; }
  void WriteLine(int index, const uint8_t* data) override;

 private:
  using UnpackRoutine = void (*)(uint8_t* dst, const uint8_t* src, int count);

  std::unique_ptr<uint8_t[]> buffer_;
  UnpackRoutine unpack_ = nullptr;
  int count_ = 0;
};

// 1- or 4-bit lines to blue, green, red through the palette.
class cConv1or4To24Bit : public pic_cPicConverter {
 public:
  bool Init(const cPicFormat& output, const cPicFormat& input);
  bool IsInitialised() const { return buffer_ != nullptr; }
  // Takes the palette (PAL_RGB or PAL_QUAD); entries not given are black. Not passed on.
  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;

 private:
  using UnpackRoutine = void (*)(uint8_t* dst, const uint8_t* src, int count,
                                 const lm::RGBQUAD* palette);

  std::unique_ptr<uint8_t[]> buffer_;
  lm::RGBQUAD palette_[256] = {};
  UnpackRoutine unpack_ = nullptr;
  int count_ = 0;
};

// 8-bit lines to blue, green, red through the palette, picking pixels at an integer step and
// reversing them when input and output differ in PF_MIRROR.
class cConvScale8To24Bit : public pic_cPicConverter {
 public:
  bool Init(const cPicFormat& output, const cPicFormat& input);
  bool IsInitialised() const { return buffer_ != nullptr; }
  // As cConv1or4To24Bit::SetPalette.
  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;

 private:
  using PickRoutine = void (*)(uint8_t* dst, const uint8_t* src, int count, int64_t step,
                               const lm::RGBQUAD* palette);

  std::unique_ptr<uint8_t[]> buffer_;
  lm::RGBQUAD palette_[256] = {};
  PickRoutine pick_ = nullptr;
  int count_ = 0;
  int64_t step_ = 0;
  int64_t start_ = 0;
};

// 24-bit lines to 24-bit lines, picking pixels at an integer step, reversing them (PF_MIRROR)
// and exchanging red and blue (PF_BGR) where input and output differ. A line that needs none
// of this is passed on as it is, without copying.
class cConvScale24To24Bit : public pic_cPicConverter {
 public:
  bool Init(const cPicFormat& output, const cPicFormat& input);
  bool IsInitialised() const { return initialised_; }
  bool IsPassThrough() const { return passThrough_; }
  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;

 private:
  using PickRoutine = void (*)(uint8_t* dst, const uint8_t* src, int count, int64_t step);

  std::unique_ptr<uint8_t[]> buffer_;
  PickRoutine pick_ = nullptr;
  bool passThrough_ = false;
  int count_ = 0;
  int64_t step_ = 0;   // bytes
  int64_t start_ = 0;  // bytes
  bool initialised_ = false;
};

// Drops lines: of the input lines only start, start + factor, ... are passed on, renumbered
// 0, 1, ..., with their data untouched.
class cConvScaleVert : public pic_cPicConverter {
 public:
  bool Init(const cPicFormat& output, const cPicFormat& input);
  bool IsInitialised() const { return count_ > 0; }
  void WriteLine(int index, const uint8_t* data) override;

 private:
  int count_ = 0;
  int start_ = 0;
  int factor_ = 1;
};
