#include "image/pcd/pcdreader.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "image/framework/readerutil.h"
#include "image/pcd/photoycc.h"

namespace {

constexpr char kSignature[7] = {'P', 'C', 'D', '_', 'I', 'P', 'I'};
// The signature stands behind a lead-in of this size; packs without the lead-in carry it at 0.
constexpr long kLeadIn = 2048;
// Position of the byte whose low two bits tell the orientation.
constexpr long kOrientationPos = 0x2F84B;

struct cResolution {
  int32_t width;
  int32_t height;
  long offset;  // of the first row pair
};
constexpr cResolution kResolutions[3] = {
    {192, 128, 0x2000},
    {384, 256, 0xB800},
    {768, 512, 0x30000},
};

bool ReadAt(FILE* stream, long position, void* buffer, size_t count) {
  return position >= 0 && std::fseek(stream, position, SEEK_SET) == 0 &&
         lm::ReadExactly(stream, buffer, count);
}

constexpr lm::cStatusText kStatusTexts[] = {
    {pic_cPCDFileReader::kOk, u"Ok"},
    {pic_cPCDFileReader::kNotPcd, u"Kein gültiges PCD-Format"},
    {pic_cPCDFileReader::kDamaged, u"PCD-Datei defekt"},
    {pic_cPCDFileReader::kNoMemory, u"Zu wenig Speicher"},
    {pic_cPCDFileReader::kUnsupported, u"Dateiformat nicht unterstützt"},
};

}  // namespace

pic_cPCDFileReader::pic_cPCDFileReader(int pcdOption)
    : pic_cPicFileReader(kStatusTexts), option_(pcdOption) {}

std::u16string_view pic_cPCDFileReader::Message(int code) {
  return lm::StatusText(kStatusTexts, code);
}

bool pic_cPCDFileReader::ReadHeader() {
  return EndHeader(ParseHeader());
}

bool pic_cPCDFileReader::IsReadable() {
  return status_.code == kOk;
}

int pic_cPCDFileReader::ParseHeader() {
  std::u16string description;
  status_.SetDescription(description);
  FILE* stream = Stream();
  if (!stream) return kNotPcd;
  char atStart[sizeof kSignature], atLeadIn[sizeof kSignature];
  if (!ReadAt(stream, 0, atStart, sizeof atStart)) return kNotPcd;
  if (!ReadAt(stream, kLeadIn, atLeadIn, sizeof atLeadIn)) return kNotPcd;
  if (std::memcmp(atLeadIn, kSignature, sizeof kSignature) == 0)
    base_ = 0;
  else if (std::memcmp(atStart, kSignature, sizeof kSignature) == 0)
    base_ = -kLeadIn;
  else
    return kNotPcd;

  description = u"PCD - ";
  status_.SetDescription(description);
  uint8_t orientation = 0;
  if (!ReadAt(stream, base_ + kOrientationPos, &orientation, 1)) return kDamaged;
  orientation_ = orientation & 3;

  const int resolution = (option_ & kOptionSmall) ? 0 : (option_ & kOptionMedium) ? 1 : 2;
  const cResolution& r = kResolutions[resolution];
  width_ = r.width;
  height_ = r.height;
  description += u"24 Bit PhotoYCC Farben";
  if (orientation_ == 0) {
    description += u", Querformat";
    outputFormat_ = cPicFormat{width_, height_, bits_, 0};
  } else {
    // Each stored row becomes a column: orientation 1 turns the picture a quarter to the left
    // (rows mirrored, first row leftmost), 2 and 3 a quarter to the right (first row rightmost).
    description += u", Hochformat";
    const int32_t flags = orientation_ == 1 ? PF_TRANSPOSE : PF_TRANSPOSE | PF_REVERSE_LINES;
    outputFormat_ = cPicFormat{height_, width_, bits_, flags};
  }
  status_.SetDescription(description);
  fileFormat_ = fileFormat{outputFormat_.width, outputFormat_.height, bits_, bits_};
  dataOffset_ = base_ + r.offset;
  if (std::fseek(stream, dataOffset_, SEEK_SET) != 0) return kDamaged;
  return kOk;
}

// The rows are stored in pairs: the luma of the upper and of the lower row, then the two chroma
// channels at half width, shared by the pair. Only two pairs, the widened chroma and one RGB
// line are held at a time.
int pic_cPCDFileReader::DecodePicture(pic_cPicWriter& sink, int64_t) {
  const size_t w = static_cast<size_t>(width_);
  const size_t half = w / 2;
  const size_t pairBytes = 3 * w;
  const int32_t pairs = height_ / 2;
  std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[11 * w + 2048]);
  if (!work) return kNoMemory;
  uint8_t* pair = work.get();
  uint8_t* next = pair + pairBytes;
  uint8_t* c1 = next + pairBytes;
  uint8_t* c2 = c1 + w;
  uint8_t* line = c2 + w;
  const pcd::cPhotoYccConverter converter;

  auto emit = [&](int32_t row, const uint8_t* luma) {
    converter.ConvertRow(luma, c1, c2, w, line);
    if (orientation_ == 1) {
      for (size_t a = 0, b = w - 1; a < b; ++a, --b) {
        std::swap(line[3 * a], line[3 * b]);
        std::swap(line[3 * a + 1], line[3 * b + 1]);
        std::swap(line[3 * a + 2], line[3 * b + 2]);
      }
    }
    sink.WriteLine(row, line);
  };

  FILE* stream = Stream();
  if (std::fseek(stream, dataOffset_, SEEK_SET) != 0) return kDamaged;
  if (!lm::ReadExactly(stream, pair, pairBytes)) return kDamaged;
  for (int32_t k = 0; k < pairs; ++k) {
    if (k % 2 == 0 && Aborted()) return kOk;
    const uint8_t* upper = pair;
    const uint8_t* lower = pair + w;
    const uint8_t* chroma1 = pair + 2 * w;
    const uint8_t* chroma2 = chroma1 + half;
    pcd::ExpandChroma(chroma1, half, c1);
    pcd::ExpandChroma(chroma2, half, c2);
    emit(2 * k, upper);
    if (k + 1 < pairs) {
      if (!lm::ReadExactly(stream, next, pairBytes)) {
        // The lower row is complete; without the next pair it keeps its own pair's chroma.
        emit(2 * k + 1, lower);
        return kDamaged;
      }
      pcd::BlendChroma(chroma1, next + 2 * w, half, c1);
      pcd::BlendChroma(chroma2, next + 2 * w + half, half, c2);
    }
    emit(2 * k + 1, lower);
    std::swap(pair, next);
  }
  return kOk;
}
