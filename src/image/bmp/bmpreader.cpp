#include "image/bmp/bmpreader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "image/framework/blockio.h"
#include "image/framework/readerutil.h"
#include "image/sinks/picbufferwriter.h"

namespace {

constexpr size_t kMaxDescription = 79;
constexpr uint32_t kMaxHeaderSize = 1024;
// RIFF/DIB files are searched this far for their "DIB " entry.
constexpr int kMaxRiffEntries = 32;

enum : uint32_t {
  kCompNone = 0,
  kCompRle8 = 1,
  kCompRle4 = 2,
  kCompBitFields = 3,
  kCompJpeg = 4,
  kCompPng = 5,
};

using lm::ReadExactly;
using lm::ReadLe16;
using lm::ReadLe32;
using lm::ReadLeI16;
using lm::ReadLeI32;

constexpr lm::cStatusText kStatusTexts[] = {
    {cBaseBmpReader::kOk, u"Ok"},
    {cBaseBmpReader::kNotBmp, u"Kein gültiges BMP-Format"},
    {cBaseBmpReader::kDamaged, u"BMP-Datei defekt"},
    {cBaseBmpReader::kNoMemory, u"Zu wenig Speicher"},
    {cBaseBmpReader::kUnsupported, u"Dateiformat nicht unterstützt"},
    {cBaseBmpReader::kUnexpectedEnd, u"Unerwartetes Dateiende"},
    {cBaseBmpReader::kTooLarge, u"Bild überschreitet zulässige Maximalgröße"},
};

// The fixed palette of RIFF/DIB pictures (red, green, blue): grey levels, ramps of blue, green
// and red, then the 6 x 6 x 6 colour cube without black.
struct cRiffPalette {
  uint8_t rgb[256 * 3];
  cRiffPalette() {
    static constexpr uint8_t kGrey[11] = {0, 24, 48, 71, 95, 119, 143, 167, 190, 214, 238};
    static constexpr uint8_t kRamp[10] = {17, 42, 66, 91, 115, 140, 164, 189, 213, 238};
    static constexpr uint8_t kCube[6] = {0, 51, 102, 153, 204, 255};
    auto set = [this](int i, uint8_t r, uint8_t g, uint8_t b) {
      rgb[3 * i] = r;
      rgb[3 * i + 1] = g;
      rgb[3 * i + 2] = b;
    };
    for (int i = 0; i < 11; ++i) set(i, kGrey[i], kGrey[i], kGrey[i]);
    for (int i = 0; i < 10; ++i) {
      set(11 + i, 0, 0, kRamp[i]);
      set(21 + i, 0, kRamp[i], 0);
      set(31 + i, kRamp[i], 0, 0);
    }
    for (int i = 1; i <= 215; ++i) set(40 + i, kCube[i / 36], kCube[(i / 6) % 6], kCube[i % 6]);
  }
};

const uint8_t* RiffPalette() {
  static const cRiffPalette palette;
  return palette.rgb;
}

// How one colour channel is taken out of a bit-field pixel: the mask's top bit is moved onto
// bit 7 of the channel byte.
struct cChannel {
  uint32_t mask = 0;
  int lead = 32;  // leading zero bits of the mask
  int width = 0;  // bits from the lowest to the highest set bit
  void Analyse(uint32_t m) {
    mask = m;
    lead = std::countl_zero(m);
    const int trail = lead == 32 ? 0 : std::countr_zero(m);
    width = 32 - trail - lead;
  }
  uint32_t Top(uint32_t pixel) const {
    const uint32_t v = pixel & mask;
    return lead > 24 ? v << (lead - 24) : v >> (24 - lead);
  }
  // 16-bit pixels: the channel's top bits are repeated into the low bits, so that a full
  // channel becomes 255.
  uint8_t From16(uint32_t pixel) const {
    const uint32_t v = Top(pixel);
    return static_cast<uint8_t>(width < 32 ? v | (v >> width) : v);
  }
  // 32-bit pixels: the top eight bits of the channel, or a narrow low channel as it is.
  uint8_t From32(uint32_t pixel) const {
    const uint32_t v = pixel & mask;
    return static_cast<uint8_t>(lead <= 24 ? v >> (24 - lead) : v);
  }
};

}  // namespace

