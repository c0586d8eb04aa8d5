/*
 * Gathers stream bytes into a one-line buffer kept by the block-writer base, and hands each
 * drained line, numbered from 0, to the sink until lineCount lines have gone.
 */
#include "image/sinks/picbufferwriter.h"

#include <cstring>

lcPicBufferWriter::lcPicBufferWriter(int lineBytes, int lineCount, pic_cPicWriter* sink,
                                     lm::cPicReaderCallback* callback)
    : lineCount_(lineCount), sink_(sink), callback_(callback ? callback : &lm::DefaultCallback()) {
  Allocate(lineBytes < 0 ? 0 : static_cast<size_t>(lineBytes));
}

lcPicBufferWriter::~lcPicBufferWriter() {
  Flush();
}

size_t lcPicBufferWriter::Drain(size_t count) {
  if (callback_->IsAborted()) return 0;
  // Zeroing the unwritten tail gives a short last line defined bytes past its data.
  std::memset(WritePos(), 0, static_cast<size_t>(BufferEnd() - WritePos()));
  if (delivered_ >= lineCount_) return 0;
  if (sink_) sink_->WriteLine(delivered_, BufferStart());
  ++delivered_;
  return count;
}
