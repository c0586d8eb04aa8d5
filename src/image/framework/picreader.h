// The abstract picture file reader, its status record and file format record, the host's
// callback and the metadata sink.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"
#include "image/framework/readerutil.h"
#include "support/filehandle.h"

class lcPicAnimBase;

namespace lm {

// The host's side of a reading.
class cPicReaderCallback {
 public:
  virtual ~cPicReaderCallback() = default;
  // 0: decode at full size; -n: reduce by the factor n (a power of two, 2 ... 65536).
  virtual int QueryReduction(int width, int height, int bits);
  virtual void Trace(std::u16string_view label, std::u16string_view text);
  // Warnings and errors of the decoding libraries, as their own 8-bit text.
  virtual void LibraryMessage(const char* label, const char* text);
  // True when the reading shall stop as soon as possible.
  virtual bool IsAborted();
};

// The shared do-nothing callback.
cPicReaderCallback& DefaultCallback();

}  // namespace lm

// Receives embedded metadata. Kind 1: an EXIF block (TIFF structure after the "Exif\0\0" header).
class pic_cMetaDataWriter {
 public:
  virtual ~pic_cMetaDataWriter() = default;
  virtual void PutMetaData(int kind, const uint8_t* data, size_t length) = 0;
};

// Width, height and depth as stored in the file, and the number of significant colour bits.
struct fileFormat {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits = 0;
  int32_t colorBits = 0;
};

// Outcome of a reading: code 0 is success with an empty message.
struct cPicStatus {
  static constexpr size_t kMaxMessage = 255;
  static constexpr size_t kMaxDescription = 79;
  static constexpr int kOpenFailed = 9998;
  static constexpr int kHostError = -1;

  int32_t code = 0;
  std::u16string message;      // at most 255 units
  std::u16string description;  // at most 79 units

  void Set(int32_t newCode, std::u16string_view text);
  void SetDescription(std::u16string_view text);
};

// Options handed to the factory; the hosts pass 0, 1, 4, 0.
struct cReaderOptions {
  int32_t reserved = 0;
  int32_t tiffOption = 1;
  int32_t pcdOption = 4;
  int32_t gifOption = 0;
};

// The base of every reader. Open, ReadHeader and ReadPicture are called in this order; the steps
// every reader shares are done here once: the picture is decoded once after a successful header,
// a reading without a sink drops its lines, and the outcome of the decoding becomes the status
// with the reader's German text. A reader writes its header and its decoding step.
class pic_cPicFileReader {
 public:
  virtual ~pic_cPicFileReader();
  pic_cPicFileReader(const pic_cPicFileReader&) = delete;
  pic_cPicFileReader& operator=(const pic_cPicFileReader&) = delete;

  // Opens the file for reading through the reader's 4096-byte buffer; status 9998 on failure.
  virtual bool Open(std::u16string_view path);
  // Reads and checks the header: output format, file format, description and status.
  virtual bool ReadHeader() = 0;
  // True when ReadPicture may be called.
  virtual bool IsReadable() = 0;
  // Decodes into sink (the head of a chain); budget is the spare memory the host allows for the
  // reader's own buffers. Returns non-zero when it wants to be called again.
  int ReadPicture(pic_cPicWriter* sink, int64_t budget);
  virtual void AfterPicture();
  virtual void BeforeClose();
  virtual void Close();
  virtual void ReadMetaData(pic_cMetaDataWriter* metaSink);
  virtual void SetCallback(lm::cPicReaderCallback* callback);
  virtual bool IsAnimation();
  virtual int LoadAnimation();
  virtual int ContinueAnimation(int64_t budget);
  virtual std::shared_ptr<lcPicAnimBase>& GetAnimation();

  const cPicFormat& OutputFormat() const { return outputFormat_; }
  const fileFormat& FileFormat() const { return fileFormat_; }
  const cPicStatus& Status() const { return status_; }
  FILE* Stream() const { return file_.Get(); }

 protected:
  // texts: the reader's status codes and their German texts.
  explicit pic_cPicFileReader(lm::cStatusTexts texts);

  // The decoding step: delivers the picture's lines to sink and returns the status code.
  virtual int DecodePicture(pic_cPicWriter& sink, int64_t budget) = 0;
  // True when ReadPicture shall decode: once after a successful header.
  virtual bool PictureWaiting() const;

  // Sets the status of code with the reader's text for it.
  void SetStatus(int code);
  // Ends a header reading with code: sets the status, and the picture waits to be decoded when
  // code is 0. Returns whether it is.
  bool EndHeader(int code);

  lm::cPicReaderCallback& Callback() const { return *callback_; }
  bool Aborted() const { return callback_->IsAborted(); }

  cPicFormat outputFormat_;
  fileFormat fileFormat_;
  cPicStatus status_;
  std::shared_ptr<lcPicAnimBase> animation_;
  lm::cPicReaderCallback* callback_;

 private:
  lm::cStatusTexts texts_;
  bool pictureWaiting_ = false;
  // The stream's buffer outlives the stream, which is declared after it.
  char streamBuffer_[4096];
  lm::cUniqueFile file_;
};
