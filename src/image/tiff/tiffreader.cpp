/*
 * Reads a TIFF header into fields and picks one of two ways to decode the picture. ReadHeader
 * resets all state, checks the classic signature and opens the library handle on the base's
 * stream. It then runs ReadFields, BuildPalette, ChooseRoute and Describe in that order, since
 * each uses what the one before set. DecodePicture either reads scanlines and reduces them to
 * palette indices or 8-bit RGB (ReadLines), or renders an RGBA raster band by band and passes its
 * rows on as 24-bit lines (ReadRaster). During both phases, a message scope sends the library's
 * messages to the host callback.
 */
#include "image/tiff/tiffreader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "image/tiff/tiffmessages.h"

namespace {

// A raster of this many pixels or more is not allocated.
constexpr uint64_t kMaxRasterPixels = uint64_t{1} << 30;

// Classic TIFF, either byte order; BigTIFF (43) is not accepted.
bool HasTiffSignature(FILE* stream) {
  // When ftell succeeds, the position is put back whether or not the read worked, so the caller's
  // place in the stream is kept.
  const long position = std::ftell(stream);
  uint8_t head[4];
  const bool read =
      std::fseek(stream, 0, SEEK_SET) == 0 && std::fread(head, 1, sizeof head, stream) == 4;
  if (position >= 0) std::fseek(stream, position, SEEK_SET);
  if (!read) return false;
  static constexpr uint8_t kLittle[4] = {'I', 'I', 0x2A, 0x00};
  static constexpr uint8_t kBig[4] = {'M', 'M', 0x00, 0x2A};
  return std::memcmp(head, kLittle, 4) == 0 || std::memcmp(head, kBig, 4) == 0;
}

constexpr lm::cStatusText kStatusTexts[] = {
    {pic_cTIFFFileReader::kOk, u"Ok"},
    {pic_cTIFFFileReader::kNotTiff, u"Kein gültiges TIFF-Format"},
    {pic_cTIFFFileReader::kInvalid, u"Ungültiges TIFF-Format"},
    {pic_cTIFFFileReader::kDamaged, u"TIFF-Datei defekt"},
    {pic_cTIFFFileReader::kNoMemory, u"Zu wenig Speicher"},
    {pic_cTIFFFileReader::kUnknownError, u"Unbekannter Fehler"},
    {pic_cTIFFFileReader::kUnsupported, u"Dateiformat nicht unterstützt"},
    {pic_cTIFFFileReader::kTooLarge, u"Bild überschreitet zulässige Maximalgröße"},
};

// Returns null for photometric values not listed here; Describe then shows the raw number.
const char* ColourKind(uint32_t photometric, uint32_t samplesPerPixel) {
  switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
      return "Graustufen(-)";
    case PHOTOMETRIC_MINISBLACK:
      return "Graustufen(+)";
    case PHOTOMETRIC_RGB:
      return "RGB Farben";
    case PHOTOMETRIC_PALETTE:
      return "Palettefarben";
    case PHOTOMETRIC_MASK:
      return "Maske";
    case PHOTOMETRIC_SEPARATED:
      return samplesPerPixel == 4 ? "CMYK Farben" : "separierte Farben";
    case PHOTOMETRIC_YCBCR:
      return "YCbCr Farben";
    case PHOTOMETRIC_CIELAB:
      return "CIE L*a*b Farben";
    case PHOTOMETRIC_ICCLAB:
      return "ICC L*a*b Farben";
    case PHOTOMETRIC_ITULAB:
      return "ITU L*a*b Farben";
    default:
      return nullptr;
  }
}

// Describe calls this only for compressed files; an unlisted scheme gives null and is shown by its
// number.
const char* CompressionName(uint32_t compression) {
  switch (compression) {
    case COMPRESSION_CCITTRLE:
      return ", CCITT RLE";
    case COMPRESSION_CCITTFAX3:
      return ", CCITT Group 3 Fax";
    case COMPRESSION_CCITTFAX4:
      return ", CCITT Group 4 Fax";
    case COMPRESSION_LZW:
      return ", LZW";
    case COMPRESSION_OJPEG:
      return ", JPEG(TIFF6.0)";
    case COMPRESSION_JPEG:
      return ", JPEG";
    case COMPRESSION_ADOBE_DEFLATE:
      return ", Deflate";
    case COMPRESSION_PACKBITS:
      return ", Packbits RLE";
    default:
      return nullptr;
  }
}

}  // namespace

