// What a reader hands over, kept for checking: a sink that records the palette and every line
// in full, and a callback that records library messages and can stop a reading.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "helpers/pngref.h"
#include "image/framework/picreader.h"

namespace lmtest {

// Records palette and lines. Every line is copied in full (its length from the format), so a
// reader that hands over a short buffer shows up under the address sanitizer.
class cLineCapture : public pic_cPicWriter {
 public:
  explicit cLineCapture(const cPicFormat& format);
  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;
  void Finish() override { ++finished; }

  // Palette entry i as a colour.
  cRgb Colour(int i) const;
  // Index of pixel x in a delivered line of 1, 4 or 8 bits.
  int IndexAt(int line, int x) const;
  // The picture in display order; lines never delivered are grey 128 (24 bits) or palette
  // entry 0, as the storing sinks complete them.
  cRgbImage Rgb() const;

  cPicFormat format;
  size_t lineBytes;
  int paletteKind = -1;
  int paletteCount = 0;
  std::vector<uint8_t> palette;
  std::map<int, std::vector<uint8_t>> lines;
  std::vector<int> order;
  int finished = 0;
};

struct cLibraryMessage {
  std::string label;
  std::string text;
};

// Records library messages; with a limit it asks to stop once IsAborted has been asked that
// many times.
class cRecordingCallback : public lm::cPicReaderCallback {
 public:
  explicit cRecordingCallback(int abortAfter = -1) : abortAfter_(abortAfter) {}
  void LibraryMessage(const char* label, const char* text) override {
    messages.push_back({label, text});
  }
  bool IsAborted() override { return abortAfter_ >= 0 && ++asked_ > abortAfter_; }
  // True when a message with this label contains the text.
  bool Has(const std::string& label, const std::string& part) const;

  std::vector<cLibraryMessage> messages;

 private:
  int abortAfter_;
  int asked_ = 0;
};

// One reading: the header, then the picture into a capture when the reader says it is readable.
// The callback outlives the reader that points to it.
struct cReading {
  cRecordingCallback callback;
  std::unique_ptr<pic_cPicFileReader> reader;
  bool opened = false;
  bool headerOk = false;
  cPicStatus header;  // after ReadHeader
  std::unique_ptr<cLineCapture> capture;

  explicit cReading(int abortAfter) : callback(abortAfter) {}
  const cPicStatus& Status() const { return reader->Status(); }
};

// Reads the file with the reader; with abortAfter not negative the callback asks to stop after
// that many questions.
std::unique_ptr<cReading> ReadWith(std::unique_ptr<pic_cPicFileReader> reader,
                                   const std::u16string& path, int64_t budget, int abortAfter = -1);

}  // namespace lmtest
