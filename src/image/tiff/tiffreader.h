// Reader of the first picture of a TIFF file through libtiff. Common layouts (1-, 4- and 8-bit
// grey and palette pictures, 8- and 16-bit RGB, 8-bit RGB with one extra sample, all in strips
// with interleaved samples) are read line by line; every other layout the library can render is
// read whole as an RGBA raster within the host's budget, if the option word allows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "image/framework/picreader.h"
#include "image/framework/readerutil.h"
#include "image/tiff/tiffstream.h"

class pic_cTIFFFileReader : public pic_cPicFileReader {
 public:
  enum {
    kOk = 0,
    kNotTiff = 1,
    kInvalid = 2,
    kDamaged = 3,
    kNoMemory = 4,
    kUnknownError = 5,
    kUnsupported = 6,
    kTooLarge = 7,
  };
  // Bit 0 of the option word allows the raster route for the layouts not read line by line.
  enum { kOptionRaster = 1 };

  static std::u16string_view Message(int code);

  explicit pic_cTIFFFileReader(int tiffOption);
  ~pic_cTIFFFileReader() override;

  bool ReadHeader() override;
  bool IsReadable() override;

 protected:
  // Reads the picture; a picture read without fault may be read again.
  bool PictureWaiting() const override;
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override;

 private:
  void ReadFields();
  void BuildPalette();
  int ChooseRoute();
  void Describe();
  int ReadLines(pic_cPicWriter& sink);
  int ReadRaster(pic_cPicWriter& sink);
  uint32_t BandHeight(uint32_t height) const;

  // As read from the file.
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint32_t rowsPerStrip_ = 0;
  uint32_t samplesPerPixel_ = 1;
  uint32_t planarConfig_ = 1;
  uint32_t bitsPerSample_ = 1;
  uint32_t photometric_ = 0;
  uint32_t tileWidth_ = 0;
  uint32_t compression_ = 1;
  uint32_t extraSamples_ = 0;
  uint32_t extraKind_ = 0;
  // Derived.
  uint32_t bitsPerPixel_ = 0;
  int outputBits_ = 0;
  bool hasPalette_ = false;
  bool tiled_ = false;
  bool alpha_ = false;

  uint8_t palette_[256 * 3] = {};
  // The library's handle on the base's stream; it goes before the stream is closed.
  lm::cUniqueTiff tiff_;
  bool rasterRoute_ = false;
  bool unsupported_ = false;
  int option_;
  int64_t budget_ = 0xC00000;
  lm::cDescriptionText description_;
};