cBaseBmpReader::cBaseBmpReader() : pic_cPicFileReader(kStatusTexts) {}

std::u16string_view cBaseBmpReader::Message(int code) {
  return lm::StatusText(kStatusTexts, code);
}

void cBaseBmpReader::AppendDescription(std::u16string_view text) {
  if (description_.size() >= kMaxDescription) return;
  description_.append(text.substr(0, kMaxDescription - description_.size()));
}

bool cBaseBmpReader::ReadHeader() {
  description_.clear();
  version_ = 0;
  int code = kDamaged;
  if (Stream() && std::fseek(Stream(), 0, SEEK_SET) == 0) {
    code = ReadFileHeader();
    if (code == kOk) code = ReadInfoHeader();
  }
  status_.SetDescription(description_);
  return EndHeader(code);
}

bool cBaseBmpReader::IsReadable() {
  return status_.code == kOk;
}

int pic_cBMPFileReader::ReadFileHeader() {
  uint8_t head[14];
  if (!ReadExactly(Stream(), head, sizeof head)) return kDamaged;
  if (head[0] != 'B' || head[1] != 'M') return kNotBmp;
  AppendDescription(u"BMP ");
  pixelOffset_ = ReadLe32(head + 10);
  variant_ = kVariantBmp;
  return kOk;
}

int pic_cBMQFileReader::ReadFileHeader() {
  uint8_t head[14];
  if (!ReadExactly(Stream(), head, sizeof head)) return kDamaged;
  pixelOffset_ = ReadLe32(head + 10);
  AppendDescription(u"mod. BMP ");
  variant_ = kVariantBmq;
  return kOk;
}

int pic_cMMMFileReader::ReadFileHeader() {
  uint8_t head[24];
  if (!ReadExactly(Stream(), head, sizeof head)) return kDamaged;
  if (std::memcmp(head, "RIFF", 4) != 0) return kNotBmp;
  AppendDescription(u"RIFF/DIB ");
  uint8_t entry[16];
  bool found = false;
  for (int i = 0; i < kMaxRiffEntries && !found; ++i) {
    if (!ReadExactly(Stream(), entry, sizeof entry)) return kDamaged;
    found = std::memcmp(entry, "DIB ", 4) == 0;
  }
  if (!found) return kNotBmp;
  // The position is unsigned 32 bits; long holds it on every platform we build for.
  if (std::fseek(Stream(), static_cast<long>(ReadLe32(entry + 12)), SEEK_SET) != 0) return kDamaged;
  uint8_t dib[14];
  if (!ReadExactly(Stream(), dib, sizeof dib)) return kDamaged;
  if (std::memcmp(dib, "DIB ", 4) != 0) return kNotBmp;
  pixelOffset_ = 0;
  variant_ = kVariantRiff;
  return kOk;
}

// Reads the info header (and the masks that follow a 40-byte header) into the fields; sets the
// version code only when the header was understood.
int cBaseBmpReader::ParseInfoHeader() {
  uint8_t h[kMaxHeaderSize];
  if (!ReadExactly(Stream(), h, 4)) return kDamaged;
  const uint32_t size = ReadLe32(h);
  if (size > kMaxHeaderSize) return kDamaged;
  if (size > 4 && !ReadExactly(Stream(), h + 4, size - 4)) return kDamaged;
  headerSize_ = size;

  int version = 0;
  compression_ = kCompNone;
  redMask_ = greenMask_ = blueMask_ = 0;
  if (size == 12) {
    headerWidth_ = ReadLeI16(h + 4);
    headerHeight_ = ReadLeI16(h + 6);
    bits_ = ReadLe16(h + 10);
    version = 3;
  } else if ((size >= 16 && size <= 40) || size == 64 || size >= 108) {
    headerWidth_ = ReadLeI32(h + 4);
    headerHeight_ = ReadLeI32(h + 8);
    bits_ = ReadLe16(h + 14);
    // The short OS/2 header ends before the compression field.
    if (size >= 40) compression_ = ReadLe32(h + 16);
    if (size >= 108) {
      redMask_ = ReadLe32(h + 40);
      greenMask_ = ReadLe32(h + 44);
      blueMask_ = ReadLe32(h + 48);
      version = size < 124 ? 5 : 6;
    } else {
      version = size == 40 ? 4 : size == 64 ? 2 : 3;
    }
  } else {
    return kNotBmp;
  }
  if (size == 40 && (bits_ == 16 || bits_ == 32) && compression_ == kCompBitFields) {
    uint8_t masks[12];
    if (!ReadExactly(Stream(), masks, sizeof masks)) return kDamaged;
    redMask_ = ReadLe32(masks);
    greenMask_ = ReadLe32(masks + 4);
    blueMask_ = ReadLe32(masks + 8);
  }
  version_ = version;
  return kOk;
}

