// The storing sink: writes 24-bit lines of any of the eight orientations into a bitmap in
// display orientation (top row first on screen, bottom-up in memory, blue, green, red).
#pragma once

#include <cstdint>
#include <memory>

#include "image/framework/dib.h"
#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"

class cDibWriter : public pic_cPicWriter {
 public:
  cDibWriter() = default;
  ~cDibWriter() override;
  cDibWriter(const cDibWriter&) = delete;
  cDibWriter& operator=(const cDibWriter&) = delete;

  // Creates a 24-bit bitmap of dibFormat's size for lines of lineFormat. Fails (and stays
  // uninitialised) unless both formats are 24-bit with the same positive size, or when the
  // bitmap cannot be allocated.
  bool Init(const cPicFormat& dibFormat, const cPicFormat& lineFormat);
  // Frees the owned bitmap, releases the shared one and forgets the formats.
  void Reset();
  // Moves the owned bitmap into a shared one (once); the bitmap and its rows stay where they are.
  void ShareDib();

  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;
  void Finish() override;

  // The shared bitmap, empty until ShareDib.
  const lm::cSharedDib& SharedDib() const { return shared_; }
  // The bitmap being written, owned or shared; null while uninitialised.
  lm::cDib* Dib() const { return current_; }
  // Start (leftmost pixel) of the row the last line went into; null for transposed lines and
  // before the first line.
  uint8_t* LastRow() const { return lastRow_; }
  // Memory row 0, the bottom row of the picture.
  uint8_t* PixelBase() const { return pixelBase_; }
  int64_t Stride() const { return stride_; }
  const cPicFormat& LineFormat() const { return lineFormat_; }
  const cPicFormat& DibFormat() const { return dibFormat_; }
  bool IsInitialised() const { return initialised_; }
  int LineCount() const { return lineCount_; }

 private:
  // Copies count pixels from src to dst, stepping dst by step bytes per pixel.
  using CopyRoutine = void (*)(uint8_t* dst, const uint8_t* src, int count, int64_t step);

  lm::cSharedDib shared_;
  std::unique_ptr<lm::cDib> owned_;
  cPicFormat lineFormat_;
  cPicFormat dibFormat_;
  lm::cDib* current_ = nullptr;
  uint8_t* pixelBase_ = nullptr;
  int64_t stride_ = 0;
  uint8_t* lastRow_ = nullptr;
  int64_t pixelStep_ = 0;
  int64_t lineStep_ = 0;
  int64_t start_ = 0;  // offset of the first pixel of line 0 from the pixel base
  int lineLength_ = 0;
  int lineCount_ = 0;
  CopyRoutine copy_ = nullptr;
  bool transposed_ = false;
  bool initialised_ = false;
};

// Base of the thumbnail writer.
class cStoreWriter : public cDibWriter {};
