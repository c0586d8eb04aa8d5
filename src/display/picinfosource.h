// What the status line, the full-screen title and printing learn of the shown picture: short
// texts by information code (file, size, zoom, load time, position in the list, animation).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "info/infotexts.h"

class ExifManager;
class cPicViewController;

// Information codes.
enum : uint32_t {
  INFO_PICTURE_SIZE = 0x100001,  // "%u x %u x %u" as stored in the file
  INFO_SHOWN_SIZE = 0x100002,    // zoomed size and the screen's depth
  INFO_ZOOM = 0x100003,          // "(100%)", "(50%/2)", "(400%*)"
  INFO_LOAD_TIME = 0x100004,     // "0,1234sec"
  INFO_FOLDER = 0x100005,
  INFO_FILE_NAME = 0x100006,
  INFO_FILE_SIZE = 0x100007,     // bytes with thousands separators
  INFO_COMPRESSION = 0x100008,   // "(23%)"
  INFO_FILE_TIME = 0x100009,     // "dd.mm.yyyy hh:mm:ss"
  INFO_POSITION = 0x10000A,      // "3/17"
  INFO_ANIMATION = 0x10000B,     // "GIF / 12 Bilder / 1,20 s"
};

class cPicInfoSource : public cInfoTextSource {
 public:
  explicit cPicInfoSource(const cPicViewController& controller) : controller_(controller) {}
  // The configuration file the test lines name.
  void SetConfigPath(std::u16string path) { configPath_ = std::move(path); }
  // The text of an information code; "(unbekannt)" for codes it does not know.
  std::u16string GetInfoValue(uint32_t code) const override;
  // The EXIF data of the shown picture, or null.
  std::shared_ptr<ExifManager> GetExif() const override;
  // The lines of the information dialog: file, picture, display, memory; with a test level set
  // also the geometry of the view. Defined in picinfolines.cpp.
  void WriteInfoLines(cInfoEnumWork& sink) const override;
  // The factor by which the picture was read reduced: 1 when it was not (or is small).
  static int32_t ReductionFactor(int64_t pictureSides, int64_t storedSides);
  // The file size against the unpacked picture, in percent.
  static int32_t CompressionPercent(uint64_t fileSize, uint64_t rawSize);
  // Seconds with 4 significant digits below 100 ms, else 3, and a decimal comma.
  static std::u16string Seconds(uint64_t ms);

 private:
  const cPicViewController& controller_;
  std::u16string configPath_;
};
