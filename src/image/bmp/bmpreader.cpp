/*
 * Reads bitmaps in three wrappings, BMP, modified BMP and RIFF/DIB, through one base class.
 * ReadHeader seeks to the start and calls the variant's ReadFileHeader, then the shared
 * ReadInfoHeader, while building a description text for the user. ReadInfoHeader checks the depth
 * and compression and fills layout_, fileFormat_ and outputFormat_. DecodePicture relies on that
 * state: it reads the palette for depths up to 8 and then picks a cBmpDecoder path.
 */
#include "image/bmp/bmpreader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>
#include <utility>

#include "image/framework/readerutil.h"

namespace {

// Maps each status code to its message; it is used by the base class and by Message.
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
  // 256 entries of red, green and blue bytes.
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
    // Indices 0 to 10 are grey, 11 to 20 blue, 21 to 30 green, and 31 to 40 red.
    for (int i = 0; i < 11; ++i) set(i, kGrey[i], kGrey[i], kGrey[i]);
    for (int i = 0; i < 10; ++i) {
      set(11 + i, 0, 0, kRamp[i]);
      set(21 + i, 0, kRamp[i], 0);
      set(31 + i, kRamp[i], 0, 0);
    }
    // Index 40 + i splits i into red i/36, green (i/6)%6 and blue i%6. For example, i = 1 gives
    // index 41 = (0, 0, 51) and i = 215 gives index 255 = (255, 255, 255).
    for (int i = 1; i <= 215; ++i) set(40 + i, kCube[i / 36], kCube[(i / 6) % 6], kCube[i % 6]);
  }
};

const uint8_t* RiffPalette() {
  // Built once, on the first call.
  static const cRiffPalette palette;
  return palette.rgb;
}

}  // namespace

cBaseBmpReader::cBaseBmpReader() : pic_cPicFileReader(kStatusTexts) {}

std::u16string_view cBaseBmpReader::Message(int code) {
  return lm::StatusText(kStatusTexts, code);
}

void cBaseBmpReader::AppendDescription(std::u16string_view text) {
  description_.AppendText(text);
}

// Clears the state of any earlier call first. A missing stream or a failed seek gives kDamaged,
// and the description is stored even on failure, so a recognised wrapping is still named.
bool cBaseBmpReader::ReadHeader() {
  description_.Clear();
  header_ = cBmpHeader{};
  int code = kDamaged;
  if (Stream() && std::fseek(Stream(), 0, SEEK_SET) == 0) {
    code = ReadFileHeader();
    if (code == kOk) code = ReadInfoHeader();
  }
  status_.SetDescription(description_.Text());
  return EndHeader(code);
}

bool cBaseBmpReader::IsReadable() {
  return status_.code == kOk;
}

int pic_cBMPFileReader::ReadFileHeader() {
  bool signatureSeen = false;
  const int code = ReadBmpFileHeader(Stream(), header_, signatureSeen);
  // Added even when the rest of the file header is bad; variant_ is set only on success.
  if (signatureSeen) AppendDescription(u"BMP ");
  if (code == kOk) variant_ = kVariantBmp;
  return code;
}

// This wrapping has no signature to recognise, so its name appears only after the header was read.
int pic_cBMQFileReader::ReadFileHeader() {
  const int code = ReadBmqFileHeader(Stream(), header_);
  if (code != kOk) return code;
  AppendDescription(u"mod. BMP ");
  variant_ = kVariantBmq;
  return kOk;
}

int pic_cMMMFileReader::ReadFileHeader() {
  bool signatureSeen = false;
  const int code = ReadRiffFileHeader(Stream(), header_, signatureSeen);
  if (signatureSeen) AppendDescription(u"RIFF/DIB ");
  if (code == kOk) variant_ = kVariantRiff;
  return code;
}

