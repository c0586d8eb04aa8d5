/*
 * Builds TIFF files for tests in two ways. WriteTiff passes the tags of a cTiffPicture to libtiff
 * and writes its interleaved samples strip by strip or tile by tile, and each row goes through
 * Pack to become bytes at the picture's bit depth. CraftTiff does without libtiff: it lays out a
 * little-endian classic TIFF header, a single directory built from raw fields, their out-of-line
 * values and then the caller's data, rebasing strip and tile offsets onto that data.
 */
#include "tiffmaker.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace lmtest {

namespace {

// Used as the unique_ptr deleter, so TIFFClose, which finishes the file, runs on every return
// path, the early false returns included.
struct cCloseTiff {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Packs values of `bits` bits most significant first; 16-bit values in host byte order, as
// libtiff takes them.
std::vector<uint8_t> Pack(const uint16_t* values, size_t count, int bits) {
  // 16-bit values are copied in memory order, so three values give 6 bytes.
  if (bits == 16) {
    std::vector<uint8_t> out(count * 2);
    std::memcpy(out.data(), values, out.size());
    return out;
  }
  // Other depths round up to whole bytes and rely on the zero-filled vector, OR-ing each masked
  // value in; with bits=4, value 1 starts at bit 4 and shifts by 8-4-4=0 into the low nibble of
  // byte 0.
  std::vector<uint8_t> out((count * bits + 7) / 8);
  for (size_t i = 0; i < count; ++i) {
    const size_t bit = i * bits;
    out[bit / 8] |= static_cast<uint8_t>((values[i] & ((1u << bits) - 1)) << (8 - bits - bit % 8));
  }
  return out;
}

bool WriteStrips(TIFF* tiff, const cTiffPicture& p) {
  const size_t rowValues = size_t{p.width} * p.samplesPerPixel;
  // With separate planes each sample index s is gathered from the interleaved samples into one row
  // of width values and written as plane s, so all rows of plane 0 come before plane 1.
  if (p.planar == PLANARCONFIG_SEPARATE) {
    std::vector<uint16_t> plane(p.width);
    for (uint16_t s = 0; s < p.samplesPerPixel; ++s) {
      for (uint32_t y = 0; y < p.height; ++y) {
        for (uint32_t x = 0; x < p.width; ++x)
          plane[x] = p.samples[y * rowValues + size_t{x} * p.samplesPerPixel + s];
        std::vector<uint8_t> row = Pack(plane.data(), plane.size(), p.bitsPerSample);
        if (TIFFWriteScanline(tiff, row.data(), y, s) < 0) return false;
      }
    }
    return true;
  }
  for (uint32_t y = 0; y < p.height; ++y) {
    std::vector<uint8_t> row = Pack(&p.samples[y * rowValues], rowValues, p.bitsPerSample);
    if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0) return false;
  }
  return true;
}

bool WriteTiles(TIFF* tiff, const cTiffPicture& p) {
  const uint16_t spp = p.samplesPerPixel;
  // The buffer always holds a full tile, even at the right and bottom edges.
  std::vector<uint16_t> tile(size_t{p.tileWidth} * p.tileLength * spp);
  for (uint32_t ty = 0; ty < p.height; ty += p.tileLength) {
    for (uint32_t tx = 0; tx < p.width; tx += p.tileWidth) {
      // Zeroing first leaves the part of an edge tile beyond the picture at 0; a width of 20 with
      // tileWidth 16 leaves columns 4 to 15 of the second tile column empty.
      std::fill(tile.begin(), tile.end(), 0);
      for (uint32_t y = 0; y < p.tileLength && ty + y < p.height; ++y)
        for (uint32_t x = 0; x < p.tileWidth && tx + x < p.width; ++x)
          for (uint16_t s = 0; s < spp; ++s)
            tile[(size_t{y} * p.tileWidth + x) * spp + s] =
                p.samples[((size_t{ty} + y) * p.width + tx + x) * spp + s];
      // Tile rows are packed one by one, as scanlines are.
      std::vector<uint8_t> bytes;
      for (uint32_t y = 0; y < p.tileLength; ++y) {
        std::vector<uint8_t> row =
            Pack(&tile[size_t{y} * p.tileWidth * spp], size_t{p.tileWidth} * spp, p.bitsPerSample);
        bytes.insert(bytes.end(), row.begin(), row.end());
      }
      // tx and ty are the pixel coordinates of the tile's top-left corner, which libtiff uses to
      // find the tile.
      if (TIFFWriteTile(tiff, bytes.data(), tx, ty, 0, 0) < 0) return false;
    }
  }
  return true;
}

// Writes low byte first, the order the "II" header written by CraftTiff declares.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  Put16(out, at, v & 0xFFFF);
  Put16(out, at + 2, v >> 16);
}

}  // namespace

