// Reader of run-length encoded PCX files: one 1-bit plane, four 1-bit planes (16 colours), one
// 8-bit plane with its 256-colour palette at the end of the file, or three 8-bit planes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "image/framework/picreader.h"
#include "image/framework/readerutil.h"

namespace lm {
class cFileBufferReader;
}

class pic_cPCXFileReader : public pic_cPicFileReader {
 public:
  // Status codes.
  enum {
    kOk = 0,
    kNotPcx = 1,
    kDamaged = 2,
    kNoMemory = 3,
    kTooFewColours = 4,
    kUnsupported = 5,
    kTooLarge = 6,
  };
  static constexpr int kHeaderSize = 128;

  // The German message of a status code.
  static std::u16string_view Message(int code);

  pic_cPCXFileReader();

  bool ReadHeader() override;
  bool IsReadable() override;

 protected:
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override;

 private:
  int ParseHeader();
  int DecodeMonochrome(lm::cFileBufferReader& in, pic_cPicWriter* sink);
  int DecodeSixteenColours(lm::cFileBufferReader& in, pic_cPicWriter* sink);
  int DecodeIndexed(lm::cFileBufferReader& in, pic_cPicWriter* sink);
  int DecodeTrueColour(lm::cFileBufferReader& in, pic_cPicWriter* sink);
  int ReadEndPalette(uint8_t* palette);

  uint8_t header_[kHeaderSize] = {};
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t bytesPerLine_ = 0;  // of one plane
  int32_t bitsPerPlane_ = 0;
  int32_t planes_ = 0;
  int32_t bits_ = 0;  // bits per plane x planes
  lm::cDescriptionText description_;
};
