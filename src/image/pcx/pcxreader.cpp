#include "image/pcx/pcxreader.h"

#include <cstring>
#include <memory>
#include <new>

#include "image/framework/blockio.h"
#include "image/framework/readerutil.h"

namespace {

// PCX pictures stay below the common side limit.
constexpr int32_t kMaxPcxSide = 0x4000;

constexpr lm::cStatusText kStatusTexts[] = {
    {pic_cPCXFileReader::kOk, u"Ok"},
    {pic_cPCXFileReader::kNotPcx, u"Kein gültiges PCX-Format"},
    {pic_cPCXFileReader::kDamaged, u"PCX-Datei defekt"},
    {pic_cPCXFileReader::kNoMemory, u"Zu wenig Speicher"},
    {pic_cPCXFileReader::kTooFewColours, u"Zu wenig Farben"},
    {pic_cPCXFileReader::kUnsupported, u"Dateiformat nicht unterstützt"},
    {pic_cPCXFileReader::kTooLarge, u"Bild überschreitet zulässige Maximalgröße"},
};

constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kRunLength = 1;
// The byte in front of the 256-colour palette at the end of the file.
constexpr int kPaletteMarker = 12;
constexpr size_t kEndPaletteBytes = 768;

// Header offsets.
enum : size_t {
  kOffManufacturer = 0,
  kOffVersion = 1,
  kOffEncoding = 2,
  kOffBitsPerPixel = 3,
  kOffXMin = 4,
  kOffYMin = 6,
  kOffXMax = 8,
  kOffYMax = 10,
  kOffPalette = 16,
  kOffPlanes = 65,
  kOffBytesPerLine = 66,
};

// Colours of the versions that carry no palette: the 16 of the colour graphics adapters (red,
// green, blue). Entries 6 and 7 are both light grey.
constexpr uint8_t kFixedPalette16[16 * 3] = {
    0, 0,   0,   0,   0,   170, 0,   170, 0,  0,   170, 170, 170, 0,   0,   170,
    0, 170, 170, 170, 170, 170, 170, 170, 85, 85,  85,  0,   0,   255, 0,   255,
    0, 0,   255, 255, 255, 0,   0,   255, 0,  255, 255, 255, 0,   255, 255, 255,
};
constexpr uint8_t kFixedPalette2[2 * 3] = {0, 0, 0, 255, 255, 255};

// Decodes the run-length data of one line into out (n bytes wanted). A run never reaches past
// the line: what is left of it is dropped, and the next line starts with a fresh byte. Returns
// the number of bytes produced; fewer than n when the data ended.
size_t DecodeLine(lm::cFileBufferReader& in, uint8_t* out, size_t n) {
  size_t produced = 0;
  while (produced < n) {
    const int b = in.NextByte();
    if (b < 0) break;
    if (b < 0xC0) {
      out[produced++] = static_cast<uint8_t>(b);
      continue;
    }
    const int value = in.NextByte();
    if (value < 0) break;
    size_t count = static_cast<size_t>(b & 0x3F);
    if (count > n - produced) count = n - produced;
    std::memset(out + produced, value, count);
    produced += count;
  }
  return produced;
}

}  // namespace

pic_cPCXFileReader::pic_cPCXFileReader() : pic_cPicFileReader(kStatusTexts) {}

std::u16string_view pic_cPCXFileReader::Message(int code) {
  return lm::StatusText(kStatusTexts, code);
}

bool pic_cPCXFileReader::ReadHeader() {
  description_.Clear();
  const int code = ParseHeader();
  status_.SetDescription(description_.Text());
  return EndHeader(code);
}

bool pic_cPCXFileReader::IsReadable() {
  return status_.code == kOk;
}

