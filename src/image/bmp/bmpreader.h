// Reader of device-independent bitmaps in three wrappings: ordinary BMP files, "modified" BMP
// files whose signature is not checked, and DIBs inside a RIFF container with a fixed palette.
// The headers are read by bmpheader, the pixels decoded by bmpdecoder; the reader ties them
// together with the description, the checks and the palette.
#pragma once

#include <cstdint>
#include <string>

#include "image/bmp/bmpdecoder.h"
#include "image/bmp/bmpheader.h"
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
  // The palette, then the decoding path of the picture's depth and compression.
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override;
  void AppendDescription(std::u16string_view text);

  cBmpHeader header_;
  int variant_ = 0;

 private:
  // Reads the info header and checks it; sets the formats and the layout.
  int ReadInfoHeader();
  int ReadPalette(pic_cPicWriter& sink);

  cBmpLayout layout_;
  bool topDown_ = false;
  lm::cDescriptionText description_;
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
