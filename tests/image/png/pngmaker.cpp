/*
 * Produces PNG bytes for tests. MakePng encodes a cPngPicture in memory through libpng, which
 * writes into a vector via a custom write callback. PngSignature, PngChunk and IhdrData let tests
 * put files together byte by byte, including chunks that libpng would not write. Write runs inside
 * a setjmp frame, so libpng errors return false instead of ending the program.
 */
#include "pngmaker.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace lmtest {

namespace {

void Append(png_structp png, png_bytep data, size_t length) {
  // The io pointer is the vector given to png_set_write_fn.
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

// Big-endian, as PNG stores integers.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Writes the picture; false on a library error. Kept apart from MakePng so that nothing with a
// destructor lives in the frame the library may jump back to.
bool Write(const cPngPicture& p, std::vector<uint8_t>* out, png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height),
               p.bitDepth, p.colorType, p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color entries[256];
  const int count = static_cast<int>(p.palette.size() / 3);
  // Palette bytes are flat triplets, and a trailing partial triplet is dropped.
  for (int i = 0; i < count && i < 256; ++i)
    entries[i] = {p.palette[3 * i], p.palette[3 * i + 1], p.palette[3 * i + 2]};
  if (count > 0) png_set_PLTE(png, info, entries, count);
  png_color_16 colour{};
  // Per-entry alpha wins over a grey or RGB key; negative values mark a field as unset.
  if (!p.paletteAlpha.empty()) {
    png_set_tRNS(png, info, p.paletteAlpha.data(), static_cast<int>(p.paletteAlpha.size()),
                 nullptr);
  } else if (p.transparentGrey >= 0 || p.transparentRgb[0] >= 0) {
    colour.gray = static_cast<png_uint_16>(p.transparentGrey);
    colour.red = static_cast<png_uint_16>(p.transparentRgb[0]);
    colour.green = static_cast<png_uint_16>(p.transparentRgb[1]);
    colour.blue = static_cast<png_uint_16>(p.transparentRgb[2]);
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  png_color_16 background{};
  if (p.backgroundIndex >= 0 || p.backgroundGrey >= 0) {
    background.index = static_cast<png_byte>(p.backgroundIndex);
    background.gray = static_cast<png_uint_16>(p.backgroundGrey);
    png_set_bKGD(png, info, &background);
  }
  png_write_info(png, info);
  // 7 passes for Adam7, otherwise 1. Every row is written in each pass, and libpng picks the
  // pixels that pass needs.
  const int passes = png_set_interlace_handling(png);
  const size_t rowBytes = static_cast<size_t>(p.RowBytes());
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < p.height; ++y)
      png_write_row(png, const_cast<png_bytep>(p.rows.data() + rowBytes * y));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

int cPngPicture::RowBytes() const {
  // Grey and palette pictures have 1 channel; e.g. width 5, RGB, depth 8 gives (5 * 3 * 8 + 7) / 8
  // = 15 bytes.
  const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
  return (width * channels * bitDepth + 7) / 8;
}

std::vector<uint8_t> MakePng(const cPngPicture& picture) {
  std::vector<uint8_t> out;
  // Too few row bytes give an empty result before libpng is touched.
  if (picture.rows.size() < static_cast<size_t>(picture.RowBytes()) * picture.height) return {};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && Write(picture, &out, png, info);
  png_destroy_write_struct(&png, &info);
  return written ? out : std::vector<uint8_t>{};
}

std::vector<uint8_t> PngChunk(const std::string& type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  Put32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length; type must have at least 4 characters.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  Put32(out, static_cast<uint32_t>(crc));
  return out;
}

std::vector<uint8_t> PngSignature() {
  return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
}

std::vector<uint8_t> IhdrData(uint32_t width, uint32_t height, int bitDepth, int colorType,
                              bool interlaced) {
  std::vector<uint8_t> data;
  Put32(data, width);
  Put32(data, height);
  data.push_back(static_cast<uint8_t>(bitDepth));
  data.push_back(static_cast<uint8_t>(colorType));
  // Compression and filter method 0, the only ones defined.
  data.push_back(0);
  data.push_back(0);
  data.push_back(interlaced ? 1 : 0);
  return data;
}

}  // namespace lmtest