int pic_cPCXFileReader::ParseHeader() {
  FILE* stream = Stream();
  if (!stream || std::fseek(stream, 0, SEEK_SET) != 0) return kDamaged;
  if (!lm::ReadExactly(stream, header_, kHeaderSize)) return kDamaged;
  if (header_[kOffManufacturer] != kManufacturer) return kNotPcx;
  description_.AppendText(u"PCX ");
  if (header_[kOffEncoding] != kRunLength) return kNotPcx;

  const int version = header_[kOffVersion];
  switch (version) {
    case 0:
      description_.AppendText(u"2.5");
      break;
    case 2:
    case 3:
    case 4:
      description_.AppendText(u"2.8");
      break;
    case 5:
      description_.AppendText(u"3.0");
      break;
    default:
      description_.AppendText(u"unbekannte Version");
      return kNotPcx;
  }
  description_.AppendText(u" - ");

  // The corners are signed; their difference may exceed 16 bits.
  const int32_t width =
      int32_t{lm::ReadLeI16(header_ + kOffXMax)} - lm::ReadLeI16(header_ + kOffXMin) + 1;
  const int32_t height =
      int32_t{lm::ReadLeI16(header_ + kOffYMax)} - lm::ReadLeI16(header_ + kOffYMin) + 1;
  bitsPerPlane_ = header_[kOffBitsPerPixel];
  planes_ = header_[kOffPlanes];
  bytesPerLine_ = lm::ReadLe16(header_ + kOffBytesPerLine);
  bits_ = bitsPerPlane_ * planes_;
  width_ = width;
  height_ = height;

  outputFormat_ = cPicFormat{width, height, bits_ == 4 ? 8 : bits_, 0};
  fileFormat_ = fileFormat{width, height, bits_, bits_};
  char text[24];
  std::snprintf(text, sizeof text, "%d Bit ", static_cast<int>(bits_));
  description_.AppendText(lm::Ascii(text));

  if (version == 0 || version == 3 || version == 4) {
    description_.AppendText(u"Farben ohne Palette");
    if (bits_ == 1)
      std::memcpy(header_ + kOffPalette, kFixedPalette2, sizeof kFixedPalette2);
    else
      std::memcpy(header_ + kOffPalette, kFixedPalette16, sizeof kFixedPalette16);
  } else {
    description_.AppendText(bits_ <= 8 ? u"Palettefarben" : u"RGB Farben");
  }

  if (!outputFormat_.IsValid()) return kNotPcx;
  const bool accepted = (bitsPerPlane_ == 1 && (planes_ == 1 || planes_ == 4)) ||
                        (bitsPerPlane_ == 8 && (planes_ == 1 || planes_ == 3));
  if (!accepted) return kNotPcx;
  if (planes_ > 1) description_.AppendText(u", planar");
  description_.AppendText(u", RLE kompr.");

  if (lm::ExceedsMaximumSize(width, height, kMaxPcxSide)) return kTooLarge;
  // A plane line must hold the pixels the header announces; a shorter one contradicts the
  // picture size, and passing it on would make the sinks read past it.
  if (int64_t{bytesPerLine_} * 8 < int64_t{width} * bitsPerPlane_) return kNotPcx;
  return kOk;
}

int pic_cPCXFileReader::DecodePicture(pic_cPicWriter& sink, int64_t) {
  if (bitsPerPlane_ == 8 && planes_ == 1) {
    uint8_t palette[kEndPaletteBytes];
    const int code = ReadEndPalette(palette);
    if (code != kOk) return code;
    sink.SetPalette(palette, 256, PAL_RGB);
  }
  // The picture data follows the header.
  if (std::fseek(Stream(), kHeaderSize, SEEK_SET) != 0) return kDamaged;
  lm::cFileBufferReader in(Stream());
  if (bitsPerPlane_ == 1 && planes_ == 1) return DecodeMonochrome(in, &sink);
  if (bitsPerPlane_ == 1 && planes_ == 4) return DecodeSixteenColours(in, &sink);
  if (bitsPerPlane_ == 8 && planes_ == 1) return DecodeIndexed(in, &sink);
  if (bitsPerPlane_ == 8 && planes_ == 3) return DecodeTrueColour(in, &sink);
  return kUnsupported;
}

