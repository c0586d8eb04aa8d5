// Writes the hand-made seed files of the EXIF fuzz target: blocks in both byte orders with every
// IFD group, fields of every formatter and type, and blocks whose pointers lead back into
// themselves or out of the block. The corpus also holds EXIF blocks of the camera pictures of
// the test suite (taken out with ImageMagick: convert FILE exif:- | tail -c +7).
//
// Build and run from the repository root:
//   g++ -std=c++20 -Itests fuzz/make_exif_corpus.cpp -o /tmp/make_exif_corpus
//   /tmp/make_exif_corpus fuzz/corpus/exif
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "helpers/exifblock.h"

using lmtest::cExifBlockBuilder;
using B = cExifBlockBuilder;

namespace {

std::string folder;

void Seed(const std::string& name, const std::vector<uint8_t>& block) {
  const std::string path = folder + "/" + name;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(block.data(), 1, block.size(), out) != block.size()) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fclose(out);
}

B Everything(bool little) {
  B b(little);
  b.Ascii(B::kIfd0, 0x010F, "Canon")
      .Shorts(B::kIfd0, 0x0112, {6})
      .Rationals(B::kIfd0, 0x011A, {{72, 1}})
      .Shorts(B::kIfd0, 0x0128, {2})
      .Shorts(B::kIfd0, 0x0212, {2, 1})
      .Ascii(B::kIfd0, 0x8298, std::string("Anna\0Ben", 8))
      .Rationals(B::kExif, 0x829A, {{1, 125}})
      .Rationals(B::kExif, 0x829D, {{28, 10}})
      .Shorts(B::kExif, 0x8827, {200})
      .Rationals(B::kExif, 0x9201, {{7, 1}}, 10)
      .Rationals(B::kExif, 0x9202, {{3, 1}})
      .Rationals(B::kExif, 0x9203, {{0xFFFFFFFF, 1}}, 10)
      .Rationals(B::kExif, 0x9204, {{0xFFFFFFFE, 3}}, 10)
      .Rationals(B::kExif, 0x9206, {{0xFFFFFFFF, 1}})
      .Shorts(B::kExif, 0x9209, {0x19})
      .Rationals(B::kExif, 0x920A, {{185, 10}})
      .Rationals(B::kExif, 0xA404, {{2, 1}})
      .Bytes(B::kExif, 0x9000, 7, {'0', '2', '2', '1'})
      .Bytes(B::kExif, 0x9101, 7, {1, 2, 3, 0})
      .Bytes(B::kExif, 0xA300, 7, {3})
      .Longs(B::kExif, 0xA002, {4000})
      .Longs(B::kExif, 0xC4A5, {0xFFFFFFFB}, 9)
      .Bytes(B::kGps, 0x0000, 1, {2, 2, 0, 0})
      .Rationals(B::kGps, 0x0002, {{48, 1}, {8, 1}, {3000, 100}})
      .Ascii(B::kInterop, 0x0001, "R98")
      .Shorts(B::kIfd1, 0x0103, {6})
      .Thumbnail(400, 1000);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: make_exif_corpus ORDNER\n");
    return 2;
  }
  folder = argv[1];
  Seed("everything-ii", Everything(true).Build());
  Seed("everything-mm", Everything(false).Build());
  {
    B b;
    b.Ascii(B::kIfd0, 0x010F, "Make").Raw(B::kIfd0, 0x8769, 4, 1, 8).Raw(B::kIfd0, 0x8825, 4, 1, 8);
    b.Raw(B::kIfd0, 0xA005, 4, 1, 8);
    Seed("pointers-to-ifd0", b.Build());
  }
  {
    B b(false);
    b.Raw(B::kIfd0, 0x010F, 2, 0xFFFFFFFF, 8).Raw(B::kIfd0, 0x829A, 5, 0x20000001, 8);
    b.Raw(B::kIfd0, 0x8769, 4, 1, 0xFFFFFFF0);
    Seed("outside-mm", b.Build());
  }
  {
    B b;
    for (uint16_t i = 0; i < 40; ++i) b.Raw(B::kIfd0, static_cast<uint16_t>(0x0102 + i), 1, 600, 8);
    Seed("shared-values", b.Build());
  }
  return 0;
}
