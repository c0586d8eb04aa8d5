// Small pieces the readers share: little-endian numbers, exact reads, the writer that drops
// lines, the size limits every reader applies, the tables of status texts, grey ramps as
// palettes, the one-line format description and picture-sized buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "image/framework/picwriter.h"

namespace lm {

// Numbers stored with the low byte first.
inline uint16_t ReadLe16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline int16_t ReadLeI16(const uint8_t* p) {
  return static_cast<int16_t>(ReadLe16(p));
}
inline int32_t ReadLeI32(const uint8_t* p) {
  return static_cast<int32_t>(ReadLe32(p));
}

// Reads count bytes from the stream; false when fewer were there.
bool ReadExactly(std::FILE* stream, void* buffer, size_t count);

// A writer that drops every line: the sink of a reading started without one.
class cNullWriter final : public pic_cPicWriter {};

// The shared null writer; it holds no state, so every reading may use it.
pic_cPicWriter& NullWriter();

// The largest picture a reader accepts: each side, and the pixel count. Some formats allow
// less per side and pass their own side limit.
constexpr int64_t kMaxPictureSide = 0x20000;
constexpr int64_t kMaxPicturePixels = 0x42000000;

inline bool ExceedsMaximumSize(int64_t width, int64_t height, int64_t maxSide = kMaxPictureSide) {
  return width > maxSide || height > maxSide || width * height > kMaxPicturePixels;
}

// One status code of a reader and its German text.
struct cStatusText {
  int code;
  std::u16string_view text;
};
using cStatusTexts = std::span<const cStatusText>;

// The text of code in the table; empty for a code the table does not hold.
std::u16string_view StatusText(cStatusTexts table, int code);

// An ASCII text as UTF-16.
std::u16string Ascii(const char* text);

// A grey ramp of count entries (at most 256) as 3-byte red, green, blue entries: the step is
// 255 / (count - 1) rounded down (0 for fewer than two entries); a rising ramp starts at 0, a
// falling one at 255.
void FillGreyRamp(uint8_t* rgb, int count, bool falling);

// The format description a reader builds piece by piece, cut at 79 characters. The pieces are
// ASCII formats in the manner of printf, or texts as they are.
class cDescriptionText {
 public:
  static constexpr size_t kMaxLength = 79;

  void Clear() { text_.clear(); }
  void Append(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void AppendText(std::u16string_view text);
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