// The 768 bytes at the end of the file, behind their marker byte.
int pic_cPCXFileReader::ReadEndPalette(uint8_t* palette) {
  const long back = static_cast<long>(kEndPaletteBytes) + 1;
  FILE* stream = Stream();
  if (std::fseek(stream, -back, SEEK_END) != 0) return kNotPcx;
  if (std::fgetc(stream) != kPaletteMarker) return kNotPcx;
  if (!lm::ReadExactly(stream, palette, kEndPaletteBytes)) return kDamaged;
  return kOk;
}

// Lines of 1 bit per pixel are passed on as they are stored.
int pic_cPCXFileReader::DecodeMonochrome(lm::cFileBufferReader& in, pic_cPicWriter* sink) {
  const size_t n = static_cast<size_t>(bytesPerLine_);
  std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[n]);
  if (!line) return kNoMemory;
  sink->SetPalette(header_ + kOffPalette, 2, PAL_RGB);
  for (int32_t i = 0; i < height_; ++i) {
    if (Aborted()) return kOk;
    if (DecodeLine(in, line.get(), n) < n) return kDamaged;
    sink->WriteLine(i, line.get());
  }
  return kOk;
}

// Four bit planes make one palette index per pixel: plane 0 gives the lowest bit.
int pic_cPCXFileReader::DecodeSixteenColours(lm::cFileBufferReader& in, pic_cPicWriter* sink) {
  const size_t bpl = static_cast<size_t>(bytesPerLine_);
  const size_t n = 4 * bpl;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[12 * bpl]);
  if (!buffer) return kNoMemory;
  const uint8_t* p0 = buffer.get();
  const uint8_t* p1 = p0 + bpl;
  const uint8_t* p2 = p1 + bpl;
  const uint8_t* p3 = p2 + bpl;
  uint8_t* line = buffer.get() + n;
  sink->SetPalette(header_ + kOffPalette, 16, PAL_RGB);
  for (int32_t i = 0; i < height_; ++i) {
    if (Aborted()) return kOk;
    if (DecodeLine(in, buffer.get(), n) < n) return kDamaged;
    uint8_t* out = line;
    for (size_t j = 0; j < bpl; ++j) {
      const unsigned b0 = p0[j], b1 = p1[j], b2 = p2[j], b3 = p3[j];
      for (int bit = 7; bit >= 0; --bit) {
        *out++ = static_cast<uint8_t>(((b0 >> bit) & 1) | ((b1 >> bit) & 1) << 1 |
                                      ((b2 >> bit) & 1) << 2 | ((b3 >> bit) & 1) << 3);
      }
    }
    sink->WriteLine(i, line);
  }
  return kOk;
}

// One index per byte, as stored.
int pic_cPCXFileReader::DecodeIndexed(lm::cFileBufferReader& in, pic_cPicWriter* sink) {
  const size_t n = static_cast<size_t>(bytesPerLine_);
  std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[n]);
  if (!line) return kNoMemory;
  for (int32_t i = 0; i < height_; ++i) {
    if (Aborted()) return kOk;
    if (DecodeLine(in, line.get(), n) < n) return kDamaged;
    sink->WriteLine(i, line.get());
  }
  return kOk;
}

// The planes hold red, green and blue lines; they are interleaved into one RGB line.
int pic_cPCXFileReader::DecodeTrueColour(lm::cFileBufferReader& in, pic_cPicWriter* sink) {
  const size_t bpl = static_cast<size_t>(bytesPerLine_);
  const size_t n = 3 * bpl;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[6 * bpl]);
  if (!buffer) return kNoMemory;
  const uint8_t* red = buffer.get();
  const uint8_t* green = red + bpl;
  const uint8_t* blue = green + bpl;
  uint8_t* line = buffer.get() + n;
  const size_t width = static_cast<size_t>(width_);
  for (int32_t i = 0; i < height_; ++i) {
    if (Aborted()) return kOk;
    if (DecodeLine(in, buffer.get(), n) < n) return kDamaged;
    uint8_t* out = line;
    for (size_t j = 0; j < width; ++j, out += 3) {
      out[0] = red[j];
      out[1] = green[j];
      out[2] = blue[j];
    }
    sink->WriteLine(i, line);
  }
  return kOk;
}