int cBaseBmpReader::ReadInfoHeader() {
  version_ = 0;
  const int parsed = ParseInfoHeader();
  static constexpr const char16_t* kLabels[] = {u"???", u"???", u"2.0(OS/2)", u"2.0",
                                                u"3.0", u"4.0", u"5.0"};
  AppendDescription(kLabels[version_ >= 0 && version_ <= 6 ? version_ : 0]);
  AppendDescription(u" - ");
  if (parsed != kOk) return parsed;

  // The header height's sign tells the row order; its absolute value may not fit 32 bits.
  topDown_ = headerHeight_ < 0;
  const int64_t height = headerHeight_ < 0 ? -int64_t{headerHeight_} : headerHeight_;
  width_ = headerWidth_;
  height_ = static_cast<int32_t>(std::min<int64_t>(height, std::numeric_limits<int32_t>::max()));

  const bool bitFields = compression_ == kCompBitFields;
  char text[48];
  if (bits_ <= 8)
    std::snprintf(text, sizeof text, "%d Bit Palettefarben", bits_);
  else if ((bits_ == 16 || bits_ == 32) && bitFields)
    std::snprintf(text, sizeof text, "%d Bit RGBA Farben", bits_);
  else if (bits_ == 16 || bits_ == 32)
    std::snprintf(text, sizeof text, "%d Bit RGB0 Farben", bits_);
  else if (bits_ == 24)
    std::snprintf(text, sizeof text, "%d Bit RGB Farben", bits_);
  else
    std::snprintf(text, sizeof text, "%d Bit Farben", bits_);
  AppendDescription(lm::Ascii(text));

  int colorBits = bits_;
  if ((bits_ == 16 || bits_ == 32) && bitFields)
    colorBits = std::popcount(redMask_ | greenMask_ | blueMask_);
  else if (bits_ == 16)
    colorBits = 15;
  else if (bits_ == 32)
    colorBits = 24;
  fileFormat_ = fileFormat{width_, height_, bits_, colorBits};

  int code = kOk;
  const bool knownDepth =
      bits_ == 1 || bits_ == 4 || bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32;
  if (!knownDepth) code = kNotBmp;
  switch (compression_) {
    case kCompNone:
      break;
    case kCompRle8:
      AppendDescription(u", RLE8 kompr.");
      if (bits_ != 8) code = kNotBmp;
      break;
    case kCompRle4:
      AppendDescription(u", RLE4 kompr.");
      if (bits_ != 4) code = kNotBmp;
      break;
    case kCompBitFields:
      AppendDescription(u", Bitfeld");
      if (bits_ != 16 && bits_ != 32) code = kNotBmp;
      break;
    case kCompJpeg:
      AppendDescription(u", JPEG kompr. (nicht unterstützt)");
      code = kUnsupported;
      break;
    case kCompPng:
      AppendDescription(u", PNG kompr. (nicht unterstützt)");
      code = kUnsupported;
      break;
    default:
      AppendDescription(u", unbekannte Komprimierung");
      code = kNotBmp;
      break;
  }
  if (code != kOk) return code;

  // A picture without columns or rows cannot be shown.
  if (width_ <= 0 || height == 0) return kNotBmp;
  if (lm::ExceedsMaximumSize(width_, height)) return kTooLarge;
  rowLength_ = static_cast<int32_t>((int64_t{bits_} * width_ + 7) / 8);
  stride_ = (rowLength_ + 3) & ~3;

  int32_t outBits = bits_;
  if (compression_ == kCompRle4) outBits = 8;
  if (bits_ > 8) outBits = 24;
  int32_t flags = topDown_ ? 0 : PF_REVERSE_LINES;
  if (outBits == 24) flags |= PF_BGR;
  outputFormat_ = cPicFormat{width_, height_, outBits, flags};

  if (!bitFields) {
    if (bits_ == 32) {
      redMask_ = 0xFF0000;
      greenMask_ = 0xFF00;
      blueMask_ = 0xFF;
    } else if (bits_ == 16) {
      redMask_ = 0x7C00;
      greenMask_ = 0x3E0;
      blueMask_ = 0x1F;
    }
  }
  return kOk;
}

