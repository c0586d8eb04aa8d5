#include "image/bmp/bmpdecoder.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <new>

#include "image/bmp/bmpreader.h"
#include "image/framework/blockio.h"
#include "image/framework/readerutil.h"
#include "image/sinks/picbufferwriter.h"

namespace {

using B = cBaseBmpReader;

// How one colour channel is taken out of a bit-field pixel: the mask's top bit is moved onto
// bit 7 of the channel byte.
struct cChannel {
  uint32_t mask = 0;
  int lead = 32;  // leading zero bits of the mask
  int width = 0;  // bits from the lowest to the highest set bit
  void Analyse(uint32_t m) {
    mask = m;
    lead = std::countl_zero(m);
    const int trail = lead == 32 ? 0 : std::countr_zero(m);
    width = 32 - trail - lead;
  }
  uint32_t Top(uint32_t pixel) const {
    const uint32_t v = pixel & mask;
    return lead > 24 ? v << (lead - 24) : v >> (24 - lead);
  }
  // 16-bit pixels: the channel's top bits are repeated into the low bits, so that a full
  // channel becomes 255.
  uint8_t From16(uint32_t pixel) const {
    const uint32_t v = Top(pixel);
    return static_cast<uint8_t>(width < 32 ? v | (v >> width) : v);
  }
  // 32-bit pixels: the top eight bits of the channel, or a narrow low channel as it is.
  uint8_t From32(uint32_t pixel) const {
    const uint32_t v = pixel & mask;
    return static_cast<uint8_t>(lead <= 24 ? v >> (24 - lead) : v);
  }
};

}  // namespace

cBmpDecoder::cBmpDecoder(FILE* stream, const cBmpLayout& layout, pic_cPicWriter& sink,
                         lm::cPicReaderCallback& callback)
    : stream_(stream), layout_(layout), sink_(sink), callback_(callback) {}

int cBmpDecoder::DecodeRows() {
  const size_t stride = static_cast<size_t>(layout_.stride);
  std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[stride]);
  if (!row) return B::kNoMemory;
  for (int32_t i = 0; i < layout_.height; ++i) {
    if (Aborted()) return B::kOk;
    if (!lm::ReadExactly(stream_, row.get(), stride)) return B::kUnexpectedEnd;
    sink_.WriteLine(i, row.get());
  }
  return B::kOk;
}

// The three masks take each channel out of a pixel.
int cBmpDecoder::DecodeBitFields() {
  const size_t stride = static_cast<size_t>(layout_.stride);
  const size_t width = static_cast<size_t>(layout_.width);
  std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[stride]);
  std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[3 * width]);
  if (!row || !line) return B::kNoMemory;
  cChannel red, green, blue;
  red.Analyse(layout_.redMask);
  green.Analyse(layout_.greenMask);
  blue.Analyse(layout_.blueMask);
  for (int32_t i = 0; i < layout_.height; ++i) {
    if (Aborted()) return B::kOk;
    if (!lm::ReadExactly(stream_, row.get(), stride)) return B::kUnexpectedEnd;
    const uint8_t* in = row.get();
    uint8_t* out = line.get();
    if (layout_.bits == 16) {
      for (size_t x = 0; x < width; ++x, in += 2, out += 3) {
        const uint32_t pixel = lm::ReadLe16(in);
        out[0] = blue.From16(pixel);
        out[1] = green.From16(pixel);
        out[2] = red.From16(pixel);
      }
    } else {
      for (size_t x = 0; x < width; ++x, in += 4, out += 3) {
        const uint32_t pixel = lm::ReadLe32(in);
        out[0] = blue.From32(pixel);
        out[1] = green.From32(pixel);
        out[2] = red.From32(pixel);
      }
    }
    sink_.WriteLine(i, line.get());
  }
  return B::kOk;
}

// A cursor keeps the column: pixels beyond the line end are dropped, an end-of-line escape
// completes the current line with index 0, and a delta escape moves right and down over pixels
// of index 0.
int cBmpDecoder::DecodeRle(bool fourBit) {
  lm::cFileBufferReader in(stream_);
  lcPicBufferWriter out(layout_.width, layout_.height, &sink_, &callback_);
  if (out.HasError()) return B::kNoMemory;
  const int32_t width = layout_.width;
  int32_t x = 0;  // pixels of the current line so far; width: the line has been delivered

  auto put = [&](uint8_t value) {
    if (x < width) {
      out.PutByte(value);
      ++x;
    }
  };
  auto endLine = [&] {
    if (x < width) {
      // An empty line is delivered too: it is all index 0.
      if (x == 0) out.PutByte(0);
      out.Flush();
    }
    x = 0;
  };

  while (layout_.height >= 1) {
    if (Aborted()) return B::kOk;
    const int count = in.NextByte();
    if (count < 0) return B::kUnexpectedEnd;
    const int value = in.NextByte();
    if (count > 0) {
      // A missing value byte still writes its run, as 0xFF.
      const uint8_t v = static_cast<uint8_t>(value < 0 ? 0xFF : value);
      if (fourBit) {
        const uint8_t nibbles[2] = {static_cast<uint8_t>(v >> 4), static_cast<uint8_t>(v & 15)};
        for (int i = 0; i < count; ++i) put(nibbles[i & 1]);
      } else {
        for (int i = 0; i < count; ++i) put(v);
      }
      if (value < 0) return B::kUnexpectedEnd;
      continue;
    }
    if (value < 0) return B::kUnexpectedEnd;
    if (value == 0) {
      endLine();
    } else if (value == 1) {
      return B::kOk;
    } else if (value == 2) {
      const int dx = in.NextByte();
      if (dx < 0) return B::kUnexpectedEnd;
      const int dy = in.NextByte();
      if (dy < 0) return B::kUnexpectedEnd;
      const int32_t target = std::min(x + dx, width);
      for (int i = 0; i < dy && !out.HasError(); ++i) endLine();
      while (x < target && !out.HasError()) put(0);
    } else if (fourBit) {
      // Absolute run: the nibbles, high first, padded to a whole number of 16-bit words.
      const int bytes = (value + 3) / 4 * 2;
      int pixels = 0;
      for (int i = 0; i < bytes; ++i) {
        const int c = in.NextByte();
        if (c < 0) return B::kUnexpectedEnd;
        if (pixels < value) put(static_cast<uint8_t>(c >> 4)), ++pixels;
        if (pixels < value) put(static_cast<uint8_t>(c & 15)), ++pixels;
      }
    } else {
      // Absolute run: the bytes themselves, padded to an even count.
      const int bytes = value + (value & 1);
      for (int i = 0; i < bytes; ++i) {
        const int c = in.NextByte();
        if (c < 0) return B::kUnexpectedEnd;
        if (i < value) put(static_cast<uint8_t>(c));
      }
    }
  }
  return B::kOk;
}
