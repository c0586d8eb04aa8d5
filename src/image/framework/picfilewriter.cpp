#include "image/framework/picfilewriter.h"

#include "support/utf.h"

lcPicFileWriter::~lcPicFileWriter() {
  Close();
}

bool lcPicFileWriter::Create(std::u16string_view path) {
  Close();
  stream_.Reset(std::fopen(lm::ToUtf8(path).c_str(), "wb"));
  return static_cast<bool>(stream_);
}

bool lcPicFileWriter::Close() {
  return stream_.Close();
}
