// Fuzz target of the JPEG reader (through the library): the opening procedure with a metadata
// sink that reads every byte of the EXIF block it is given, a reduced decode asked for by some
// inputs, and the decoding as the viewer does it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "readerfuzz.h"

namespace {

// Asks for a reduced decode by 1, 2, 4 or 8, chosen by the input's length.
class cReducingCallback : public lm::cPicReaderCallback {
 public:
  explicit cReducingCallback(int answer) : answer_(answer) {}
  int QueryReduction(int, int, int) override { return answer_; }

 private:
  int answer_;
};

// Reads every byte of a metadata block, so that a block longer than its marker shows up under
// the address sanitizer.
class cMetaCheck : public pic_cMetaDataWriter {
 public:
  void PutMetaData(int kind, const uint8_t* data, size_t length) override {
    unsigned sum = static_cast<unsigned>(kind);
    for (size_t i = 0; i < length; ++i) sum += data[i];
    seen_ = sum;
  }

 private:
  volatile unsigned seen_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = readerfuzz::InputPath("jpeg", ".jpg");
  if (readerfuzz::WriteInput(path, data, size)) {
    cReducingCallback callback(size % 4 == 0 ? 0 : -(1 << (size % 4)));
    cMetaCheck meta;
    cOpenedPicture opened = OpenPictureFile(lm::FromUtf8(path), &callback, &meta, {});
    if (opened.reader) readerfuzz::DecodePicture(*opened.reader, opened.outputFormat, 0);
  }
  std::remove(path.c_str());
  return 0;
}
