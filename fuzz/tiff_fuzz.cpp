// Fuzz target of the TIFF reader: both routes, the line by line one and the library's raster.
#include <cstdint>
#include <string>

#include "readerfuzz.h"

namespace {

// What the reader may hold besides the picture: the RGBA raster of the general route.
constexpr int64_t kBudget = int64_t{80} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = readerfuzz::InputPath("tiff", ".tif");
  readerfuzz::DecodeBytes(path, data, size, {}, nullptr, kBudget);
  return 0;
}
