// Reader of JPEG files through libjpeg. The stream may follow up to 4 KB of other data. Grey
// pictures are delivered as 8-bit palette lines, colour pictures as 24-bit lines; CMYK and YCCK
// pictures (as Adobe programs write them, with inverted samples) are converted to colour. The
// host may ask for a decode reduced by 2, 4 or 8, which the library does itself. The first EXIF
// block of the APP1 markers goes to the metadata sink.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <memory>
#include <string_view>

#include "image/framework/picreader.h"
#include "image/framework/readerutil.h"

class pic_cJPGFileReader : public pic_cPicFileReader {
 public:
  enum {
    kOk = 0,
    kNotJpeg = 1,
    kDamaged = 2,
    kTooLarge = 3,
    kUnsupported = 4,
    kNoMemory = 5,
    kInternal = 6,
  };
  // What the library is doing when it reports: reading the header, decoding, finishing.
  enum { kPhaseHeader = 0, kPhaseDecode = 1, kPhaseFinish = 2 };
  // Error states: nothing, a warning while decoding, a library error.
  enum { kNoError = 0, kDecodeWarning = 1, kLibraryError = 2 };
  // The start of image is looked for below this offset.
  static constexpr long kSearchLimit = 4096;

  // What the library's handlers work on; handed to the library as its client data.
  struct cErrorContext {
    std::jmp_buf jump;
    int phase = kPhaseHeader;
    bool headerWarning = false;
    int errorState = kNoError;   // while reading the header and decoding
    int finishState = kNoError;  // while finishing
    bool outOfMemory = false;    // the library could not have the memory it asked for
    lm::cPicReaderCallback* callback = nullptr;
  };

  static std::u16string_view Message(int code);
  // The library's scale denominator (1, 2, 4 or 8) for an answer of QueryReduction.
  static int ScaleDenominator(int answer);

  pic_cJPGFileReader();
  ~pic_cJPGFileReader() override;

  bool ReadHeader() override;
  bool IsReadable() override;
  void ReadMetaData(pic_cMetaDataWriter* metaSink) override;

  const cErrorContext& ErrorContext() const { return context_; }

 protected:
  // Decodes the rows and lets go of the library: the picture is read once. The budget is not
  // needed, the library keeps its own buffers.
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override;

 private:
  // Offset of the start-of-image marker, or -1.
  long FindStartOfImage();
  // ReadLibraryHeader, DecodeRows and DestroyLibrary arm the library's error return. They keep
  // every value that lives across a library call in the reader, so that the jump out of the
  // library skips nothing that needs destroying.
  int ReadLibraryHeader();
  int ChooseOutputFormat();
  void ApplyReduction();
  int DecodeRows(pic_cPicWriter& sink);
  void DestroyLibrary();
  // Ends the header reading with code; a failure also lets go of the library.
  bool EndLibraryHeader(int code);

  // The library's decompressor and error manager; only the reader's source knows the library.
  struct cLibrary;

  bool libraryAlive_ = false;
  bool aborted_ = false;
  const std::unique_ptr<cLibrary> library_;
  cErrorContext context_;
  lm::cDescriptionText description_;
  // The converted line of a CMYK picture.
  std::unique_ptr<uint8_t[]> convertedLine_;
};
