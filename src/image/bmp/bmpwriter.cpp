#include "image/bmp/bmpwriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int lcPicBmpFileWriter::CanWrite(const lm::cDib& dib) {
  const lm::BITMAPINFOHEADER* header = dib.header();
  if (!header) return kNoPicture;
  if (header->biCompression != lm::BI_RGB) return kFormatNotSupported;
  switch (header->biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      return kCanWrite;
    default:
      return kFormatNotSupported;
  }
}

int lcPicBmpFileWriter::Write(const lm::cDib& dib) {
  const int can = CanWrite(dib);
  if (can != kCanWrite) return can;
  if (!stream_) return 1;
  std::FILE* out = stream_.Get();
  const lm::BITMAPINFOHEADER& header = *dib.header();
  const int32_t depth = header.biBitCount;
  if (header.biWidth < 0) return kFormatNotSupported;
  const uint64_t colours = depth > 15 ? header.biClrUsed : (uint64_t{1} << depth);
  const uint64_t headerBytes = uint64_t{header.biSize} + 4 * colours;
  const uint64_t imageBytes = static_cast<uint64_t>(lm::cDib::Stride(header.biWidth, depth) *
                                                    std::llabs(int64_t{header.biHeight}));
  // Header, palette and rows must lie within the bitmap's block as it describes them.
  const auto* block = reinterpret_cast<const uint8_t*>(dib.header());
  const uint64_t pixelStart = static_cast<uint64_t>(dib.bits() - block);
  if (headerBytes > pixelStart || pixelStart + imageBytes > dib.BlockSize())
    return kFormatNotSupported;
  const uint64_t fileSize = 14 + headerBytes + imageBytes;
  if (fileSize > UINT32_MAX) return kFormatNotSupported;

  uint8_t fileHeader[14] = {'B', 'M'};
  auto put32 = [&fileHeader](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) fileHeader[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(2, static_cast<uint32_t>(fileSize));
  put32(10, static_cast<uint32_t>(14 + headerBytes));
  if (std::fwrite(fileHeader, 1, sizeof fileHeader, out) != sizeof fileHeader) return 1;
  if (std::fwrite(block, 1, header.biSize, out) != header.biSize) return 1;

  // Only what the picture holds is taken from the bitmap: the reserved byte of each palette
  // entry, the unused low bits of a row's last byte and the row padding are written as zero,
  // whatever lies there in memory.
  const uint8_t* palette = block + header.biSize;
  for (uint64_t i = 0; i < colours; ++i) {
    const uint8_t entry[4] = {palette[4 * i], palette[4 * i + 1], palette[4 * i + 2], 0};
    if (std::fwrite(entry, 1, sizeof entry, out) != sizeof entry) return 1;
  }
  const auto stride = static_cast<size_t>(lm::cDib::Stride(header.biWidth, depth));
  const uint64_t usedBits = uint64_t{static_cast<uint32_t>(header.biWidth)} * depth;
  const auto used = static_cast<size_t>((usedBits + 7) / 8);
  const auto lastBits = static_cast<int>(usedBits % 8);
  const uint8_t lastMask = lastBits == 0 ? 0xFF : static_cast<uint8_t>(0xFF00 >> lastBits);
  std::vector<uint8_t> row(stride, 0);
  const uint64_t rows = stride == 0 ? 0 : imageBytes / stride;
  for (uint64_t y = 0; y < rows; ++y) {
    std::memcpy(row.data(), dib.bits() + y * stride, used);
    if (used > 0) row[used - 1] &= lastMask;
    // A failed flush of the stream's buffer shows only in its error flag: a later small write
    // may still report its whole count.
    if (std::fwrite(row.data(), 1, stride, out) != stride || std::ferror(out)) return 1;
  }
  return std::ferror(out) ? 1 : 0;
}
