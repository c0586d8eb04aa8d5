#include "image/gif/giflzw.h"

#include "image/gif/gifrecords.h"

namespace {

constexpr int kMaxCodes = 4096;  // 12-bit codes
constexpr int kMaxWidth = 12;
// The callback is asked whether to stop after this many codes.
constexpr unsigned kCodesPerAsk = 256;

// Codes are packed least significant bit first into data sub-blocks of 1 ... 255 bytes, each
// behind its size byte; a size byte 0 ends the data.
class cCodeReader {
 public:
  explicit cCodeReader(lm::cBlockReader& in) : in_(in) {}

  // The next code of width bits, or -1 when the data has ended before it.
  int Get(int width) {
    if (count_ < width) {
      if (length_ - pos_ >= 4) {
        // Four bytes at once while the block holds them.
        const uint8_t* p = block_ + pos_;
        const uint32_t word =
            uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        bits_ |= uint64_t{word} << count_;
        count_ += 32;
        pos_ += 4;
      } else {
        do {
          if (pos_ == length_ && !NextBlock()) return -1;
          bits_ |= uint64_t{block_[pos_++]} << count_;
          count_ += 8;
        } while (count_ < width);
      }
    }
    const int code = static_cast<int>(bits_ & ((uint64_t{1} << width) - 1));
    bits_ >>= width;
    count_ -= width;
    return code;
  }

  // True once the terminating size byte was read or the file gave out: nothing is left to skip.
  bool Finished() const { return finished_; }

 private:
  bool NextBlock() {
    if (finished_) return false;
    const int size = in_.NextByte();
    if (size <= 0) {
      finished_ = true;
      return false;
    }
    length_ = static_cast<int>(ReadGifBytes(in_, block_, static_cast<size_t>(size)));
    pos_ = 0;
    // The bytes a short block did hold are still decoded; after them the data has ended.
    if (length_ < size) finished_ = true;
    return length_ > 0;
  }

  lm::cBlockReader& in_;
  uint64_t bits_ = 0;
  int count_ = 0;
  int pos_ = 0;
  int length_ = 0;
  bool finished_ = false;
  uint8_t block_[256];
};

}  // namespace

size_t ReadGifBytes(lm::cBlockReader& in, uint8_t* target, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const int byte = in.NextByte();
    if (byte < 0) return i;
    target[i] = static_cast<uint8_t>(byte);
  }
  return count;
}

void SkipGifSubBlocks(lm::cBlockReader& in) {
  uint8_t block[256];
  for (;;) {
    const int size = in.NextByte();
    if (size <= 0) return;
    if (ReadGifBytes(in, block, static_cast<size_t>(size)) < static_cast<size_t>(size)) return;
  }
}

int DecodeGifLzw(lm::cBlockReader& in, lm::cBlockWriter& out, lm::cPicReaderCallback& callback) {
  const int minSize = in.NextByte();
  if (minSize < 0) return GIF_NOT_GIF;
  if (minSize < 2 || minSize > 8) return GIF_BAD_CODE_SIZE;

  const int clear = 1 << minSize;
  const int end = clear + 1;
  // The string of a code is its prefix code's string followed by its suffix byte; codes below
  // clear stand for themselves. Strings are unwound backwards onto the stack.
  uint16_t prefix[kMaxCodes];
  uint8_t suffix[kMaxCodes];
  uint8_t stack[kMaxCodes + 1];
  for (int i = 0; i < clear; ++i) suffix[i] = static_cast<uint8_t>(i);

  cCodeReader codes(in);
  auto stopBehindData = [&](int result) {
    if (!codes.Finished()) SkipGifSubBlocks(in);
    return result;
  };

  int width = minSize + 1;
  int next = clear + 2;
  int previous = -1;
  uint8_t first = 0;  // first byte of the string output last
  unsigned codesSinceAsked = 0;
  for (;;) {
    const int code = codes.Get(width);
    if (code < 0) return GIF_UNEXPECTED_END;
    if (code == clear) {
      width = minSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) return stopBehindData(GIF_OK);
    if (code > next) return stopBehindData(GIF_BAD_CODE);

    if (code < clear) {
      // A single byte: most codes of busy pictures.
      first = static_cast<uint8_t>(code);
      out.PutByte(first);
    } else {
      uint8_t* top = stack;
      int walk = code;
      if (code == next) {
        // Not in the table yet: the previous string followed by its own first byte.
        if (previous < 0) return stopBehindData(GIF_NO_PREVIOUS);
        *top++ = first;
        walk = previous;
      }
      while (walk >= clear) {
        *top++ = suffix[walk];
        walk = prefix[walk];
      }
      first = static_cast<uint8_t>(walk);
      *top++ = first;
      do {
        out.PutByte(*--top);
      } while (top != stack);
    }

    if (previous >= 0 && next < kMaxCodes) {
      prefix[next] = static_cast<uint16_t>(previous);
      suffix[next] = first;
      ++next;
      if (next == 1 << width && width < kMaxWidth) ++width;
    }
    previous = code;

    // Asking after every code would cost a tenth of the decoding time on busy pictures; the line
    // sinks ask once per line besides.
    if ((++codesSinceAsked & (kCodesPerAsk - 1)) == 0 && callback.IsAborted()) return GIF_OK;
    if (out.HasError()) return callback.IsAborted() ? GIF_OK : stopBehindData(GIF_OK);
  }
}
