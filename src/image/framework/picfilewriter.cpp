#include "image/framework/picfilewriter.h"

#include "support/utf.h"

lcPicFileWriter::~lcPicFileWriter() {
  Close();
}

bool lcPicFileWriter::Create(std::u16string_view path) {
  Close();
  stream_ = std::fopen(lm::ToUtf8(path).c_str(), "wb");
  return stream_ != nullptr;
}

bool lcPicFileWriter::Close() {
  if (!stream_) return true;
  const bool ok = std::fclose(stream_) == 0;
  stream_ = nullptr;
  return ok;
}
