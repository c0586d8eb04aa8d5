// Reading a file with one reader into a writer that records everything it is handed. Used by
// the tests of the readers that generate or decode lines without a library.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "helpers/capturewriter.h"
#include "image/framework/picreader.h"

namespace readertest {

struct cReading {
  bool headerOk = false;
  cPicStatus header;  // after ReadHeader
  cPicStatus status;  // after ReadPicture
  cPicFormat format;
  fileFormat file;
  std::unique_ptr<lmtest::cCaptureWriter> capture;

  // Lines delivered 0, 1, 2 ... in this order, count of them.
  bool InOrder(int count) const {
    const std::vector<int> order = capture->Order();
    if (static_cast<int>(order.size()) != count) return false;
    for (int i = 0; i < count; ++i)
      if (order[i] != i) return false;
    return true;
  }
};

// Opens path with the reader, reads the header and, when readable, the picture.
inline cReading ReadWith(pic_cPicFileReader& reader, const std::u16string& path,
                         lm::cPicReaderCallback* callback = nullptr) {
  cReading r;
  reader.SetCallback(callback);
  EXPECT_TRUE(reader.Open(path));
  r.headerOk = reader.ReadHeader();
  r.header = reader.Status();
  r.format = reader.OutputFormat();
  r.file = reader.FileFormat();
  r.capture = std::make_unique<lmtest::cCaptureWriter>(r.format);
  if (reader.IsReadable()) {
    EXPECT_EQ(reader.ReadPicture(r.capture.get(), 1 << 20), 0);
  }
  r.status = reader.Status();
  return r;
}

}  // namespace readertest
