// Fuzz target of the test-pattern reader: the input is a keyword file, read and its pattern
// generated as the viewer does. Its delays are real waits, so the reading is cancelled through
// the callback once it has taken a little while: that ends every wait at once.
#include <chrono>
#include <cstdint>
#include <string>

#include "readerfuzz.h"

namespace {

class cStopSoon : public lm::cPicReaderCallback {
 public:
  explicit cStopSoon(std::chrono::milliseconds allowed)
      : end_(std::chrono::steady_clock::now() + allowed) {}
  bool IsAborted() override { return std::chrono::steady_clock::now() >= end_; }

 private:
  std::chrono::steady_clock::time_point end_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = readerfuzz::InputPath("testpattern", ".lumora_test");
  cStopSoon stop(std::chrono::milliseconds(20));
  readerfuzz::DecodeBytes(path, data, size, cReaderOptions{}, &stop);
  return 0;
}
