#include "image/bmp/bmpwriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
  if (std::fwrite(block, 1, headerBytes, out) != headerBytes) return 1;
  if (std::fwrite(dib.bits(), 1, imageBytes, out) != imageBytes) return 1;
  return 0;
}
