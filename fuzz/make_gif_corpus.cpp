// Writes the seed files of the GIF fuzz target: small still pictures of every kind (palette
// lines, canvas, interlaced, local and missing tables, 87a), animations with every disposal,
// transparency, interlaced and misplaced frames, and damaged streams of every status.
//
// Build and run from the repository root:
//   g++ -std=c++20 -Itests -Itests/image/gif fuzz/make_gif_corpus.cpp
//       tests/image/gif/gifmaker.cpp -o /tmp/make_gif_corpus   (one line)
//   /tmp/make_gif_corpus fuzz/corpus/gif
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gifmaker.h"

using namespace lmtest;

namespace {

// Set once by main before any seed is written, because Seed builds every output path from it.
std::string folder;

// Appends ".gif" to every name. Unlike the BMP seeds, no selector byte is added. An open or write
// failure prints the path's error and exits with status 1.
void Seed(const std::string& name, const cGifBytes& file) {
  const std::string path = folder + "/" + name + ".gif";
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size()) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fclose(out);
}

// Builds row-major indices (x / 3 + y * 5 + x * y + shift) modulo colours. The size_t cast keeps
// the product w * h out of int arithmetic. A different shift makes the frames of one animation
// differ.
std::vector<uint8_t> Pattern(int w, int h, int colours, int shift = 0) {
  std::vector<uint8_t> p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[static_cast<size_t>(y) * w + x] =
          static_cast<uint8_t>((x / 3 + y * 5 + x * y + shift) % colours);
  return p;
}

cGifImageParts ImageAt(int left, int top, int w, int h, int colours, bool interlaced = false,
                       int shift = 0) {
  cGifImageParts s;
  s.left = left;
  s.top = top;
  s.width = w;
  s.height = h;
  s.interlaced = interlaced;
  s.pixels = Pattern(w, h, colours, shift);
  return s;
}

// Keeping more bytes than the stream holds leaves it whole, because of the std::min.
cGifBytes Cut(cGifBytes bytes, size_t keep) {
  bytes.resize(std::min(bytes.size(), keep));
  return bytes;
}

}  // namespace

