// Base of the picture file writers. The file is written beside its target and takes the
// target's place only when Close succeeds: a failed or interrupted write leaves an existing
// file of that name as it was.
#pragma once

#include <cstdio>
#include <string_view>

#include "image/framework/dib.h"
#include "support/replacefile.h"

class lcPicFileWriter {
 public:
  // Results of CanWrite.
  enum { kCanWrite = 0, kFormatNotSupported = 4, kNoPicture = 5 };

  lcPicFileWriter() = default;
  virtual ~lcPicFileWriter();
  lcPicFileWriter(const lcPicFileWriter&) = delete;
  lcPicFileWriter& operator=(const lcPicFileWriter&) = delete;

  virtual int CanWrite(const lm::cDib& dib) = 0;
  // Starts a new file for path, dropping one started before; true on success.
  virtual bool Create(std::u16string_view path);
  // Writes the picture; 0 on success.
  virtual int Write(const lm::cDib& dib) = 0;
  // Puts the complete file in the target's place; false when it could not be written whole
  // (the target is then as it was).
  virtual bool Close();
  // Drops the file being written; the target stays as it was. The destructor does the same
  // unless Close came first.
  void Discard();

 protected:
  lm::cReplacingFile stream_;
};