std::u16string_view pic_cTIFFFileReader::Message(int code) {
  return lm::StatusText(kStatusTexts, code);
}

pic_cTIFFFileReader::pic_cTIFFFileReader(int tiffOption)
    : pic_cPicFileReader(kStatusTexts), option_(tiffOption) {}

pic_cTIFFFileReader::~pic_cTIFFFileReader() = default;

bool pic_cTIFFFileReader::IsReadable() {
  return status_.code == kOk;
}

bool pic_cTIFFFileReader::ReadHeader() {
  lm::InstallTiffMessageHandlers();
  // From here to the end of the function, libtiff messages on this thread go to this reader's
  // callback.
  const lm::cTiffMessageScope messages(&Callback());
  tiff_.reset();
  width_ = height_ = rowsPerStrip_ = tileWidth_ = 0;
  // ReadFields overwrites a field only when its tag is present, so these values stay for absent
  // tags.
  samplesPerPixel_ = planarConfig_ = bitsPerSample_ = compression_ = 1;
  photometric_ = extraSamples_ = extraKind_ = 0;
  rasterRoute_ = unsupported_ = false;
  description_.Clear();

  int code = kOk;
  // A missing stream or a wrong signature gives kNotTiff before the library opens anything.
  if (!Stream() || !HasTiffSignature(Stream())) {
    code = kNotTiff;
  } else {
    description_.Append("TIFF - ");
    tiff_ = lm::OpenTiffOnStream(Stream());
    if (!tiff_) {
      code = kInvalid;
    } else {
      ReadFields();
      BuildPalette();
      // A zero width or height skips route selection. The formats and the description are still
      // built, so the status shows what was read.
      code = width_ != 0 && height_ != 0 ? ChooseRoute() : kInvalid;
      outputFormat_ = cPicFormat{static_cast<int32_t>(width_), static_cast<int32_t>(height_),
                                 outputBits_, rasterRoute_ ? PF_REVERSE_LINES : 0};
      const auto bits = static_cast<int32_t>(bitsPerPixel_);
      fileFormat_ = fileFormat{outputFormat_.width, outputFormat_.height, bits, bits};
      Describe();
      // The size check runs only after a route was found, so kInvalid or kUnsupported comes before
      // kTooLarge.
      if (code == kOk && lm::ExceedsMaximumSize(width_, height_)) code = kTooLarge;
    }
  }
  status_.SetDescription(description_.Text());
  return EndHeader(code);
}

void pic_cTIFFFileReader::ReadFields() {
  uint32_t value32 = 0;
  uint16_t value16 = 0;
  // libtiff writes each tag through a pointer of fixed width, so 32- and 16-bit tags use separate
  // temporaries and are widened afterwards.
  auto get32 = [this, &value32](uint32_t tag, uint32_t* field) {
    if (TIFFGetField(tiff_.get(), tag, &value32)) *field = value32;
  };
  auto get16 = [this, &value16](uint32_t tag, uint32_t* field) {
    if (TIFFGetField(tiff_.get(), tag, &value16)) *field = value16;
  };
  get32(TIFFTAG_IMAGEWIDTH, &width_);
  get32(TIFFTAG_IMAGELENGTH, &height_);
  get32(TIFFTAG_ROWSPERSTRIP, &rowsPerStrip_);
  get16(TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel_);
  get16(TIFFTAG_PLANARCONFIG, &planarConfig_);
  get16(TIFFTAG_BITSPERSAMPLE, &bitsPerSample_);
  get16(TIFFTAG_PHOTOMETRIC, &photometric_);
  get32(TIFFTAG_TILEWIDTH, &tileWidth_);
  get16(TIFFTAG_COMPRESSION, &compression_);
  uint16_t count = 0;
  uint16_t* kinds = nullptr;
  if (TIFFGetField(tiff_.get(), TIFFTAG_EXTRASAMPLES, &count, &kinds)) {
    extraSamples_ = count;
    // Only the first extra sample's kind is kept, and it alone decides alpha_.
    if (count > 0 && kinds) extraKind_ = kinds[0];
  }

  bitsPerPixel_ = samplesPerPixel_ * bitsPerSample_;
  // Rounds up to a depth the sinks take. For example, 2-bit grey gives 4, 8-bit palette gives 8,
  // and 16-bit grey or any RGB gives 24.
  outputBits_ = bitsPerPixel_ <= 1 ? 1 : bitsPerPixel_ <= 4 ? 4 : bitsPerPixel_ <= 8 ? 8 : 24;
  // A rows-per-strip of 0, left from the reset, means the tag was absent, and this also counts as
  // tiled, which rules out the direct route.
  tiled_ = tileWidth_ != 0 || rowsPerStrip_ == 0;
  alpha_ = extraSamples_ > 0 &&
           (extraKind_ == EXTRASAMPLE_ASSOCALPHA || extraKind_ == EXTRASAMPLE_UNASSALPHA);
}