// Any argument count other than one folder prints the usage line and returns 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_gif_corpus FOLDER\n");
    return 2;
  }
  folder = argv[1];
  // Palettes of 4, 16 and 256 colours, which the seeds pair with patterns of the same colour
  // count.
  const auto p4 = DistinctPalette(4), p16 = DistinctPalette(16), p256 = DistinctPalette(256);

  Seed("still-8bit",
       cGifBuilder().Header(true, 24, 16, p16).Image(ImageAt(0, 0, 24, 16, 16)).Trailer().Bytes());
  Seed("still-interlaced", cGifBuilder()
                               .Header(true, 13, 21, p16)
                               .Image(ImageAt(0, 0, 13, 21, 16, true))
                               .Trailer()
                               .Bytes());
  Seed(
      "still-256",
      cGifBuilder().Header(true, 40, 30, p256).Image(ImageAt(0, 0, 40, 30, 256)).Trailer().Bytes());
  // The 12 by 9 frame at 5,4 ends at 17,13, inside the 30 by 20 screen, so only the frame offset
  // is tested here.
  Seed("canvas-offset", cGifBuilder()
                            .Header(true, 30, 20, p4)
                            .Control(0, 0, false, 0)
                            .Image(ImageAt(5, 4, 12, 9, 4))
                            .Trailer()
                            .Bytes());
  Seed("canvas-transparent-interlaced", cGifBuilder()
                                            .Header(true, 16, 16, p4)
                                            .Control(1, 0, true, 2)
                                            .Image(ImageAt(0, 0, 16, 16, 4, true))
                                            .Trailer()
                                            .Bytes());
  {
    // The header gets an empty palette, so the frame's only colours come from its own local table.
    cGifImageParts local = ImageAt(2, 2, 10, 6, 16);
    local.localPalette = p16;
    Seed("local-table-no-global", cGifBuilder()
                                      .Header(true, 12, 8, {})
                                      .Control(0, 0, true, 0)
                                      .Image(local)
                                      .Trailer()
                                      .Bytes());
  }
  // The first Header argument is false only here, which is the seed named for the 87a version.
  Seed("gif87a",
       cGifBuilder().Header(false, 20, 20, p4).Image(ImageAt(3, 3, 10, 10, 4)).Trailer().Bytes());
  // The frame starts at 6,1 and is 20 wide, so it ends at 26, well past the 8-pixel screen width.
  Seed("larger-than-screen", cGifBuilder()
                                 .Header(true, 8, 8, p4)
                                 .Control(0, 0, false, 0)
                                 .Image(ImageAt(6, 1, 20, 5, 4))
                                 .Trailer()
                                 .Bytes());
  {
    // Four frames, each with its own Control, which gets the frame number 0 to 3 as its first
    // argument and a flag set on odd frames. Only frame 2 is interlaced. The offsets move frames
    // across the screen: frame 3 starts at 9,6 and ends at 19,14, still inside 20 by 16.
    cGifBuilder gif;
    gif.Header(true, 20, 16, p16).Loop(0).Comment("Lumora");
    for (int i = 0; i < 4; ++i) {
      gif.Control(i, 5 + i, i % 2 == 1, 3);
      gif.Image(ImageAt(i * 3, i * 2, 10, 8, 16, i == 2, i));
    }
    Seed("anim-disposals", gif.Trailer().Bytes());
  }
  {
    cGifBuilder gif;
    gif.Header(true, 10, 10, p4).Control(2, 10, false, 0).Image(ImageAt(0, 0, 10, 10, 4));
    // This frame has no Control of its own.
    gif.Image(ImageAt(5, 5, 10, 10, 4, false, 1));  // outside the screen
    cGifImageParts local = ImageAt(1, 1, 4, 4, 16, true, 2);
    local.localPalette = p16;
    gif.Control(3, 20, true, 1).Image(local);
    // A frame of zero width and height.
    gif.Image(ImageAt(0, 0, 0, 0, 4));
    Seed("anim-outside-local-empty", gif.Trailer().Bytes());
  }
  {
    cGifBuilder gif;
    // Neither a global nor a local table is present. Each 3 by 3 frame sits at i,i, so the last
    // one ends at 5,5 inside the 6 by 6 screen.
    gif.Header(true, 6, 6, {});
    for (int i = 0; i < 3; ++i) gif.Image(ImageAt(i, i, 3, 3, 2, false, i));
    Seed("anim-no-tables", gif.Trailer().Bytes());
  }

  // Damaged streams.
  const cGifBytes good =
      cGifBuilder().Header(true, 16, 12, p16).Image(ImageAt(0, 0, 16, 12, 16)).Trailer().Bytes();
  Seed("cut-in-data", Cut(good, good.size() - 20));
  // The 30 bytes end inside the global table. That table follows 13 bytes of header and screen
  // descriptor and spans 48 bytes for 16 colours.
  Seed("cut-in-table", Cut(good, 30));
  const cGifBytes interlaced =
      cGifBuilder().Header(true, 9, 20, p4).Image(ImageAt(0, 0, 9, 20, 4, true)).Trailer().Bytes();
  Seed("cut-interlaced", Cut(interlaced, interlaced.size() - 15));
  // A 4 by 4 frame with 4 colours. With minimum code size 2, the clear code is 4, the end code is
  // 5 and the first table code is 6.
  cGifImageParts square = ImageAt(0, 0, 4, 4, 4);
  // After clear (4) and literal 1, the next code to be defined is 6. Code 7 is therefore beyond
  // the table.
  Seed("bad-code", cGifBuilder()
                       .Header(true, 4, 4, p4)
                       .Descriptor(square)
                       .Raw({2})
                       .Raw(SubBlocks(PackCodes(2, {4, 1, 7, 5})))
                       .Trailer()
                       .Bytes());
  // Code 6 comes straight after a clear, so there is no previous string to extend.
  Seed("no-previous", cGifBuilder()
                          .Header(true, 4, 4, p4)
                          .Descriptor(square)
                          .Raw({2})
                          .Raw(SubBlocks(PackCodes(2, {4, 6, 5})))
                          .Trailer()
                          .Bytes());
  // Minimum code size 1, then one sub-block of 2 data bytes and its terminator.
  Seed("code-size-1", cGifBuilder()
                          .Header(true, 4, 4, p4)
                          .Descriptor(square)
                          .Raw({1, 2, 0x0C, 0x11, 0})
                          .Trailer()
                          .Bytes());
  // PlainCodes gets false as its third argument here, unlike the seed that follows.
  Seed("no-end-code", cGifBuilder()
                          .Header(true, 4, 4, p4)
                          .Descriptor(square)
                          .Raw({2})
                          .Raw(SubBlocks(PackCodes(2, PlainCodes(square.pixels, 2, false))))
                          .Trailer()
                          .Bytes());
  // The sub-block writer gets 3 and false, and no Trailer is written, so the file ends with the
  // image data.
  Seed("no-terminator", cGifBuilder()
                            .Header(true, 4, 4, p4)
                            .Descriptor(square)
                            .Raw({2})
                            .Raw(SubBlocks(PackCodes(2, PlainCodes(square.pixels, 2)), 3, false))
                            .Bytes());
  // 16 real indices followed by 300 more of index 2, so the data holds far more pixels than the 4
  // by 4 frame has room for.
  std::vector<uint8_t> many = square.pixels;
  many.insert(many.end(), 300, 2);
  Seed("extra-pixels", cGifBuilder()
                           .Header(true, 4, 4, p4)
                           .Descriptor(square)
                           .Raw({2})
                           .Raw(SubBlocks(PackCodes(2, CompressCodes(many, 2)), 7))
                           .Trailer()
                           .Bytes());
  // 65535 is the largest width and height a 16-bit descriptor field holds. The frame carries
  // almost no data: code size 2, one 1-byte sub-block and a terminator.
  cGifImageParts huge;
  huge.width = huge.height = 65535;
  Seed("huge-frame", cGifBuilder()
                         .Header(true, 4, 4, p4)
                         .Image(square)
                         .Descriptor(huge)
                         .Raw({2, 1, 0x44, 0})
                         .Trailer()
                         .Bytes());
  // The screen is as large as the frame, unlike the previous seed, where a 4 by 4 screen was
  // followed by the huge descriptor.
  Seed("huge-screen", cGifBuilder()
                          .Header(true, 65535, 65535, p4)
                          .Descriptor(huge)
                          .Raw({2, 1, 0x44, 0})
                          .Trailer()
                          .Bytes());
  // 0x21 and 0xF9 start a graphic control extension. Its size byte says 4, but only 2 bytes
  // follow, and the file ends there.
  Seed("short-control", cGifBuilder().Header(true, 4, 4, p4).Raw({0x21, 0xF9, 4, 1, 2}).Bytes());
  return 0;
}
