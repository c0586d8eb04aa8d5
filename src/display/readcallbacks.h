// The small parts of a display reading that talk to the host: the reader callback (reduced
// decoding and the abort flag), the last sink of the chain (reports every stored line) and the
// metadata sink (keeps the EXIF block).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "image/framework/picreader.h"
#include "image/framework/picwriter.h"

class ExifManager;

// What the reading reports its progress to.
class cLineSignal {
 public:
  virtual ~cLineSignal() = default;
  // Line lineIndex of the display copy is complete.
  virtual void Yield(int32_t lineIndex) = 0;
};

class cPicViewCallback : public lm::cPicReaderCallback {
 public:
  // abortFlag: the host's (null: never aborted); maxPixels: the budget's pixel limit.
  cPicViewCallback(const std::atomic<bool>* abortFlag, uint32_t maxPixels)
      : abortFlag_(abortFlag), maxPixels_(maxPixels) {}
  // Asks for a decode at 1/2^k when the picture does not fit the budget.
  int QueryReduction(int width, int height, int bits) override;
  bool IsAborted() override;

 private:
  const std::atomic<bool>* abortFlag_;
  uint32_t maxPixels_;
};

class cSignalWriter : public pic_cPicWriter {
 public:
  cSignalWriter(cLineSignal& host, int32_t lineLength) : host_(host), lineLength_(lineLength) {}
  void SetPalette(const uint8_t*, int, int) override {}
  void WriteLine(int index, const uint8_t*) override { host_.Yield(index); }
  void Finish() override {}
  int32_t LineLength() const { return lineLength_; }

 private:
  cLineSignal& host_;
  int32_t lineLength_;
};

class cMetaSaver : public pic_cMetaDataWriter {
 public:
  // Parses an EXIF block (kind 1); a block that does not parse is dropped.
  void PutMetaData(int kind, const uint8_t* data, size_t length) override;
  const std::shared_ptr<ExifManager>& Exif() const { return exif_; }

 private:
  std::shared_ptr<ExifManager> exif_;
};
