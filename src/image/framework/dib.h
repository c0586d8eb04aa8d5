// A packed device-independent bitmap: one heap block holding the 40-byte info header, the
// colour masks (bit-field bitmaps only), the palette and the bottom-up pixel rows, each row
// padded to a multiple of 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lm {

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};

struct RGBQUAD {
  uint8_t rgbBlue;
  uint8_t rgbGreen;
  uint8_t rgbRed;
  uint8_t rgbReserved;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

class cDib {
 public:
  // Creates a bitmap of width x height; the depth is rounded up to 1, 4, 8 or 24 (0 when it is
  // not positive or above 24). When the block cannot be had, the header is null.
  cDib(int32_t width, int32_t height, int32_t bits);
  ~cDib();
  cDib(const cDib&) = delete;
  cDib& operator=(const cDib&) = delete;

  // The depth a requested bit count is stored with.
  static int32_t RoundBits(int32_t bits);
  // Bytes of one row of a bitmap: (width * bits + 31) / 32 * 4.
  static int64_t Stride(int64_t width, int32_t bits) { return ((width * bits + 31) >> 5) * 4; }

  BITMAPINFOHEADER* header() const { return header_; }
  uint32_t* masks() const { return masks_; }
  RGBQUAD* palette() const { return palette_; }
  uint8_t* bits() const { return bits_; }
  uint32_t colourCount() const { return colourCount_; }

  int32_t Width() const { return header_ ? header_->biWidth : 0; }
  int32_t Height() const { return header_ ? header_->biHeight : 0; }
  int32_t BitCount() const { return header_ ? header_->biBitCount : 0; }
  int64_t RowStride() const { return header_ ? Stride(header_->biWidth, header_->biBitCount) : 0; }
  // A row in display order: row 0 is the top row, which lies last in memory.
  uint8_t* DisplayRow(int32_t y) const { return bits_ + (Height() - 1 - y) * RowStride(); }
  // Size reported in memory statistics: image bytes + palette + header.
  int64_t TotalSize() const;
  // The whole block, header first, as a packed DIB.
  size_t BlockSize() const { return blockSize_; }

 private:
  void* block_ = nullptr;  // the one heap block
  BITMAPINFOHEADER* header_ = nullptr;
  uint32_t* masks_ = nullptr;
  RGBQUAD* palette_ = nullptr;
  uint8_t* bits_ = nullptr;
  uint32_t colourCount_ = 0;
  size_t blockSize_ = 0;
};

// A bitmap handed to the view: every holder keeps a counted reference, the last one frees it.
using cSharedDib = std::shared_ptr<cDib>;

}  // namespace lm
