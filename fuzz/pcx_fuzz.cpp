// Fuzz target of the PCX reader: the input is a PCX file, opened and decoded as the viewer does.
#include <cstdint>
#include <string>

#include "readerfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = readerfuzz::InputPath("pcx", ".pcx");
  readerfuzz::DecodeBytes(path, data, size, cReaderOptions{});
  return 0;
}
