// What a reader, converter or zoomer hands over, kept for checking: a writer that records the
// palette and every line in full, with views of the lines as colours and as a picture, and a
// reader callback that records library messages and can stop a reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "helpers/pngref.h"
#include "image/framework/picreader.h"
#include "image/framework/picwriter.h"

namespace lmtest {

// Bytes of one line of a format.
size_t LineBytes(const cPicFormat& format);

// Where pixel `pixel` of line `line` lies in a width x height picture, for the orientation
// flags of a line format: {x, y}, y counted from the top.
std::pair<int, int> DisplayPos(int width, int height, int32_t flags, int line, int pixel);

// How cCaptureWriter::Picture colours what was never delivered.
enum class eMissing {
  kAsStored,  // as the storing writers complete a picture: grey 128 for 24 bits, else palette
              // entry 0; an index beyond the palette is black
  kMarked,    // {1, 2, 3}, for missing lines and for indexes beyond the palette alike
};

// Records palettes, lines in the order they arrive, and the Finish calls. Every line is copied
// in full (its length from the format, or as given), so a short buffer shows up under the
// address sanitizer.
class cCaptureWriter : public pic_cPicWriter {
 public:
  struct cLine {
    int index;
    const uint8_t* handed;  // as handed over; valid only during the call
    std::vector<uint8_t> bytes;
  };

  explicit cCaptureWriter(const cPicFormat& format);
  // For lines whose byte count the format does not tell (or no format at all).
  explicit cCaptureWriter(size_t lineBytes, const cPicFormat& format = {});

  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;
  void Finish() override { ++finishes; }

  // Line numbers in the order they arrived.
  std::vector<int> Order() const;
  // Distinct line numbers received, ascending, and how many there are.
  std::vector<int> Indexes() const;
  size_t LineCount() const { return latest_.size(); }
  bool Has(int index) const { return latest_.count(index) != 0; }
  // The bytes last delivered as line `index`; throws std::out_of_range when it never came.
  const std::vector<uint8_t>& Line(int index) const;

  // Palette entry i as a colour, whichever kind was handed over; black beyond the palette.
  cRgb Colour(int i) const;
  // The palette as colours, entry by entry.
  std::vector<cRgb> Colours() const;
  // Index of pixel x in delivered line `line` of 1, 4 or 8 bits.
  int IndexAt(int line, int x) const;
  // Pixel j of delivered line `line` as a colour; an index beyond the palette is {1, 2, 3}.
  cRgb Pixel(int line, int j) const;
  // The picture in display orientation as the line format places it.
  cRgbImage Picture(eMissing missing) const;

  cPicFormat format;
  size_t lineBytes;
  std::vector<cLine> received;  // in the order they arrived
  int paletteCalls = 0;
  int paletteKind = -1;
  int paletteCount = 0;
  std::vector<uint8_t> palette;  // as handed over
  int finishes = 0;

 private:
  cRgb PixelOf(const std::vector<uint8_t>& line, int j, eMissing missing) const;

  std::map<int, size_t> latest_;  // line number -> its last entry in `received`
};

struct cLibraryMessage {
  std::string label;
  std::string text;
};

// Records library messages and counts the IsAborted questions; with a limit not negative it
// asks to stop once that many have been answered.
class cRecordingCallback : public lm::cPicReaderCallback {
 public:
  explicit cRecordingCallback(int abortAfter = -1) : abortAfter_(abortAfter) {}
  void LibraryMessage(const char* label, const char* text) override {
    messages.push_back({label, text});
  }
  bool IsAborted() override { return ++asked_ > abortAfter_ && abortAfter_ >= 0; }
  int Asked() const { return asked_; }
  // True when a message with this label contains the text.
  bool Has(const std::string& label, const std::string& part) const;

  std::vector<cLibraryMessage> messages;

 private:
  int abortAfter_;
  int asked_ = 0;
};

}  // namespace lmtest
