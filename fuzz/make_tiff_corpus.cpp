// Writes the seed files of the TIFF fuzz target: small pictures of every layout the reader tells
// apart (both routes, each photometric, planar, tiled, the compressions), and hand-made files
// with a huge size and with strips beyond the end.
//
// Build and run from the repository root:
//   g++ -std=c++20 -Itests -Itests/image/tiff fuzz/make_tiff_corpus.cpp \
//       tests/image/tiff/tiffmaker.cpp -ltiff -o /tmp/make_tiff_corpus
//   /tmp/make_tiff_corpus fuzz/corpus/tiff
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tiffmaker.h"

using namespace lmtest;

namespace {

// Set once by main before any seed is written, because every output path is built from it.
std::string folder;

// Each sample is (i * 37 + i / w * 11) modulo (top + 1). Since i counts samples, i / w advances
// every w samples, not every row. For example, 1-bit samples give top + 1 = 2, so sample 1 of a
// 24-wide picture is 37 modulo 2, which is 1. Four rows per strip gives even small pictures more
// than one strip.
cTiffPicture Pattern(uint32_t w, uint32_t h, uint16_t spp, uint16_t bits, uint16_t photometric) {
  cTiffPicture p;
  p.width = w;
  p.height = h;
  p.samplesPerPixel = spp;
  p.bitsPerSample = bits;
  p.photometric = photometric;
  p.rowsPerStrip = 4;
  p.samples.resize(size_t{w} * h * spp);
  // 16 is handled apart, where top is written as 65535.
  const uint32_t top = bits == 16 ? 65535 : (1u << bits) - 1;
  for (size_t i = 0; i < p.samples.size(); ++i)
    p.samples[i] = static_cast<uint16_t>((i * 37 + i / w * 11) % (top + 1));
  return p;
}

// Exits with status 1 if WriteTiff reports failure.
void Seed(const std::string& name, const cTiffPicture& p) {
  if (!WriteTiff(folder + "/" + name, p)) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
    std::exit(1);
  }
}

// Fails silently with status 1.
void SeedBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = folder + "/" + name;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::exit(1);
  std::fclose(out);
}

}  // namespace