int cBaseBmpReader::DecodePicture(pic_cPicWriter& sink, int64_t) {
  sink_ = &sink;
  const int code = DecodeLines();
  sink_ = nullptr;
  return code;
}

int cBaseBmpReader::DecodeLines() {
  if (bits_ <= 8) {
    const int code = ReadPalette();
    if (code != kOk) return code;
  }
  if (pixelOffset_ > 0 && std::fseek(Stream(), static_cast<long>(pixelOffset_), SEEK_SET) != 0)
    return kUnexpectedEnd;
  if (bits_ == 16 || bits_ == 32) {
    if (compression_ != kCompNone && compression_ != kCompBitFields) return kNotBmp;
    return DecodeBitFields();
  }
  if (compression_ == kCompNone) return DecodeRows();
  if (compression_ == kCompRle8 && bits_ >= 5 && bits_ <= 8) return DecodeRle(false);
  if (compression_ == kCompRle4 && bits_ >= 2 && bits_ <= 4) return DecodeRle(true);
  return kNotBmp;
}

// 2^depth entries follow the header (3 bytes each after a 12-byte header, else 4); RIFF/DIB
// pictures use the fixed palette instead.
int cBaseBmpReader::ReadPalette() {
  const int count = 1 << std::min(bits_, 8);
  if (variant_ == kVariantRiff) {
    sink_->SetPalette(RiffPalette(), count, PAL_RGB);
    return kOk;
  }
  uint8_t palette[256 * 4];
  if (headerSize_ == 12) {
    if (!ReadExactly(Stream(), palette, 3 * static_cast<size_t>(count))) return kDamaged;
    for (int i = 0; i < count; ++i) std::swap(palette[3 * i], palette[3 * i + 2]);
    sink_->SetPalette(palette, count, PAL_RGB);
  } else {
    if (!ReadExactly(Stream(), palette, 4 * static_cast<size_t>(count))) return kDamaged;
    sink_->SetPalette(palette, count, PAL_QUAD);
  }
  return kOk;
}

// Uncompressed 1, 4, 8 and 24-bit rows are passed on as they are stored.
int cBaseBmpReader::DecodeRows() {
  const size_t stride = static_cast<size_t>(stride_);
  std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[stride]);
  if (!row) return kNoMemory;
  for (int32_t i = 0; i < height_; ++i) {
    if (Aborted()) return kOk;
    if (!ReadExactly(Stream(), row.get(), stride)) return kUnexpectedEnd;
    sink_->WriteLine(i, row.get());
  }
  return kOk;
}

