// Reader of device-independent bitmaps in three wrappings: ordinary BMP files, "modified" BMP
// files whose signature is not checked, and DIBs inside a RIFF container with a fixed palette.
#pragma once

#include <cstdint>
#include <string>

#include "image/framework/picreader.h"

class cBaseBmpReader : public pic_cPicFileReader {
 public:
  // Status codes of the BMP family.
  enum {
    kOk = 0,
    kNotBmp = 1,
    kDamaged = 2,
    kNoMemory = 3,
    kUnsupported = 4,
    kUnexpectedEnd = 5,
    kTooLarge = 6,
  };
  // Wrappings.
  enum { kVariantBmp = 1, kVariantBmq = 2, kVariantRiff = 3 };

  // The German message of a status code.
  static std::u16string_view Message(int code);

  bool ReadHeader() override;
  bool IsReadable() override;
  // Reads the wrapping's file header at the start of the file; returns a status code.
  virtual int ReadFileHeader() = 0;

 protected:
  cBaseBmpReader();
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override;
  void AppendDescription(std::u16string_view text);

  int32_t width_ = 0;
  int32_t height_ = 0;  // absolute value
  int32_t rowLength_ = 0;
  int32_t stride_ = 0;
  int32_t bits_ = 0;
  uint32_t compression_ = 0;
  int version_ = 0;  // 0, 2 ... 6
  int variant_ = 0;
  uint32_t redMask_ = 0;
  uint32_t greenMask_ = 0;
  uint32_t blueMask_ = 0;
  pic_cPicWriter* sink_ = nullptr;
  uint32_t pixelOffset_ = 0;    // 0: the pixels follow without seeking
  std::u16string description_;  // at most 79 characters

 private:
  int ReadInfoHeader();
  int ParseInfoHeader();
  int DecodeLines();
  int ReadPalette();
  int DecodeRows();
  int DecodeBitFields();
  int DecodeRle(bool fourBit);

  uint32_t headerSize_ = 0;
  int32_t headerWidth_ = 0;   // as stored
  int32_t headerHeight_ = 0;  // as stored: negative for top-down rows
  bool topDown_ = false;
};

class pic_cBMPFileReader : public cBaseBmpReader {
 public:
  int ReadFileHeader() override;
};

class pic_cBMQFileReader : public cBaseBmpReader {
 public:
  int ReadFileHeader() override;
};

class pic_cMMMFileReader : public cBaseBmpReader {
 public:
  int ReadFileHeader() override;
};
