/*
 * Out-of-line parts of the shared reader helpers: exact reads, the one null writer, status-text
 * lookup, ASCII widening, grey ramps, the capped description text and the large-block buffer.
 */
#include "image/framework/readerutil.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/core/largeblock.h"

namespace lm {

bool ReadExactly(std::FILE* stream, void* buffer, size_t count) {
  return std::fread(buffer, 1, count, stream) == count;
}

pic_cPicWriter& NullWriter() {
  static cNullWriter writer;
  return writer;
}

std::u16string_view StatusText(cStatusTexts table, int code) {
  for (const cStatusText& entry : table)
    if (entry.code == code) return entry.text;
  return {};
}

std::u16string Ascii(const char* text) {
  return std::u16string(text, text + std::strlen(text));
}

void FillGreyRamp(uint8_t* rgb, int count, bool falling) {
  if (count > 256) count = 256;
  // Example: 4 entries give step 85: 0, 85, 170, 255; 3 entries give step 127: 0, 127, 254, so the
  // ramp need not end at 255.
  const int step = count < 2 ? 0 : 255 / (count - 1);
  for (int i = 0; i < count; ++i) {
    const auto level = static_cast<uint8_t>(falling ? 255 - i * step : i * step);
    rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = level;
  }
}

void cDescriptionText::Append(const char* format, ...) {
  if (text_.size() >= kMaxLength) return;
  char piece[kMaxLength + 1];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts the piece to kMaxLength bytes; a negative or zero result (error or empty)
  // appends nothing.
  const int length = std::vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  if (length <= 0) return;
  // The formats and what they are filled with are ASCII, so each byte is one character.
  for (const char* p = piece; *p && text_.size() < kMaxLength; ++p)
    text_.push_back(static_cast<unsigned char>(*p));
}

void cDescriptionText::AppendText(std::u16string_view text) {
  if (text_.size() >= kMaxLength) return;
  // Takes only what still fits, so the text never exceeds kMaxLength characters.
  text_.append(text.substr(0, kMaxLength - text_.size()));
}

bool cLargeBuffer::Allocate(size_t size) {
  // The old block is freed first, so after a failed allocation no buffer is held and size_ is 0.
  Reset();
  data_ = static_cast<uint8_t*>(AllocateLargeBlock(size));
  size_ = data_ ? size : 0;
  return data_ != nullptr;
}

void cLargeBuffer::Reset() {
  FreeLargeBlock(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace lm
