// Byte-wise input and output through a small buffer, for the decoders that work byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace lm {

class cBlockReader {
 public:
  cBlockReader() = default;
  virtual ~cBlockReader();
  cBlockReader(const cBlockReader&) = delete;
  cBlockReader& operator=(const cBlockReader&) = delete;

  // Allocates an owned buffer; nothing is buffered yet. Without memory both flags stay set.
  bool Allocate(size_t size);
  // The same on caller memory (not owned); without memory it allocates.
  bool UseBuffer(uint8_t* memory, size_t size);
  void Refill();
  // The next byte (0 ... 255), or -1 once the data has ended.
  int GetByte();
  // Inline fast path: takes the byte straight from the buffer while it holds data.
  int NextByte() { return pos_ < dataEnd_ ? *pos_++ : GetByte(); }
  bool AtEnd() const { return endOfData_; }

 protected:
  // Reads up to count bytes into the buffer start; returns how many were read.
  virtual size_t FillBuffer(size_t count) = 0;
  uint8_t* BufferStart() const { return start_; }

 private:
  void Release();
  void SetBuffer(uint8_t* memory, size_t size);

  uint8_t* owned_ = nullptr;
  uint8_t* start_ = nullptr;
  uint8_t* end_ = nullptr;
  uint8_t* pos_ = nullptr;
  uint8_t* dataEnd_ = nullptr;
  bool endOfData_ = true;
  bool exhausted_ = true;
};

// Reads from a C stream; a short read that is not at the end of the file is an I/O error.
class cFileBlockReader : public cBlockReader {
 public:
  explicit cFileBlockReader(FILE* stream = nullptr) { Attach(stream); }
  void Attach(FILE* stream) {
    stream_ = stream;
    ioError_ = stream == nullptr;
  }
  bool IoError() const { return ioError_; }

 protected:
  size_t FillBuffer(size_t count) override;

 private:
  FILE* stream_ = nullptr;
  bool ioError_ = true;
};

// A file block reader with its own 512-byte buffer, reading on from the stream's position.
class cFileBufferReader : public cFileBlockReader {
 public:
  explicit cFileBufferReader(FILE* stream);

 private:
  uint8_t buffer_[512];
};

class cBlockWriter {
 public:
  cBlockWriter() = default;
  virtual ~cBlockWriter();
  cBlockWriter(const cBlockWriter&) = delete;
  cBlockWriter& operator=(const cBlockWriter&) = delete;

  bool Allocate(size_t size);
  bool UseBuffer(uint8_t* memory, size_t size);
  // Stores a byte; a full buffer is drained at once.
  void PutByte(uint8_t byte) {
    if (error_) return;
    *pos_++ = byte;
    if (pos_ == end_) DrainFull();
  }
  // Drains the bytes written so far.
  void Flush();
  bool HasError() const { return error_; }
  // Bytes written since the last drain.
  size_t Pending() const { return static_cast<size_t>(pos_ - start_); }

 protected:
  // Consumes count bytes from the buffer start; returns how many were consumed.
  virtual size_t Drain(size_t count) = 0;
  uint8_t* BufferStart() const { return start_; }
  uint8_t* BufferEnd() const { return end_; }
  uint8_t* WritePos() const { return pos_; }

 private:
  void DrainFull();
  void Release();
  void SetBuffer(uint8_t* memory, size_t size);

  uint8_t* owned_ = nullptr;
  uint8_t* start_ = nullptr;
  uint8_t* end_ = nullptr;
  uint8_t* pos_ = nullptr;
  bool error_ = true;
};

}  // namespace lm