// Without exactly one folder argument, main returns 2 and prints nothing.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  folder = argv[1];
  // Works on a copy, so the picture passed in stays unchanged.
  auto with = [](cTiffPicture p, uint16_t compression) {
    p.compression = compression;
    return p;
  };
  // All three CCITT seeds are 1-bit.
  Seed("grey1-g4.tif", with(Pattern(24, 8, 1, 1, PHOTOMETRIC_MINISWHITE), COMPRESSION_CCITTFAX4));
  Seed("grey1-g3.tif", with(Pattern(24, 8, 1, 1, PHOTOMETRIC_MINISWHITE), COMPRESSION_CCITTFAX3));
  Seed("grey1-rle.tif", with(Pattern(24, 8, 1, 1, PHOTOMETRIC_MINISWHITE), COMPRESSION_CCITTRLE));
  Seed("grey1.tif", Pattern(13, 6, 1, 1, PHOTOMETRIC_MINISBLACK));
  Seed("grey2.tif", Pattern(13, 6, 1, 2, PHOTOMETRIC_MINISBLACK));
  Seed("grey4-lzw.tif", with(Pattern(13, 6, 1, 4, PHOTOMETRIC_MINISBLACK), COMPRESSION_LZW));
  Seed("grey8-packbits.tif",
       with(Pattern(16, 8, 1, 8, PHOTOMETRIC_MINISWHITE), COMPRESSION_PACKBITS));
  Seed("grey16.tif", Pattern(8, 8, 1, 16, PHOTOMETRIC_MINISBLACK));
  cTiffPicture palette = with(Pattern(16, 8, 1, 8, PHOTOMETRIC_PALETTE), COMPRESSION_LZW);
  // 256 entries for each of the three colour planes. The values i * 97 wrap modulo 65536 in the
  // cast.
  palette.colormap.resize(3 * 256);
  for (size_t i = 0; i < palette.colormap.size(); ++i)
    palette.colormap[i] = static_cast<uint16_t>(i * 97);
  Seed("palette8-lzw.tif", palette);
  cTiffPicture palette4 = Pattern(13, 6, 1, 4, PHOTOMETRIC_PALETTE);
  // Every colormap entry has the same value.
  palette4.colormap.assign(3 * 16, 0x8000);
  Seed("palette4.tif", palette4);
  Seed("rgb8-lzw.tif", with(Pattern(16, 8, 3, 8, PHOTOMETRIC_RGB), COMPRESSION_LZW));
  Seed("rgb8-deflate.tif", with(Pattern(16, 8, 3, 8, PHOTOMETRIC_RGB), COMPRESSION_ADOBE_DEFLATE));
  Seed("rgb16.tif", Pattern(8, 8, 3, 16, PHOTOMETRIC_RGB));
  cTiffPicture rgba = Pattern(8, 8, 4, 8, PHOTOMETRIC_RGB);
  rgba.extraSamples = {EXTRASAMPLE_UNASSALPHA};
  Seed("rgba8.tif", rgba);
  cTiffPicture planar = with(Pattern(8, 8, 3, 8, PHOTOMETRIC_RGB), COMPRESSION_PACKBITS);
  planar.planar = PLANARCONFIG_SEPARATE;
  Seed("rgb8-planar.tif", planar);
  // 40 by 20 in 16 by 16 tiles makes 3 by 2 tiles. The right column holds 8 real pixels and the
  // bottom row holds 4.
  cTiffPicture tiled = with(Pattern(40, 20, 3, 8, PHOTOMETRIC_RGB), COMPRESSION_LZW);
  tiled.tileWidth = tiled.tileLength = 16;
  Seed("rgb8-tiled.tif", tiled);
  cTiffPicture greyAlpha = Pattern(8, 8, 2, 8, PHOTOMETRIC_MINISBLACK);
  greyAlpha.extraSamples = {EXTRASAMPLE_ASSOCALPHA};
  Seed("grey-alpha.tif", greyAlpha);
  Seed("cmyk.tif", Pattern(8, 8, 4, 8, PHOTOMETRIC_SEPARATED));
  Seed("ycbcr.tif", Pattern(8, 8, 3, 8, PHOTOMETRIC_YCBCR));
  cTiffPicture jpeg = with(Pattern(16, 16, 3, 8, PHOTOMETRIC_YCBCR), COMPRESSION_JPEG);
  // 16 rows per strip puts the whole 16-row picture in a single strip.
  jpeg.rowsPerStrip = 16;
  Seed("ycbcr-jpeg.tif", jpeg);
  cTiffPicture bigEndian = Pattern(8, 4, 3, 16, PHOTOMETRIC_RGB);
  bigEndian.bigEndian = true;
  Seed("rgb16-big-endian.tif", bigEndian);

  // The standard tags give width and length 131072, 8 bits, compression 5, photometric 1, one
  // sample, 64 rows per strip, a strip offset of 0 and a byte count of 16. That is 2^34 bytes of
  // picture, or 2048 strips, with one strip listed and 16 data bytes present.
  const std::vector<cTiffField> huge = {{256, 4, {131072}}, {257, 4, {131072}}, {258, 3, {8}},
                                        {259, 3, {5}},      {262, 3, {1}},      {273, 4, {0}},
                                        {277, 3, {1}},      {278, 4, {64}},     {279, 4, {16}}};
  SeedBytes("huge.tif", CraftTiff(huge, std::vector<uint8_t>(16)));
  // A 16 by 16 8-bit picture with 4 rows per strip makes 4 strips of 64 bytes each. Offsets 1 <<
  // 30 and 0xFFFFFFF0 lie far past the 128 data bytes. In 32-bit arithmetic, 0xFFFFFFF0 + 64 wraps
  // to 0x30.
  const std::vector<cTiffField> pastEnd = {{256, 4, {16}},
                                           {257, 4, {16}},
                                           {258, 3, {8}},
                                           {259, 3, {1}},
                                           {262, 3, {1}},
                                           {277, 3, {1}},
                                           {278, 4, {4}},
                                           {279, 4, {64, 64, 64, 64}},
                                           {273, 4, {0, 64, 1u << 30, 0xFFFFFFF0u}}};
  SeedBytes("strips-past-end.tif", CraftTiff(pastEnd, std::vector<uint8_t>(128, 7)));
  return 0;
}
