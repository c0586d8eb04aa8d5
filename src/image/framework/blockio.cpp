/*
 * Buffers byte reading and writing over a memory block that is either allocated here, and freed by
 * Release, or lent by the caller. The reader refills its whole block through the virtual
 * FillBuffer and serves bytes one at a time from GetByte; the writer sends its block through
 * Drain. A buffer must first be set by Allocate or UseBuffer; after a failed Allocate the reader
 * reports end of data and the writer sets its error flag.
 */
#include "image/framework/blockio.h"

#include <new>

namespace lm {

cBlockReader::~cBlockReader() {
  Release();
}

void cBlockReader::Release() {
  delete[] owned_;
  // Release may run repeatedly, because deleting null does nothing.
  owned_ = start_ = end_ = pos_ = dataEnd_ = nullptr;
}

bool cBlockReader::Allocate(size_t size) {
  Release();
  // A size of 0 leaves owned_ null and so counts as failure.
  if (size > 0) owned_ = new (std::nothrow) uint8_t[size];
  if (!owned_) {
    endOfData_ = exhausted_ = true;
    return false;
  }
  SetBuffer(owned_, size);
  return true;
}

bool cBlockReader::UseBuffer(uint8_t* memory, size_t size) {
  if (!memory) return Allocate(size);
  Release();
  SetBuffer(memory, size);
  return true;
}

void cBlockReader::SetBuffer(uint8_t* memory, size_t size) {
  start_ = memory;
  end_ = memory + size;
  // The buffer starts empty, so the first GetByte calls Refill.
  pos_ = dataEnd_ = end_;
  endOfData_ = exhausted_ = false;
}

void cBlockReader::Refill() {
  if (exhausted_ || start_ == end_) return;
  const size_t capacity = static_cast<size_t>(end_ - start_);
  const size_t n = FillBuffer(capacity);
  // A short fill marks the source exhausted; the bytes received are still served, but FillBuffer
  // is not called again.
  if (n != capacity) exhausted_ = true;
  dataEnd_ = n == 0 ? start_ : start_ + n;
  pos_ = start_;
}

int cBlockReader::GetByte() {
  if (endOfData_) return -1;
  if (pos_ >= dataEnd_ && !exhausted_) Refill();
  if (pos_ >= dataEnd_) {
    endOfData_ = true;
    return -1;
  }
  return *pos_++;
}

size_t cFileBlockReader::FillBuffer(size_t count) {
  if (ioError_ || !stream_) return 0;
  const size_t n = std::fread(BufferStart(), 1, count, stream_);
  // A short read that is not at end of file counts as an I/O error, after which FillBuffer returns
  // 0.
  if (n < count && !std::feof(stream_)) ioError_ = true;
  return n;
}

cFileBufferReader::cFileBufferReader(FILE* stream) : cFileBlockReader(stream) {
  // Uses its own member array, so nothing is owned or freed.
  UseBuffer(buffer_, sizeof buffer_);
}

cBlockWriter::~cBlockWriter() {
  Release();
}

void cBlockWriter::Release() {
  delete[] owned_;
  owned_ = start_ = end_ = pos_ = nullptr;
}

bool cBlockWriter::Allocate(size_t size) {
  Release();
  if (size > 0) owned_ = new (std::nothrow) uint8_t[size];
  if (!owned_) {
    error_ = true;
    return false;
  }
  SetBuffer(owned_, size);
  return true;
}

bool cBlockWriter::UseBuffer(uint8_t* memory, size_t size) {
  // Unlike the reader, the writer also replaces an empty lent buffer with an allocation, which
  // fails for size 0.
  if (!memory || size == 0) return Allocate(size);
  Release();
  SetBuffer(memory, size);
  return true;
}

void cBlockWriter::SetBuffer(uint8_t* memory, size_t size) {
  start_ = pos_ = memory;
  end_ = memory + size;
  error_ = false;
}

void cBlockWriter::DrainFull() {
  const size_t count = static_cast<size_t>(end_ - start_);
  // Sends the whole block, whatever pos_ shows.
  if (Drain(count) < count) error_ = true;
  pos_ = start_;
}

void cBlockWriter::Flush() {
  // After an error nothing is sent and pos_ keeps the pending bytes.
  if (error_ || pos_ == start_) return;
  const size_t count = static_cast<size_t>(pos_ - start_);
  if (Drain(count) < count) error_ = true;
  pos_ = start_;
}

}  // namespace lm
