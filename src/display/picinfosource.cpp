/*
 * Builds the short information texts for each code from the controller's current slot, its view
 * geometry, window and file name server, and hands out the slot's EXIF data. GetInfoValue reads
 * all of these afresh on each call and keeps no state besides the controller reference. The static
 * helpers turn raw numbers into the figures shown: the read reduction, the compression ratio and a
 * seconds value with a decimal comma.
 */
#include "display/picinfosource.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "browse/filenameserver.h"
#include "display/picviewcontroller.h"
#include "image/gif/picanim.h"
#include "info/exifmanager.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/paths.h"
#include "support/utf.h"

namespace {

// Converts through the UTF-8 decoder; every text passed in here comes from the snprintf buffer of
// Format.
std::u16string Ascii(const char* text) {
  return lm::FromUtf8(text);
}

template <typename... Args>
std::u16string Format(const char* format, Args... args) {
  // Results longer than 127 characters are cut by snprintf rather than overflowing the fixed
  // buffer.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return Ascii(buffer);
}

// Bytes of a picture of width x height unpacked at bits per pixel, rows padded to 4 bytes.
uint64_t RawBytes(const fileFormat& size) {
  // Any non-positive dimension gives 0, which CompressionPercent turns into 100 percent.
  if (size.width <= 0 || size.height <= 0 || size.bits <= 0) return 0;
  // Example: width 101 at 24 bits is 2424 bits; (2424 + 31) / 32 * 4 = 304 bytes per row, the 303
  // used bytes padded to a multiple of 4.
  const uint64_t stride = (static_cast<uint64_t>(size.width) * size.bits + 31) / 32 * 4;
  return stride * static_cast<uint64_t>(size.height);
}

}  // namespace

int32_t cPicInfoSource::ReductionFactor(int64_t pictureSides, int64_t storedSides) {
  // Equal sums, or either sum below 500, count as unreduced.
  if (pictureSides == storedSides || pictureSides < 500 || storedSides < 500) return 1;
  // Example: a 4000 x 3000 picture stored as 1000 x 750 gives sums 7000 and 1750, so (7000 + 10) /
  // 1750 = 4.
  return static_cast<int32_t>((pictureSides + 10) / storedSides);
}

int32_t cPicInfoSource::CompressionPercent(uint64_t fileSize, uint64_t rawSize) {
  // Guards the division below; an unknown raw size reads as 100 percent.
  if (rawSize == 0) return 100;
  // A file at most 2048 bytes larger than the raw picture also counts as 100 percent.
  if (rawSize < fileSize && fileSize <= rawSize + 2048) return 100;
  // Rounded to the nearest percent: a 300-byte file against 1000 raw bytes gives (30000 + 500) /
  // 1000 = 30.
  const auto percent = static_cast<int32_t>((fileSize * 100 + rawSize / 2) / rawSize);
  return percent == 101 || percent == 102 ? 100 : percent;
}

std::u16string cPicInfoSource::Seconds(uint64_t ms) {
  const double seconds = static_cast<double>(ms) / 1000.0;
  // Decimals are chosen so the printed value keeps the chosen count of significant digits.
  const int digits = ms < 100 ? 4 : 3;
  int decimals = digits - 1;
  // Example: 1234 ms is 1.234 s, floor(log10) is 0, so 2 decimals give "1,23"; 50 ms is 0.05 s,
  // floor(log10) is -2, so 4 - 1 + 2 = 5 decimals give "0,05000".
  if (seconds > 0) decimals = digits - 1 - static_cast<int>(std::floor(std::log10(seconds)));
  // Large values such as 250000 ms (250 s) would need negative decimals; they print with none.
  if (decimals < 0) decimals = 0;
  std::u16string text = Format("%.*f", decimals, seconds);
  for (char16_t& c : text)
    if (c == u'.') c = u',';
  return text;
}

std::shared_ptr<ExifManager> cPicInfoSource::GetExif() const {
  const cPicFileSlot* slot = controller_.Slot();
  return slot ? slot->exif() : nullptr;
}

std::u16string cPicInfoSource::GetInfoValue(uint32_t code) const {
  const cPicFileSlot* slot = controller_.Slot();
  // The range covers every code of the enum, so without a slot each known code yields an empty
  // text and only unknown codes get the fallback.
  if (!slot) return code >= INFO_PICTURE_SIZE && code <= INFO_ANIMATION ? u"" : u"(unbekannt)";
  const cViewGeometry& geometry = controller_.Geometry();
  const fileFormat& size = slot->pictureSize();
  switch (code) {
    case INFO_PICTURE_SIZE:
      return Format("%u x %u x %u", static_cast<unsigned>(size.width),
                    static_cast<unsigned>(size.height), static_cast<unsigned>(size.bits));
    case INFO_SHOWN_SIZE: {
      // An empty line format means nothing is shown, so the zoomed size is not reported.
      if (slot->lineFormat().width == 0 || slot->lineFormat().height == 0)
        return u"0 x 0 x 0";
      const cPicWindowPort* window = controller_.Window();
      return Format("%d x %d x %d", static_cast<int>(geometry.zoom.dstW),
                    static_cast<int>(geometry.zoom.dstH), window ? window->ScreenDepth() : 0);
    }
    case INFO_ZOOM: {
      const char* tiled = controller_.IsTiled() ? "*" : "";
      // Compares the sums of width and height of the file's picture and of the stored target
      // format.
      const int32_t r = ReductionFactor(int64_t{size.width} + size.height,
                                        int64_t{slot->targetFormat().width} +
                                            slot->targetFormat().height);
      if (r == 1) return Format("(%d%%%s)", controller_.ZoomPercent(), tiled);
      return Format("(%d%%/%d%s)", controller_.ZoomPercent(), r, tiled);
    }
    case INFO_LOAD_TIME:
      // The larger of the loading and the conversion stopwatch.
      return Seconds(std::max(controller_.LoadMs(), controller_.ConvertMs())) + u"sec";
    case INFO_FOLDER:
      return lm::DirectoryPart(slot->path());
    case INFO_FILE_NAME:
      return std::u16string(lm::FileNamePart(slot->path()));
    case INFO_FILE_SIZE:
      return lm::FormatGroupedUInt64(slot->findData().size);
    case INFO_COMPRESSION:
      // Animated pictures get no percentage.
      if (slot->anim()) return u"(???%)";
      return Format("(%d%%)", CompressionPercent(slot->findData().size, RawBytes(size)));
    case INFO_FILE_TIME: {
      // A zero time, or one the date formatter cannot render, shows as "?".
      if (slot->findData().modified == 0) return u"?";
      const std::u16string text = lm::FormatDateTimeLong(slot->findData().modified);
      return text.empty() ? u"?" : text;
    }
    case INFO_POSITION: {
      const cFileNameServer* server = controller_.Ring().Server();
      if (!server) return u"";
      // One is added to the server's current index.
      return Format("%d/%d", server->CurrentIndex() + 1, server->Count());
    }
    case INFO_ANIMATION: {
      const lcPicAnimBase* anim = slot->anim().get();
      if (!anim) return u"";
      const int64_t ms = anim->TotalDelay();
      // Total delay split into whole seconds and hundredths: 1234 ms prints as "1,23 s".
      return Format("GIF / %ld Bilder / %ld,%02ld s", static_cast<long>(anim->FrameCount()),
                    static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 / 10));
    }
    default:
      return u"(unbekannt)";
  }
}
