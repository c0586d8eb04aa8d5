// Writes the seed files of the BMP fuzz target: small files of every header kind, depth,
// compression and wrapping. Each ends in one extra byte whose value modulo 3 makes the fuzz
// target read it as .bmp (0), .bmq (1) or .rdi (2).
//
// Build and run from the repository root:
//   g++ -std=c++20 -Itests fuzz/make_corpus.cpp tests/helpers/bmpmaker.cpp -o /tmp/make_corpus
//   /tmp/make_corpus fuzz/corpus/bmp
#include <cstdio>
#include <string>

#include "helpers/bmpmaker.h"

using namespace lmtest;

namespace {

// Set once by main from its only argument before any Seed call, because Seed builds every output
// path from it.
std::string folder;

// Takes the file bytes by value, so appending the selector never changes the caller's bytes. A
// failed open or a short write prints the path's error and ends the run with status 1, so a partly
// written corpus is never taken for a complete one.
void Seed(const std::string& name, cBytes file, uint8_t selector) {
  file.push_back(selector);
  const std::string path = folder + "/" + name;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size()) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fclose(out);
}

// Each index is (x / 3 + y * 5 + x * y) modulo colours, so it always fits the palette. For
// example, x = 4, y = 2 and two colours give 1 + 10 + 8 = 19, and 19 modulo 2 is 1.
cIndexPicture Pattern(int w, int h, int colours) {
  cIndexPicture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.Set(x, y, static_cast<uint8_t>((x / 3 + y * 5 + x * y) % colours));
  return p;
}

// Each component is reduced modulo 256 when it is converted to uint8_t. For example, entry 40 of a
// 256-colour palette gets 280 - 256 = 24 as its first byte, 215 as its second and 120 as its
// third.
std::vector<cRgb> Palette(int count) {
  std::vector<cRgb> colours;
  for (int i = 0; i < count; ++i)
    colours.push_back(
        {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)});
  return colours;
}

// The palette has 1 << bits entries, which is 2 for 1 bit and 256 for 8 bits. A 12-byte header
// gets three-byte entries and every other size gets four-byte entries. A negative height marks a
// top-down picture: the pattern is built with the positive row count, and PackPicture is told to
// store it top-down.
cBmpParts Paletted(int w, int h, int bits, uint32_t headerSize = 40) {
  cBmpParts parts;
  parts.headerSize = headerSize;
  parts.width = w;
  parts.height = h;
  parts.bits = static_cast<uint16_t>(bits);
  const auto colours = Palette(1 << bits);
  parts.palette = headerSize == 12 ? TriplePalette(colours) : QuadPalette(colours);
  parts.pixels = PackPicture(Pattern(w, h < 0 ? -h : h, 1 << bits), bits, h < 0);
  return parts;
}

// Exactly three masks switch to compression 3. They are stored after the header only when the
// header is 40 bytes. An empty list leaves the compression that cBmpParts starts with.
cBmpParts Words(int w, int h, int bits, uint32_t headerSize,
                std::initializer_list<uint32_t> masks) {
  cBmpParts parts;
  parts.headerSize = headerSize;
  parts.width = w;
  parts.height = h;
  parts.bits = static_cast<uint16_t>(bits);
  if (masks.size() == 3) {
    parts.compression = 3;
    std::copy(masks.begin(), masks.end(), parts.masks);
    parts.masksAfterHeader = headerSize == 40;
  }
  std::vector<uint32_t> words;
  // The product wraps modulo 2^32 in unsigned arithmetic, which spreads the values over all bits
  // of each word. PackWords keeps bits / 8 bytes of each word: 2 for 16-bit pictures and 4 for
  // 32-bit pictures.
  for (int i = 0; i < w * h; ++i) words.push_back(0x9E3779B9u * (i + 1));
  parts.pixels = PackWords(words, w, h, bits / 8);
  return parts;
}

}  // namespace

