// Reader of PNG files through libpng. Grey and palette pictures are delivered as 1- or 8-bit
// palette lines, colour pictures as 24-bit red, green, blue lines; 16-bit samples are reduced to
// 8 bits and transparency is composed onto white. Interlaced pictures are read whole into memory
// within the host's budget.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "image/framework/picreader.h"
#include "image/framework/readerutil.h"

struct png_struct_def;
struct png_info_def;

class pic_cPNGFileReader : public pic_cPicFileReader {
 public:
  enum {
    kOk = 0,
    kNotPng = 1,
    kBadFormat = 2,
    kLibraryError = 3,
    kDamaged = 4,
    kNoMemory = 5,
    kUnsupported = 6,
    kTooLarge = 7,
  };
  // What the library is doing when it reports: reading the header, the picture, the end.
  enum { kPhaseHeader = 0, kPhasePicture = 1, kPhaseEnd = 2 };

  static std::u16string_view Message(int code);

  pic_cPNGFileReader();
  ~pic_cPNGFileReader() override;

  bool ReadHeader() override;
  // True while the library holds a header read successfully, until the picture has been read.
  bool IsReadable() override;

  // The library's error and warning handlers (the reader is their context).
  static void OnLibraryError(png_struct_def* png, const char* message);
  static void OnLibraryWarning(png_struct_def* png, const char* message);

 protected:
  // Decodes the rows and lets go of the library: the picture is read once.
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override;

 private:
  // ReadInfo and DecodeRows arm the library's error return. They and what they call keep every
  // value in the reader, so that a jump out of the library skips nothing that needs destroying.
  int ReadInfo();
  int DecodeRows(pic_cPicWriter& sink);
  void ChooseTransformations();
  void PassPalette(pic_cPicWriter& sink);
  void ReportMessage(const char* label, const char* message);
  void DestroyLibrary();
  // Ends the header reading with code; a failure also lets go of the library.
  bool EndLibraryHeader(int code);

  int phase_ = kPhaseHeader;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  int bitDepth_ = 0;
  int colorType_ = 0;
  int interlaceType_ = 0;
  int passes_ = 0;
  bool transparency_ = false;  // a tRNS chunk is present
  bool aborted_ = false;
  int64_t budget_ = 0xC00000;
  lm::cDescriptionText description_;
  // The row, or for interlaced pictures the whole picture and its row table.
  lm::cLargeBuffer pixels_;
  std::unique_ptr<uint8_t*[]> rows_;
};