bool WriteTiff(const std::filesystem::path& path, const cTiffPicture& p) {
  // A sample count other than width*height*samplesPerPixel is rejected before any file is created.
  if (p.samples.size() != size_t{p.width} * p.height * p.samplesPerPixel) return false;
  // The mode is "w", then "8" for BigTIFF and "b" or "l" for byte order; a big-endian BigTIFF
  // gives "w8b".
  const std::string mode = std::string("w") + (p.bigTiff ? "8" : "") + (p.bigEndian ? "b" : "l");
  std::unique_ptr<TIFF, cCloseTiff> tiff(TIFFOpen(path.c_str(), mode.c_str()));
  if (!tiff) return false;
  TIFF* t = tiff.get();
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, p.width);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, p.height);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, p.samplesPerPixel);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, p.bitsPerSample);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, p.photometric);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, p.planar);
  TIFFSetField(t, TIFFTAG_COMPRESSION, p.compression);
  // Subsampling of 1 by 1 keeps one chroma pair per pixel, matching the interleaved samples
  // written below.
  if (p.photometric == PHOTOMETRIC_YCBCR) TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, 1, 1);
  if (!p.extraSamples.empty())
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, static_cast<uint16_t>(p.extraSamples.size()),
                 p.extraSamples.data());
  if (!p.colormap.empty()) {
    // The colormap holds all reds, then all greens, then all blues; a vector of 768 entries gives
    // n=256.
    const size_t n = p.colormap.size() / 3;
    TIFFSetField(t, TIFFTAG_COLORMAP, p.colormap.data(), p.colormap.data() + n,
                 p.colormap.data() + 2 * n);
  }
  // Tiles are used only when both tile dimensions are nonzero; otherwise strips of rowsPerStrip
  // rows are written.
  const bool tiled = p.tileWidth > 0 && p.tileLength > 0;
  if (tiled) {
    TIFFSetField(t, TIFFTAG_TILEWIDTH, p.tileWidth);
    TIFFSetField(t, TIFFTAG_TILELENGTH, p.tileLength);
  } else {
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, p.rowsPerStrip);
  }
  return tiled ? WriteTiles(t, p) : WriteStrips(t, p);
}

std::vector<uint8_t> CraftTiff(std::vector<cTiffField> fields, const std::vector<uint8_t>& data) {
  // TIFF directories list their entries in ascending tag order.
  std::sort(fields.begin(), fields.end(),
            [](const cTiffField& a, const cTiffField& b) { return a.tag < b.tag; });
  const size_t directory = 8;
  // A 2-byte entry count, 12 bytes an entry and a 4-byte next-directory offset that stays zero; 3
  // fields take 2+36+4=42 bytes.
  const size_t directorySize = 2 + 12 * fields.size() + 4;
  // Values longer than four bytes follow the directory, then the data.
  size_t outside = 0;
  for (const cTiffField& f : fields) {
    // Type 3 (SHORT) takes 2 bytes a value and any other type 4; three SHORTs take 6 bytes and so
    // go outside the entry.
    const size_t bytes = f.values.size() * (f.type == 3 ? 2 : 4);
    if (bytes > 4) outside += bytes;
  }
  // With 3 fields and no outside values, the data starts at 8+42=50.
  const size_t dataStart = directory + directorySize + outside;
  std::vector<uint8_t> out(dataStart);
  // "II" and 42 mark a little-endian classic TIFF, and its first directory is at offset 8.
  out[0] = out[1] = 'I';
  Put16(out, 2, 42);
  Put32(out, 4, static_cast<uint32_t>(directory));
  Put16(out, directory, static_cast<uint32_t>(fields.size()));
  size_t entry = directory + 2;
  size_t extra = directory + directorySize;
  for (cTiffField f : fields) {
    // Tags 273 (StripOffsets) and 324 (TileOffsets) are given relative to the data, so dataStart
    // is added to make them file offsets; 0 becomes 50 in the example above.
    if (f.tag == 273 || f.tag == 324)
      for (uint32_t& v : f.values) v += static_cast<uint32_t>(dataStart);
    const size_t size = f.type == 3 ? 2 : 4;
    Put16(out, entry, f.tag);
    Put16(out, entry + 2, f.type);
    Put32(out, entry + 4, static_cast<uint32_t>(f.values.size()));
    size_t at = entry + 8;
    // Values that fit in 4 bytes are stored in the entry itself; longer ones go to the next free
    // place after the directory, and the entry holds that offset instead.
    if (f.values.size() * size > 4) {
      Put32(out, entry + 8, static_cast<uint32_t>(extra));
      at = extra;
      extra += f.values.size() * size;
    }
    for (uint32_t v : f.values) {
      if (size == 2) {
        Put16(out, at, v);
      } else {
        Put32(out, at, v);
      }
      at += size;
    }
    entry += 12;
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace lmtest
