// Fuzz target of the BMP-family reader: the input is written to a file whose extension (chosen
// by the input's last byte) selects the ordinary BMP, the modified BMP or the RIFF/DIB reader,
// and the picture is opened and decoded as the viewer does it.
#include <cstdint>
#include <string>

#include "readerfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool mapped = [] {
    MapExtension(u"bmq", u"*bmq*");
    MapExtension(u"rdi", u"*rdi*");
    return true;
  }();
  (void)mapped;
  static const std::string paths[] = {readerfuzz::InputPath("bmp", ".bmp"),
                                      readerfuzz::InputPath("bmp", ".bmq"),
                                      readerfuzz::InputPath("bmp", ".rdi")};
  readerfuzz::DecodeBytes(paths[size > 0 ? data[size - 1] % 3 : 0], data, size);
  return 0;
}
