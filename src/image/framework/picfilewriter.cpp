/*
 * Forwards the writer's file steps to its replacing stream: create, commit, drop.
 */
#include "image/framework/picfilewriter.h"

lcPicFileWriter::~lcPicFileWriter() = default;

bool lcPicFileWriter::Create(std::u16string_view path) {
  return stream_.Create(path);
}

bool lcPicFileWriter::Close() {
  return stream_.Commit();
}

void lcPicFileWriter::Discard() {
  stream_.Discard();
}
