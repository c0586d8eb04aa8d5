// Reader of test-pattern files: a short keyword text asks for a 24-bit picture of a given size,
// colours, frame, diagonal hatching, line orientation and timing, which the reader generates.
// It exercises the display side: every line orientation can be requested, and reading can be
// slowed down line by line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "image/framework/picreader.h"

class pic_cTestFileReader : public pic_cPicFileReader {
 public:
  // Status codes.
  enum {
    kOk = 0,
    kNotTest = 1,
    kDamaged = 2,
    kNoMemory = 3,
    kUnsupported = 4,
  };
  // Lines read from a file, and characters read from a line.
  static constexpr int kMaxLines = 10;
  static constexpr size_t kMaxLineLength = 255;
  static constexpr size_t kMaxKeyword = 128;

  // The German message of a status code.
  static std::u16string_view Message(int code);

  pic_cTestFileReader();

  bool ReadHeader() override;
  bool IsReadable() override;

 protected:
  // Generates the lines; the status is Ok before the first line, and a stop asked for by the
  // host ends the picture early without a message.
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override;

 private:
  void Reset();
  int ParseFile();
  // Applies one line; false when it is the first line and does not mark the file.
  bool ApplyLine(const std::string& line, bool first);
  void Generate(int32_t index, int32_t length, int32_t count, uint8_t* line) const;
  // Waits the given time, asking the callback all along; false when it asked to stop.
  bool Wait(int32_t milliseconds) const;

  int32_t width_ = 640;
  int32_t height_ = 480;
  int32_t bits_ = 24;
  uint8_t background_[3] = {255, 255, 255};
  uint8_t foreground_[3] = {255, 0, 255};
  int32_t frame_ = 0;
  int32_t hatch_ = 0;
  int32_t lineDelay_ = 0;
  int32_t startDelay_ = 0;
  int32_t endDelay_ = 0;
  int32_t headerWait_ = 0;
  int32_t lineFlags_ = 0;
  std::u16string description_;
};