// Any argument count other than one folder prints the usage line and returns 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  folder = argv[1];
  Seed("pal1-40.bmp", MakeBmp(Paletted(9, 5, 1)), 0);
  Seed("pal4-12.bmp", MakeBmp(Paletted(7, 4, 4, 12)), 0);
  Seed("pal8-16-topdown.bmp", MakeBmp(Paletted(6, -4, 8, 16)), 0);
  Seed("pal8-64.bmp", MakeBmp(Paletted(5, 3, 8, 64)), 0);
  Seed("pal8-108.bmp", MakeBmp(Paletted(5, 3, 8, 108)), 0);
  Seed("pal4-124.bmp", MakeBmp(Paletted(11, 3, 4, 124)), 0);
  {
    // Borrows the paletted setup and then turns it into a 24-bit picture without a palette. Each
    // row of 3 pixels takes 9 bytes, and padding to a multiple of 4 makes it 12, so 3 rows need 36
    // bytes.
    cBmpParts parts = Paletted(3, 3, 8);
    parts.bits = 24;
    parts.palette.clear();
    parts.pixels = cBytes(36);
    for (size_t i = 0; i < parts.pixels.size(); ++i) parts.pixels[i] = static_cast<uint8_t>(i * 29);
    Seed("rgb24.bmp", MakeBmp(parts), 0);
    // The same pixel bytes are reused for the top-down variant and for the RIFF-wrapped one, which
    // gets selector 2 for .rdi.
    parts.height = -3;
    Seed("rgb24-topdown.bmp", MakeBmp(parts), 0);
    Seed("rgb24-riff.rdi", MakeRiffDib(parts, 2), 2);
  }
  Seed("rgb16-555.bmp", MakeBmp(Words(5, 3, 16, 40, {})), 0);
  Seed("rgb16-565.bmp", MakeBmp(Words(5, 3, 16, 40, {0xF800, 0x7E0, 0x1F})), 0);
  Seed("rgb32.bmp", MakeBmp(Words(4, 3, 32, 40, {})), 0);
  Seed("rgb32-bf40.bmp", MakeBmp(Words(4, 3, 32, 40, {0xFF, 0xFF00, 0xFF0000})), 0);
  Seed("rgb32-101010.bmp", MakeBmp(Words(4, 3, 32, 124, {0x3FF00000, 0xFFC00, 0x3FF})), 0);
  {
    cBmpParts parts = Paletted(12, 4, 8);
    // The hand-built stream uses every RLE8 element once: runs, absolute groups, end-of-line, a
    // delta jump and end-of-bitmap. The top-down variant that follows encodes the whole pattern
    // with EncodeRle instead.
    parts.compression = 1;
    parts.pixels = cRleStream(false)
                       .Run(5, 3)
                       .Absolute({1, 2, 3})
                       .Run(2, 9)
                       .EndOfLine()
                       .Delta(2, 1)
                       .Absolute({4, 5, 6, 7})
                       .EndOfLine()
                       .Run(12, 8)
                       .EndOfBitmap()
                       .Bytes();
    Seed("rle8.bmp", MakeBmp(parts), 0);
    parts.height = -4;
    parts.pixels = EncodeRle(Pattern(12, 4, 256), false);
    Seed("rle8-topdown.bmp", MakeBmp(parts), 0);
  }
  {
    cBmpParts parts = Paletted(13, 4, 4);
    // This is compression 2 with an odd width of 13, so the last pixel of a row fills only half a
    // byte.
    parts.compression = 2;
    parts.pixels = cRleStream(true)
                       .Run(5, 0x3C)
                       .Absolute({1, 2, 3, 4, 5})
                       .EndOfLine()
                       .Delta(3, 1)
                       .Absolute({7, 8, 9})
                       .EndOfLine()
                       .Run(13, 0x21)
                       .EndOfBitmap()
                       .Bytes();
    Seed("rle4.bmp", MakeBmp(parts), 0);
  }
  // Selector 1 makes the fuzz target read this file as .bmq.
  Seed("pal8-mod.bmq", MakeBmp(Paletted(6, 3, 8), 'X', 'X'), 1);
  Seed("pal8-riff.rdi", MakeRiffDib(Paletted(6, 3, 8), 1), 2);
  // Keeps the 14-byte file header, the 40-byte info header, the 1024-byte palette (256 entries of
  // 4 bytes) and 30 pixel bytes. With rows of 9 bytes padded to 12, that is 2 whole rows plus 6
  // bytes of the third.
  Seed("pal8-cut.bmp", Truncate(MakeBmp(Paletted(9, 8, 8)), 14 + 40 + 1024 + 30), 0);
  // A 52-byte header falls between the 40-byte and 64-byte kinds seeded above.
  Seed("header52.bmp", MakeBmp(Paletted(4, 2, 8, 52)), 0);
  return 0;
}