// 16 and 32-bit pixels become blue, green, red bytes through the three masks.
int cBaseBmpReader::DecodeBitFields() {
  const size_t stride = static_cast<size_t>(stride_);
  const size_t width = static_cast<size_t>(width_);
  std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[stride]);
  std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[3 * width]);
  if (!row || !line) return kNoMemory;
  cChannel red, green, blue;
  red.Analyse(redMask_);
  green.Analyse(greenMask_);
  blue.Analyse(blueMask_);
  for (int32_t i = 0; i < height_; ++i) {
    if (Aborted()) return kOk;
    if (!ReadExactly(Stream(), row.get(), stride)) return kUnexpectedEnd;
    const uint8_t* in = row.get();
    uint8_t* out = line.get();
    if (bits_ == 16) {
      for (size_t x = 0; x < width; ++x, in += 2, out += 3) {
        const uint32_t pixel = ReadLe16(in);
        out[0] = blue.From16(pixel);
        out[1] = green.From16(pixel);
        out[2] = red.From16(pixel);
      }
    } else {
      for (size_t x = 0; x < width; ++x, in += 4, out += 3) {
        const uint32_t pixel = ReadLe32(in);
        out[0] = blue.From32(pixel);
        out[1] = green.From32(pixel);
        out[2] = red.From32(pixel);
      }
    }
    sink_->WriteLine(i, line.get());
  }
  return kOk;
}

// Run-length coded 8-bit and 4-bit pictures, delivered with one palette index per byte. A
// cursor keeps the column: pixels beyond the line end are dropped, an end-of-line escape
// completes the current line with index 0, and a delta escape moves right and down over pixels
// of index 0.
int cBaseBmpReader::DecodeRle(bool fourBit) {
  lm::cFileBufferReader in(Stream());
  lcPicBufferWriter out(width_, height_, sink_, callback_);
  if (out.HasError()) return kNoMemory;
  const int32_t width = width_;
  int32_t x = 0;  // pixels of the current line so far; width: the line has been delivered

  auto put = [&](uint8_t value) {
    if (x < width) {
      out.PutByte(value);
      ++x;
    }
  };
  auto endLine = [&] {
    if (x < width) {
      // An empty line is delivered too: it is all index 0.
      if (x == 0) out.PutByte(0);
      out.Flush();
    }
    x = 0;
  };

  while (height_ >= 1) {
    if (Aborted()) return kOk;
    const int count = in.NextByte();
    if (count < 0) return kUnexpectedEnd;
    const int value = in.NextByte();
    if (count > 0) {
      // A missing value byte still writes its run, as 0xFF.
      const uint8_t v = static_cast<uint8_t>(value < 0 ? 0xFF : value);
      if (fourBit) {
        const uint8_t nibbles[2] = {static_cast<uint8_t>(v >> 4), static_cast<uint8_t>(v & 15)};
        for (int i = 0; i < count; ++i) put(nibbles[i & 1]);
      } else {
        for (int i = 0; i < count; ++i) put(v);
      }
      if (value < 0) return kUnexpectedEnd;
      continue;
    }
    if (value < 0) return kUnexpectedEnd;
    if (value == 0) {
      endLine();
    } else if (value == 1) {
      return kOk;
    } else if (value == 2) {
      const int dx = in.NextByte();
      if (dx < 0) return kUnexpectedEnd;
      const int dy = in.NextByte();
      if (dy < 0) return kUnexpectedEnd;
      const int32_t target = std::min(x + dx, width);
      for (int i = 0; i < dy && !out.HasError(); ++i) endLine();
      while (x < target && !out.HasError()) put(0);
    } else if (fourBit) {
      // Absolute run: the nibbles, high first, padded to a whole number of 16-bit words.
      const int bytes = (value + 3) / 4 * 2;
      int pixels = 0;
      for (int i = 0; i < bytes; ++i) {
        const int c = in.NextByte();
        if (c < 0) return kUnexpectedEnd;
        if (pixels < value) put(static_cast<uint8_t>(c >> 4)), ++pixels;
        if (pixels < value) put(static_cast<uint8_t>(c & 15)), ++pixels;
      }
    } else {
      // Absolute run: the bytes themselves, padded to an even count.
      const int bytes = value + (value & 1);
      for (int i = 0; i < bytes; ++i) {
        const int c = in.NextByte();
        if (c < 0) return kUnexpectedEnd;
        if (i < value) put(static_cast<uint8_t>(c));
      }
    }
  }
  return kOk;
}