void pic_cTIFFFileReader::BuildPalette() {
  lm::FillGreyRamp(palette_, 256, false);
  hasPalette_ = false;
  // Only single-sample pictures of 1 to 8 bits get a palette, with 2^bits entries; for example, 4
  // bits gives 16.
  if (samplesPerPixel_ != 1 || bitsPerSample_ < 1 || bitsPerSample_ > 8) return;
  const int count = 1 << bitsPerSample_;
  if (photometric_ == PHOTOMETRIC_MINISWHITE || photometric_ == PHOTOMETRIC_MINISBLACK) {
    lm::FillGreyRamp(palette_, count, photometric_ == PHOTOMETRIC_MINISWHITE);
    hasPalette_ = true;
  } else if (photometric_ == PHOTOMETRIC_PALETTE) {
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // Without a colour map hasPalette_ stays false, and ChooseRoute then refuses the direct route
    // for this palette picture.
    if (!TIFFGetField(tiff_.get(), TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green ||
        !blue)
      return;
    for (int i = 0; i < count; ++i) {
      // TIFF colour maps hold 16-bit values, and the high byte is kept; for example, 0xFFFF
      // becomes 255 and 0x8000 becomes 128.
      palette_[3 * i] = static_cast<uint8_t>(red[i] >> 8);
      palette_[3 * i + 1] = static_cast<uint8_t>(green[i] >> 8);
      palette_[3 * i + 2] = static_cast<uint8_t>(blue[i] >> 8);
    }
    hasPalette_ = true;
  }
}

int pic_cTIFFFileReader::ChooseRoute() {
  const uint32_t spp = samplesPerPixel_;
  const uint32_t bps = bitsPerSample_;
  const uint32_t pm = photometric_;
  // Direct means ReadLines can make the output line from one scanline on its own. For example,
  // 2-bit grey fails here even though outputBits_ is 4.
  const bool direct = planarConfig_ == PLANARCONFIG_CONTIG && !tiled_ &&
                      ((spp == 1 && (bps == 1 || bps == 4 || bps == 8) && hasPalette_ &&
                        (pm == PHOTOMETRIC_MINISWHITE || pm == PHOTOMETRIC_MINISBLACK ||
                         pm == PHOTOMETRIC_PALETTE)) ||
                       (spp == 3 && (bps == 8 || bps == 16) && pm == PHOTOMETRIC_RGB) ||
                       (spp == 4 && bps == 8 && pm == PHOTOMETRIC_RGB));
  if (direct) return kOk;
  char reason[1024] = "";
  // The raster route needs both the option bit and the library's confirmation; the library's
  // reason text is dropped.
  if ((option_ & kOptionRaster) != 0 && TIFFRGBAImageOK(tiff_.get(), reason)) {
    rasterRoute_ = true;
    outputBits_ = 24;
    return kOk;
  }
  // This flag only adds the " !!" mark to the description.
  unsupported_ = true;
  return kUnsupported;
}

void pic_cTIFFFileReader::Describe() {
  // For example, 24-bit RGB with LZW reads "TIFF - 24 Bit RGB Farben, LZW kompr."; " !" marks the
  // raster route.
  description_.Append("%u Bit ", bitsPerPixel_);
  if (const char* kind = ColourKind(photometric_, samplesPerPixel_))
    description_.Append("%s", kind);
  else
    description_.Append("unbekanntes Farbformat [%u]", photometric_);
  if (alpha_)
    description_.Append(" & Alpha%s", extraKind_ == EXTRASAMPLE_ASSOCALPHA ? "(a)" : "(u)");
  if (planarConfig_ == PLANARCONFIG_SEPARATE) description_.Append(", planar");
  if (tiled_) description_.Append(", Tiles");
  if (compression_ != COMPRESSION_NONE) {
    if (const char* name = CompressionName(compression_))
      description_.Append("%s kompr.", name);
    else
      description_.Append(", unbekannte Kompr. [%u]", compression_);
  }
  if (rasterRoute_) description_.Append(" !");
  if (unsupported_) description_.Append(" !!");
}

bool pic_cTIFFFileReader::PictureWaiting() const {
  // A picture can wait only after a good header with an open handle; a successful decode leaves
  // both, so the picture can be read again.
  return status_.code == kOk && tiff_ != nullptr;
}

int pic_cTIFFFileReader::DecodePicture(pic_cPicWriter& sink, int64_t budget) {
  // ReadRaster checks the raster size against this byte budget.
  budget_ = budget;
  const lm::cTiffMessageScope messages(&Callback());
  return rasterRoute_ ? ReadRaster(sink) : ReadLines(sink);
}

int pic_cTIFFFileReader::ReadLines(pic_cPicWriter& sink) {
  // hasPalette_ implies at most 8 bits per pixel, so this is 2, 16 or 256 entries.
  if (hasPalette_) sink.SetPalette(palette_, std::min(1 << bitsPerPixel_, 256), PAL_RGB);
  const size_t width = width_;
  size_t lineBytes = 3 * width;
  // For example, a width of 10 gives 2 bytes at 1 bit, 5 at 4 bits, 10 at 8 bits and 30 at 24
  // bits.
  if (outputBits_ == 1) lineBytes = (width + 7) / 8;
  if (outputBits_ == 4) lineBytes = (width + 1) / 2;
  if (outputBits_ == 8) lineBytes = width;
  const tmsize_t scanline = TIFFScanlineSize(tiff_.get());
  // A scanline size of zero or less counts as an invalid file.
  if (scanline <= 0) return kInvalid;
  // Samples are reduced in place: each output byte lies at or before the bytes it comes from.
  const bool rgb = photometric_ == PHOTOMETRIC_RGB;
  const bool dropExtra = rgb && samplesPerPixel_ == 4;
  const bool highBytes = rgb && bitsPerSample_ == 16;
  // The buffer must hold both the raw scanline and the reduced line. Zeroing it fills the padding
  // past the width with defined bytes.
  const size_t size = std::max(lineBytes, static_cast<size_t>(scanline));
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]());
  if (!buffer) return kNoMemory;
  uint8_t* line = buffer.get();
  for (uint32_t row = 0; row < height_; ++row) {
    // A cancel returns kOk, so stopping is not reported as an error.
    if (Aborted()) return kOk;
    // On a read error, the lines already passed to the sink stay there.
    if (TIFFReadScanline(tiff_.get(), line, row, 0) < 1) return kDamaged;
    if (dropExtra) {
      // Each pixel's first three bytes move from 4x to 3x. The target never passes the source, so
      // later pixels are still intact; for example, x = 2 moves bytes 8–10 to 6–8.
      for (size_t x = 0; x < width; ++x) std::memmove(line + 3 * x, line + 4 * x, 3);
    } else if (highBytes) {
      for (size_t i = 0; i < 3 * width; ++i) {
        uint16_t sample;
        std::memcpy(&sample, line + 2 * i, 2);
        // Each sample is read in machine byte order and keeps its high byte; for example, 0xABCD
        // becomes 0xAB. Output byte i comes from bytes 2i and 2i+1.
        line[i] = static_cast<uint8_t>(sample >> 8);
      }
    }
    sink.WriteLine(static_cast<int>(row), line);
  }
  return kOk;
}

