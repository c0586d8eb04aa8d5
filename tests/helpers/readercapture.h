// One reading of a file with a reader given, into a writer that records what it hands over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "helpers/capturewriter.h"
#include "image/framework/picreader.h"

namespace lmtest {

// One reading: the header, then the picture into a capture when the reader says it is readable.
// The callback outlives the reader that points to it.
struct cReading {
  cRecordingCallback callback;
  std::unique_ptr<pic_cPicFileReader> reader;
  bool opened = false;
  bool headerOk = false;
  cPicStatus header;  // after ReadHeader
  std::unique_ptr<cCaptureWriter> capture;

  explicit cReading(int abortAfter) : callback(abortAfter) {}
  const cPicStatus& Status() const { return reader->Status(); }
};

// Reads the file with the reader; with abortAfter not negative the callback asks to stop after
// that many questions.
std::unique_ptr<cReading> ReadWith(std::unique_ptr<pic_cPicFileReader> reader,
                                   const std::u16string& path, int64_t budget, int abortAfter = -1);

}  // namespace lmtest
