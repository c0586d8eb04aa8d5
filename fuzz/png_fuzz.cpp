// Fuzz target of the PNG reader. Before the input is read, the CRC of every complete chunk is
// set right, so that mutations reach the chunk contents and the image data instead of ending in
// the checksum test.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "readerfuzz.h"

namespace {

// What the reader may hold besides the picture: the whole of an interlaced picture.
constexpr int64_t kBudget = int64_t{80} << 20;

uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void FixChunkCrcs(std::vector<uint8_t>& file) {
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint64_t length = Be32(&file[at]);
    if (length > file.size() - at - 12) return;
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, &file[at + 4], static_cast<uInt>(length + 4)));
    uint8_t* out = &file[at + 8 + length];
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
}

// Reads the bytes as the viewer does, after the checksums were set right.
cPicStatus DecodeWithFixedCrcs(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  FixChunkCrcs(file);
  static const std::string path = readerfuzz::InputPath("png", ".png");
  return readerfuzz::DecodeBytes(path, file.data(), file.size(), {}, nullptr, kBudget);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeWithFixedCrcs(data, size);
  return 0;
}

// The status the reading ends with, as "CODE MESSAGE".
std::string LumoraFuzzOutcome(const uint8_t* data, size_t size) {
  const cPicStatus status = DecodeWithFixedCrcs(data, size);
  return std::to_string(status.code) + " " + lm::ToUtf8(status.message);
}
