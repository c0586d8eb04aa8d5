// Reader of Kodak Photo CD image packs: one of the three uncompressed base resolutions,
// converted from PhotoYCC to RGB; portrait pictures are turned by the line format.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "image/framework/picreader.h"

class pic_cPCDFileReader : public pic_cPicFileReader {
 public:
  // Status codes.
  enum {
    kOk = 0,
    kNotPcd = 1,
    kDamaged = 2,
    kNoMemory = 3,
    kUnsupported = 4,
  };
  // Option word: bit 0 reads 192 x 128, else bit 1 reads 384 x 256, else 768 x 512.
  enum { kOptionSmall = 1, kOptionMedium = 2 };

  explicit pic_cPCDFileReader(int pcdOption);

  // The German message of a status code.
  static std::u16string_view Message(int code);

  bool ReadHeader() override;
  bool IsReadable() override;

 protected:
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override;

 private:
  int ParseHeader();

  int option_;
  int32_t width_ = 0;   // stored, always landscape
  int32_t height_ = 0;  // stored
  int orientation_ = 0;
  int32_t bits_ = 24;
  long base_ = 0;        // where position 0 of the pack lies in the file
  long dataOffset_ = 0;  // of the first row pair, in the file
};