int cBaseBmpReader::ReadInfoHeader() {
  header_.version = 0;
  const int parsed = ReadBmpInfoHeader(Stream(), header_);
  const int version = header_.version;
  static constexpr const char16_t* kLabels[] = {u"???", u"???", u"2.0(OS/2)", u"2.0",
                                                u"3.0", u"4.0", u"5.0"};
  AppendDescription(kLabels[version >= 0 && version <= 6 ? version : 0]);
  AppendDescription(u" - ");
  // The version label is already in the description when the parse fails.
  if (parsed != kOk) return parsed;

  // The header height's sign tells the row order; its absolute value may not fit 32 bits.
  topDown_ = header_.height < 0;
  // Widened because -INT32_MIN does not fit 32 bits: a height of -2147483648 becomes 2147483648
  // here, and layout_ clamps it to INT32_MAX.
  const int64_t height = header_.height < 0 ? -int64_t{header_.height} : header_.height;
  const int32_t width = header_.width;
  const int32_t bits = header_.bits;
  layout_.width = width;
  layout_.height =
      static_cast<int32_t>(std::min<int64_t>(height, std::numeric_limits<int32_t>::max()));
  layout_.bits = bits;

  const uint32_t compression = header_.compression;
  const bool bitFields = compression == kBmpCompBitFields;
  char text[48];
  if (bits <= 8)
    std::snprintf(text, sizeof text, "%d Bit Palettefarben", bits);
  else if ((bits == 16 || bits == 32) && bitFields)
    std::snprintf(text, sizeof text, "%d Bit RGBA Farben", bits);
  else if (bits == 16 || bits == 32)
    std::snprintf(text, sizeof text, "%d Bit RGB0 Farben", bits);
  else if (bits == 24)
    std::snprintf(text, sizeof text, "%d Bit RGB Farben", bits);
  else
    std::snprintf(text, sizeof text, "%d Bit Farben", bits);
  AppendDescription(lm::Ascii(text));

  // With bit fields the depth is the number of mask bits; for example, 0xF800 | 0x7E0 | 0x1F gives
  // 16. Without them, 16-bit pixels count as 15 and 32-bit pixels as 24.
  int colorBits = bits;
  if ((bits == 16 || bits == 32) && bitFields)
    colorBits = std::popcount(header_.redMask | header_.greenMask | header_.blueMask);
  else if (bits == 16)
    colorBits = 15;
  else if (bits == 32)
    colorBits = 24;
  fileFormat_ = fileFormat{width, layout_.height, bits, colorBits};

  int code = kOk;
  const bool knownDepth =
      bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  // JPEG and PNG replace this code with kUnsupported, while the other cases only set kNotBmp, so
  // an unknown depth stays kNotBmp.
  if (!knownDepth) code = kNotBmp;
  switch (compression) {
    case kBmpCompNone:
      break;
    case kBmpCompRle8:
      AppendDescription(u", RLE8 kompr.");
      if (bits != 8) code = kNotBmp;
      break;
    case kBmpCompRle4:
      AppendDescription(u", RLE4 kompr.");
      if (bits != 4) code = kNotBmp;
      break;
    case kBmpCompBitFields:
      AppendDescription(u", Bitfeld");
      if (bits != 16 && bits != 32) code = kNotBmp;
      break;
    case kBmpCompJpeg:
      AppendDescription(u", JPEG kompr. (nicht unterstützt)");
      code = kUnsupported;
      break;
    case kBmpCompPng:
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
  if (width <= 0 || height == 0) return kNotBmp;
  // Checked before the stride is computed.
  if (lm::ExceedsMaximumSize(width, height)) return kTooLarge;
  // Row bytes rounded up to whole bytes, then to a multiple of 4. For example, 24 bits at width 3
  // gives 9 bytes and stride 12, and 1 bit at width 10 gives 2 bytes and stride 4.
  const auto rowLength = static_cast<int32_t>((int64_t{bits} * width + 7) / 8);
  layout_.stride = (rowLength + 3) & ~3;

  int32_t outBits = bits;
  // RLE4 is delivered as one index per byte, and all deeper pixels are delivered as 24-bit BGR.
  if (compression == kBmpCompRle4) outBits = 8;
  if (bits > 8) outBits = 24;
  // Bottom-up files, those with a positive stored height, ask the sink to reverse the lines.
  int32_t flags = topDown_ ? 0 : PF_REVERSE_LINES;
  if (outBits == 24) flags |= PF_BGR;
  outputFormat_ = cPicFormat{width, layout_.height, outBits, flags};

  layout_.redMask = header_.redMask;
  layout_.greenMask = header_.greenMask;
  layout_.blueMask = header_.blueMask;
  // Without bit fields the standard masks apply: 8-8-8 for 32 bits and 5-5-5 for 16 bits.
  if (!bitFields) {
    if (bits == 32) {
      layout_.redMask = 0xFF0000;
      layout_.greenMask = 0xFF00;
      layout_.blueMask = 0xFF;
    } else if (bits == 16) {
      layout_.redMask = 0x7C00;
      layout_.greenMask = 0x3E0;
      layout_.blueMask = 0x1F;
    }
  }
  return kOk;
}

int cBaseBmpReader::DecodePicture(pic_cPicWriter& sink, int64_t) {
  const int32_t bits = layout_.bits;
  const uint32_t compression = header_.compression;
  // The palette directly follows the info header, so it is read before any seek to the pixels.
  if (bits <= 8) {
    const int code = ReadPalette(sink);
    if (code != kOk) return code;
  }
  const uint32_t offset = header_.pixelOffset;
  // With offset 0, as RIFF/DIB sets it, decoding continues at the current position.
  if (offset > 0 && std::fseek(Stream(), static_cast<long>(offset), SEEK_SET) != 0)
    return kUnexpectedEnd;
  cBmpDecoder decoder(Stream(), layout_, sink, Callback());
  if (bits == 16 || bits == 32) {
    if (compression != kBmpCompNone && compression != kBmpCompBitFields) return kNotBmp;
    return decoder.DecodeBitFields();
  }
  if (compression == kBmpCompNone) return decoder.DecodeRows();
  if (compression == kBmpCompRle8 && bits >= 5 && bits <= 8) return decoder.DecodeRle(false);
  if (compression == kBmpCompRle4 && bits >= 2 && bits <= 4) return decoder.DecodeRle(true);
  return kNotBmp;
}

// The palette follows the header (3 bytes an entry after a 12-byte header, else 4): 2^depth
// entries, or as many as the header's colour count when that is smaller, the rest black. The
// sink always receives 2^depth entries. RIFF/DIB pictures use the fixed palette instead.
int cBaseBmpReader::ReadPalette(pic_cPicWriter& sink) {
  // For example, 4 bits gives 16 entries, and an 8-bit header with a colour count of 20 reads only
  // 20 entries.
  const int count = 1 << std::min(layout_.bits, 8);
  // The fixed palette is used as is; the sink takes its first count entries.
  if (variant_ == kVariantRiff) {
    sink.SetPalette(RiffPalette(), count, PAL_RGB);
    return kOk;
  }
  const uint32_t counted = header_.colorsUsed;
  const int stored =
      counted > 0 && counted < static_cast<uint32_t>(count) ? static_cast<int>(counted) : count;
  // Zeroed, so entries that are not stored stay black.
  uint8_t palette[256 * 4] = {};
  if (header_.size == 12) {
    if (!lm::ReadExactly(Stream(), palette, 3 * static_cast<size_t>(stored))) return kDamaged;
    // Stored entries are blue, green, red; swapped here into the PAL_RGB order.
    for (int i = 0; i < stored; ++i) std::swap(palette[3 * i], palette[3 * i + 2]);
    sink.SetPalette(palette, count, PAL_RGB);
  } else {
    if (!lm::ReadExactly(Stream(), palette, 4 * static_cast<size_t>(stored))) return kDamaged;
    // Four-byte entries are passed on unchanged as PAL_QUAD.
    sink.SetPalette(palette, count, PAL_QUAD);
  }
  return kOk;
}
