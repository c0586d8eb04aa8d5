// Small pieces the readers share: the size limits every reader
// applies, grey ramps as palettes, the one-line format description and picture-sized buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lm {

// The largest picture a reader accepts: each side, and the pixel count.
constexpr int64_t kMaxPictureSide = 0x20000;
constexpr int64_t kMaxPicturePixels = 0x42000000;

inline bool ExceedsMaximumSize(int64_t width, int64_t height) {
  return width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels;
}

// A grey ramp of count entries (at most 256) as 3-byte red, green, blue entries: the step is
// 255 / (count - 1) rounded down (0 for fewer than two entries); a rising ramp starts at 0, a
// falling one at 255.
void FillGreyRamp(uint8_t* rgb, int count, bool falling);

// The format description a reader builds piece by piece, cut at 79 characters. The pieces are
// ASCII formats in the manner of printf.
class cDescriptionText {
 public:
  static constexpr size_t kMaxLength = 79;

  void Clear() { text_.clear(); }
  void Append(const char* format, ...) __attribute__((format(printf, 2, 3)));
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
};

// A buffer that may hold a whole picture: large ones come in huge pages, populated in one go.
class cLargeBuffer {
 public:
  cLargeBuffer() = default;
  ~cLargeBuffer() { Reset(); }
  cLargeBuffer(const cLargeBuffer&) = delete;
  cLargeBuffer& operator=(const cLargeBuffer&) = delete;

  // Replaces the buffer by one of size bytes, not cleared; false (and none) when memory is short.
  bool Allocate(size_t size);
  void Reset();
  uint8_t* Data() const { return data_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace lm
