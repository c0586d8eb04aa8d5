// Fuzz target of the Photo CD reader. A pack is over 190 KB of mostly empty space, so the input
// describes one in a few bytes instead of being one:
//   byte 0: bit 7 set: the rest of the input is the file as it is (header fuzzing);
//           otherwise bits 0-2 are the option word, bit 3 leaves out the 2048-byte lead-in and
//           bit 4 repeats the picture data until the whole resolution is filled;
//   byte 1: the orientation byte;
//   the rest: the picture data, at the data offset of the resolution the option word selects.
// The option word also goes to the reader, as the factory would hand it over.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "readerfuzz.h"

namespace {

constexpr size_t kLeadIn = 2048;
constexpr size_t kOrientationPos = 0x2F84B;

struct cResolution {
  size_t width, height, offset;
};
constexpr cResolution kResolutions[3] = {
    {192, 128, 0x2000},
    {384, 256, 0xB800},
    {768, 512, 0x30000},
};

std::vector<uint8_t> Pack(int option, bool leadIn, bool fill, uint8_t orientation,
                          const uint8_t* data, size_t size) {
  const cResolution& r = kResolutions[(option & 1) ? 0 : (option & 2) ? 1 : 2];
  const size_t pictureBytes = r.width * r.height * 3 / 2;
  const size_t dataBytes = fill && size > 0 ? pictureBytes : size;
  std::vector<uint8_t> file(std::max(kOrientationPos + 1, r.offset + dataBytes), 0);
  std::memcpy(&file[kLeadIn], "PCD_IPI", 7);
  file[kOrientationPos] = orientation;
  for (size_t i = 0; i < dataBytes; ++i) file[r.offset + i] = data[i % size];
  if (!leadIn) file.erase(file.begin(), file.begin() + kLeadIn);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = readerfuzz::InputPath("pcd", ".pcd");
  if (size < 2) return 0;
  const uint8_t mode = data[0];
  cReaderOptions options;
  options.pcdOption = mode & 7;
  if (mode & 0x80) {
    readerfuzz::DecodeBytes(path, data + 1, size - 1, options);
    return 0;
  }
  const std::vector<uint8_t> file =
      Pack(mode & 7, (mode & 8) == 0, (mode & 16) != 0, data[1], data + 2, size - 2);
  readerfuzz::DecodeBytes(path, file.data(), file.size(), options);
  return 0;
}
