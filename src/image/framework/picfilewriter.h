// Base of the picture file writers.
#pragma once

#include <cstdio>
#include <string_view>

#include "image/framework/dib.h"
#include "support/filehandle.h"

class lcPicFileWriter {
 public:
  // Results of CanWrite.
  enum { kCanWrite = 0, kFormatNotSupported = 4, kNoPicture = 5 };

  lcPicFileWriter() = default;
  virtual ~lcPicFileWriter();
  lcPicFileWriter(const lcPicFileWriter&) = delete;
  lcPicFileWriter& operator=(const lcPicFileWriter&) = delete;

  virtual int CanWrite(const lm::cDib& dib) = 0;
  // Opens path for writing, closing a stream opened before; true on success.
  virtual bool Create(std::u16string_view path);
  // Writes the picture; 0 on success.
  virtual int Write(const lm::cDib& dib) = 0;
  // Closes the stream; false when buffered data could not be written.
  virtual bool Close();

 protected:
  lm::cUniqueFile stream_;
};
