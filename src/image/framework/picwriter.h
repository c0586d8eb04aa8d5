// The pixel-sink protocol: readers hand lines to a sink; converters transform a line and pass it
// to the next sink, which they own; a chain holder assembles converters and a terminal sink.
#pragma once

#include <cstdint>
#include <memory>

#include "image/framework/picformat.h"

class pic_cPicWriter {
 public:
  virtual ~pic_cPicWriter() = default;
  // The palette of the lines that follow (kind PAL_RGB or PAL_QUAD, at most 256 entries used).
  virtual void SetPalette(const uint8_t* palette, int count, int kind);
  // Line number index of the sink's input format; data is valid only during the call.
  virtual void WriteLine(int index, const uint8_t* data);
  // No more lines will come.
  virtual void Finish();
};

class pic_cPicConverter : public pic_cPicWriter {
 public:
  // Each link owns the next one: destroying a converter destroys the rest of its chain.
  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void Finish() override;
  // Sets the next sink, destroying the one before; returns the new one for use.
  pic_cPicWriter* SetNext(std::unique_ptr<pic_cPicWriter> next);
  // Gives up the next sink without destroying it.
  std::unique_ptr<pic_cPicWriter> ReleaseNext() { return std::move(next_); }
  pic_cPicWriter* Next() const { return next_.get(); }

 protected:
  std::unique_ptr<pic_cPicWriter> next_;

 private:
  friend class cPicWriterChain;  // links converters in and out
};

// Holds a chain under construction: head (first sink), tail (last converter), terminal sink.
// The holder owns the head, and each link owns the next; callers keep plain pointers for use.
class cPicWriterChain {
 public:
  cPicWriterChain() = default;
  ~cPicWriterChain();
  cPicWriterChain(const cPicWriterChain&) = delete;
  cPicWriterChain& operator=(const cPicWriterChain&) = delete;

  // Appends a converter behind the tail (null is ignored) and returns it.
  pic_cPicConverter* Append(std::unique_ptr<pic_cPicConverter> converter);
  // Sets the terminal sink, destroying a previous one (null is ignored), and returns it.
  pic_cPicWriter* SetTerminal(std::unique_ptr<pic_cPicWriter> sink);
  // Destroys the whole chain and empties the holder.
  void Clear();

  pic_cPicWriter* Head() const { return head_.get(); }
  pic_cPicConverter* Tail() const { return tail_; }
  pic_cPicWriter* Terminal() const { return terminal_; }

 private:
  std::unique_ptr<pic_cPicWriter> head_;
  pic_cPicConverter* tail_ = nullptr;
  pic_cPicWriter* terminal_ = nullptr;
};

// The level of each byte of a blank 24-bit line: mid grey.
inline constexpr uint8_t kBlankGrey = 128;

// Completes a picture: writes blank lines (palette index 0, or mid grey for 24 bits) for every
// line after lastLine up to the format's line count.
void FillMissingLines(pic_cPicWriter* sink, const cPicFormat& format, int lastLine);
