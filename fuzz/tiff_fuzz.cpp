// Fuzz target of the TIFF reader: both routes, the line by line one and the library's raster.
#include <cstdint>

#include "readerfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lmfuzz::DecodeAsFile(data, size, "picture.tif");
  return 0;
}