// The raster is rendered band by band, one row of strips or tiles at a time, and the library stops
// at the first strip or tile it cannot read (carrying on would fill its rows from the buffer of
// the one before). After such a band the rows rendered before it are kept; the others are passed
// on blank, as the storing sinks complete missing lines.
int pic_cTIFFFileReader::ReadRaster(pic_cPicWriter& sink) {
  if (Aborted()) return kOk;
  char reason[1024] = "";
  TIFFRGBAImage image;
  // The third argument stops rendering at the first error. A failure is reported through
  // TIFFError, so it reaches the callback through the scope.
  if (!TIFFRGBAImageBegin(&image, tiff_.get(), 1, reason)) {
    TIFFError("?", "%s", reason);
    return kUnsupported;
  }
  // The raster covers the larger of the library's and the header's size.
  const uint64_t pixels = uint64_t{std::max(image.width, width_)} * std::max(image.height, height_);
  int code = kOk;
  // Each RGBA pixel takes 4 bytes, and a negative budget counts as zero. For example, a budget of
  // 12,582,912 bytes admits 3,145,728 pixels, which is exactly 2048×1536.
  if (static_cast<uint64_t>(std::max<int64_t>(budget_, 0) / 4) < pixels) {
    code = kTooLarge;
  } else {
    lm::cLargeBuffer buffer;
    // The pixel cap is checked before multiplying by 4.
    auto* raster = pixels < kMaxRasterPixels && buffer.Allocate(4 * pixels)
                       ? reinterpret_cast<uint32_t*>(buffer.Data())
                       : nullptr;
    std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[3 * size_t{width_}]);
    if (!raster || !line) {
      code = kNoMemory;
    } else {
      const uint32_t band = BandHeight(image.height);
      // Pictures stored from the top are turned over into the raster, whose first row is the
      // bottom row; those stored from the bottom are not.
      const bool turned =
          image.orientation == ORIENTATION_TOPLEFT || image.orientation == ORIENTATION_TOPRIGHT ||
          image.orientation == ORIENTATION_LEFTTOP || image.orientation == ORIENTATION_RIGHTTOP;
      uint32_t rendered = 0;  // stored rows
      while (rendered < image.height) {
        const uint32_t rows = std::min(band, image.height - rendered);
        // Turned pictures fill the raster from its top end downward. For example, with a height of
        // 100 and bands of 30, the bands start at rows 70, 40, 10 and 0, and the last one has 10
        // rows.
        const uint32_t first = turned ? image.height - rendered - rows : rendered;
        // row_offset picks the stored rows the library renders into this band.
        image.row_offset = static_cast<int>(rendered);
        image.col_offset = 0;
        // A failure keeps the bands already rendered and stops the loop with kDamaged.
        if (!TIFFRGBAImageGet(&image, raster + size_t{first} * image.width, image.width, rows)) {
          code = kDamaged;
          break;
        }
        rendered += rows;
      }
      // The raster rows that hold rendered picture rows.
      const uint32_t from = turned ? image.height - rendered : 0;
      const uint32_t to = turned ? image.height : rendered;
      // Rows outside the rendered range, including any beyond image.height, go out filled with
      // kBlankGrey.
      for (uint32_t row = 0; row < height_; ++row) {
        if (Aborted()) break;
        uint8_t* out = line.get();
        if (row < from || row >= to) {
          std::memset(out, kBlankGrey, 3 * size_t{width_});
        } else {
          const uint32_t* pixel = raster + size_t{row} * image.width;
          for (uint32_t x = 0; x < width_; ++x, ++pixel, out += 3) {
            // The macros take the colour bytes out of each packed pixel, and alpha is dropped.
            out[0] = static_cast<uint8_t>(TIFFGetR(*pixel));
            out[1] = static_cast<uint8_t>(TIFFGetG(*pixel));
            out[2] = static_cast<uint8_t>(TIFFGetB(*pixel));
          }
        }
        sink.WriteLine(static_cast<int>(row), line.get());
      }
    }
  }
  // This runs after every successful Begin, also on the kTooLarge, kNoMemory and kDamaged paths.
  TIFFRGBAImageEnd(&image);
  return code;
}

// The rows of one strip, or of one row of tiles; the whole picture when the file does not say.
uint32_t pic_cTIFFFileReader::BandHeight(uint32_t height) const {
  // Tiled files use the tile length; strip files use rows per strip.
  uint32_t band = 0;
  if (TIFFIsTiled(tiff_.get())) {
    uint32_t tileLength = 0;
    if (TIFFGetField(tiff_.get(), TIFFTAG_TILELENGTH, &tileLength)) band = tileLength;
  } else {
    band = rowsPerStrip_;
  }
  // A band of 0 or larger than the height becomes the whole height, but at least 1. For example,
  // 500 rows per strip with a height of 300 gives 300, and a height of 0 gives 1.
  return band == 0 || band > height ? std::max<uint32_t>(height, 1) : band;
}
