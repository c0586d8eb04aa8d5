/*
 * Runs one reading in the order a reader needs: callback, Open, ReadHeader, then ReadPicture into
 * a capture made for its output format, keeping each stage's result.
 */
#include "helpers/readercapture.h"

namespace lmtest {

std::unique_ptr<cReading> ReadWith(std::unique_ptr<pic_cPicFileReader> reader,
                                   const std::u16string& path, int64_t budget, int abortAfter) {
  auto r = std::make_unique<cReading>(abortAfter);
  r->reader = std::move(reader);
  r->reader->SetCallback(&r->callback);
  r->opened = r->reader->Open(path);
  if (!r->opened) return r;
  r->headerOk = r->reader->ReadHeader();
  // Copied now, so it can still be told apart from the status after ReadPicture.
  r->header = r->reader->Status();
  r->capture = std::make_unique<cCaptureWriter>(r->reader->OutputFormat());
  if (r->reader->IsReadable()) r->reader->ReadPicture(r->capture.get(), budget);
  return r;
}

}  // namespace lmtest
