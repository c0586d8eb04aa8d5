/*
 * Reads a PNG through libpng in two stages. ReadHeader checks the 8-byte signature. ReadInfo then
 * creates the library's structures, reads the header chunks, derives the delivered and file
 * formats and sets the transformations. DecodePicture runs DecodeRows and then releases the
 * library, so each header read allows one decode. ReadInfo and DecodeRows each set a setjmp return
 * point; OnLibraryError reports the message tagged with phase_ and jumps back there, which yields
 * kLibraryError. Library memory goes through size-capped allocators.
 */
#include "image/png/pngreader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// libpng's own blocks (rows, chunk data, the inflater's state) stay below this, whatever a chunk
// claims: rows of the widest picture accepted need 1 MiB, decompressed metadata at most 8 MB.
constexpr png_alloc_size_t kMaxLibraryBlock = png_alloc_size_t{16} << 20;

png_voidp AllocateForLibrary(png_structp, png_alloc_size_t size) {
  // A request above the cap gets null, so libpng sees a failed allocation instead of the reader
  // making a huge block.
  return size <= kMaxLibraryBlock ? std::malloc(size) : nullptr;
}

void FreeForLibrary(png_structp, png_voidp block) {
  std::free(block);
}

// Chunks the reader has no use for; the library skips them without reading them into memory.
constexpr png_byte kUnusedChunks[] = "tEXt\0zTXt\0iTXt\0sPLT\0eXIf\0pCAL\0sCAL\0tIME";

// Bytes of one delivered line of the format.
size_t LineBytes(const cPicFormat& format) {
  const auto width = static_cast<size_t>(format.width);
  // Depths below 24 round the bit count up to whole bytes, e.g. width 10 at 1 bit gives (10 + 7) /
  // 8 = 2 bytes.
  return format.bits == 24 ? 3 * width : (width * static_cast<size_t>(format.bits) + 7) / 8;
}

constexpr lm::cStatusText kStatusTexts[] = {
    {pic_cPNGFileReader::kOk, u"Ok"},
    {pic_cPNGFileReader::kNotPng, u"Kein gültiges PNG-Format"},
    {pic_cPNGFileReader::kBadFormat, u"PNG-Datei defekt"},
    {pic_cPNGFileReader::kLibraryError, u"PNG-Datei defekt"},
    {pic_cPNGFileReader::kDamaged, u"PNG-Datei defekt"},
    {pic_cPNGFileReader::kNoMemory, u"Zu wenig Speicher"},
    {pic_cPNGFileReader::kUnsupported, u"Dateiformat nicht unterstützt"},
    {pic_cPNGFileReader::kTooLarge, u"Bild überschreitet zulässige Maximalgröße"},
};

}  // namespace

std::u16string_view pic_cPNGFileReader::Message(int code) {
  return lm::StatusText(kStatusTexts, code);
}

pic_cPNGFileReader::pic_cPNGFileReader() : pic_cPicFileReader(kStatusTexts) {}

pic_cPNGFileReader::~pic_cPNGFileReader() {
  DestroyLibrary();
}

void pic_cPNGFileReader::DestroyLibrary() {
  if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
  png_ = nullptr;
  info_ = nullptr;
  pixels_.Reset();
  rows_.reset();
}

bool pic_cPNGFileReader::EndLibraryHeader(int code) {
  if (code != kOk) DestroyLibrary();
  return EndHeader(code);
}

void pic_cPNGFileReader::ReportMessage(const char* label, const char* message) {
  char text[16 + 512];
  // The phase number shows whether the header, the picture or the end was being read, and %.511s
  // keeps the message within the buffer.
  std::snprintf(text, sizeof text, "(%d) %.511s", phase_, message ? message : "");
  Callback().LibraryMessage(label, text);
}

void pic_cPNGFileReader::OnLibraryError(png_struct_def* png, const char* message) {
  if (auto* reader = static_cast<pic_cPNGFileReader*>(png_get_error_ptr(png)))
    reader->ReportMessage("PNG Error", message);
  // The handler must not return to libpng; the jump lands at the setjmp of whichever of ReadInfo
  // or DecodeRows is running.
  png_longjmp(png, 1);
}

void pic_cPNGFileReader::OnLibraryWarning(png_struct_def* png, const char* message) {
  if (auto* reader = static_cast<pic_cPNGFileReader*>(png_get_error_ptr(png)))
    reader->ReportMessage("PNG Warning", message);
}

bool pic_cPNGFileReader::ReadHeader() {
  // A repeated ReadHeader first drops any state left by an earlier one.
  DestroyLibrary();
  description_.Clear();
  phase_ = kPhaseHeader;
  uint8_t signature[8];
  FILE* file = Stream();
  if (!file || std::fseek(file, 0, SEEK_SET) != 0 ||
      !lm::ReadExactly(file, signature, sizeof signature) ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    status_.SetDescription(u"");
    return EndLibraryHeader(kNotPng);
  }
  description_.Append("PNG - ");
  const int code = ReadInfo();
  status_.SetDescription(description_.Text());
  return EndLibraryHeader(code);
}

int pic_cPNGFileReader::ReadInfo() {
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnLibraryError, OnLibraryWarning);
  if (!png_) return kNoMemory;
  info_ = png_create_info_struct(png_);
  if (!info_) return kNoMemory;
  // A jump back from OnLibraryError returns kLibraryError, and ReadHeader's EndLibraryHeader then
  // destroys the half-built structures.
  if (setjmp(png_jmpbuf(png_))) return kLibraryError;

  png_set_mem_fn(png_, nullptr, AllocateForLibrary, FreeForLibrary);
  // Each name takes 5 bytes, four letters and a zero, the literal's own final zero included: 40
  // bytes, so 8 names.
  png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks,
                              static_cast<int>(sizeof kUnusedChunks / 5));
  png_init_io(png_, Stream());
  // ReadHeader has already consumed the signature, so libpng is told to skip those 8 bytes.
  png_set_sig_bytes(png_, 8);
  png_read_info(png_, info_);
  png_get_IHDR(png_, info_, &width_, &height_, &bitDepth_, &colorType_, &interlaceType_, nullptr,
               nullptr);
  int transparentCount = 0;
  // Only the presence of tRNS is used; the count is discarded.
  transparency_ = png_get_tRNS(png_, info_, nullptr, &transparentCount, nullptr) != 0;

  const int d = bitDepth_;
  int bits = 0;
  int fileBits = d;
  int colorBits = d;
  bool known = true;
  // bits is the delivered depth. Grey stays 1-bit only at depth 1 without tRNS; deeper grey
  // becomes 8. A palette with tRNS becomes 24-bit RGB so that its transparency can be composed. A
  // 4-bit palette without tRNS gives 8, one index per byte.
  switch (colorType_) {
    case PNG_COLOR_TYPE_GRAY:
      bits = d > 1 || transparency_ ? 8 : 1;
      description_.Append("%d Bit Graustufen", d);
      break;
    case PNG_COLOR_TYPE_RGB:
      bits = 24;
      fileBits = colorBits = 3 * d;
      description_.Append("%d Bit RGB Farben", 3 * d);
      break;
    case PNG_COLOR_TYPE_PALETTE:
      bits = transparency_ ? 24 : d > 1 ? 8 : 1;
      description_.Append("%d Bit Palettefarben", d);
      break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      bits = 8;
      fileBits = 2 * d;
      description_.Append("%d Bit Graustufen & Alpha", 2 * d);
      break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      bits = 24;
      fileBits = 4 * d;
      colorBits = 3 * d;
      description_.Append("%d Bit RGBA Farben & Alpha", 4 * d);
      break;
    default:
      description_.Append("unbekanntes Farbformat");
      known = false;
      break;
  }
  if (transparency_) description_.Append(", transparent");
  if (!known) return kUnsupported;

  outputFormat_ = cPicFormat{static_cast<int32_t>(width_), static_cast<int32_t>(height_), bits, 0};
  fileFormat_ = fileFormat{outputFormat_.width, outputFormat_.height, fileBits, colorBits};
  // Values above INT32_MAX have already been narrowed in the casts above, so they are checked on
  // the unsigned originals.
  if (width_ > INT32_MAX || height_ > INT32_MAX || !outputFormat_.IsValid()) return kBadFormat;
  if (lm::ExceedsMaximumSize(width_, height_)) return kTooLarge;

  ChooseTransformations();
  // Adam7 files report 7 passes and others 1. The later update must follow every transformation
  // call so that the row size reflects them.
  passes_ = png_set_interlace_handling(png_);
  if (passes_ > 1) description_.Append(", interlaced");
  png_read_update_info(png_, info_);
  return kOk;
}

void pic_cPNGFileReader::ChooseTransformations() {
  const int bits = outputFormat_.bits;
  // 16-bit samples are reduced to 8, so every delivered sample fits a byte.
  if (bitDepth_ == 16) png_set_strip_16(png_);
  // Depths below 8 are unpacked to one sample per byte only for 8- or 24-bit output; 1-bit output
  // stays packed.
  if (bitDepth_ < 8 && bits > 1) png_set_packing(png_);
  if (colorType_ == PNG_COLOR_TYPE_PALETTE && bits == 24) png_set_palette_to_rgb(png_);

  // Everything with alpha or transparency is composed onto white; the others keep their pixels
  // unless the file names a background of its own.
  const bool overWhite =
      colorType_ == PNG_COLOR_TYPE_RGB || colorType_ == PNG_COLOR_TYPE_GRAY_ALPHA ||
      colorType_ == PNG_COLOR_TYPE_RGB_ALPHA || (colorType_ == PNG_COLOR_TYPE_GRAY && bits == 8) ||
      (colorType_ == PNG_COLOR_TYPE_PALETTE && bits == 24);
  if (overWhite) {
    png_color_16 white{};
    white.red = white.green = white.blue = white.gray = 255;
    // Grey below 8 bits is composed before it is unpacked: white in the file's own depth, as a
    // wider value would spill into the neighbouring pixels of the byte.
    if (bitDepth_ < 8) white.gray = static_cast<png_uint_16>((1 << bitDepth_) - 1);
    png_set_background(png_, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
  } else if (png_color_16p background = nullptr; png_get_bKGD(png_, info_, &background)) {
    // The file's bKGD is given in the file's own sample terms, so libpng is asked to expand it
    // like the pixels.
    png_set_background(png_, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
  }
}

bool pic_cPNGFileReader::IsReadable() {
  // DestroyLibrary clears png_ after a failed header and after every DecodePicture.
  return png_ != nullptr;
}

int pic_cPNGFileReader::DecodePicture(pic_cPicWriter& sink, int64_t budget) {
  budget_ = budget;
  aborted_ = false;
  const int code = DecodeRows(sink);
  // The library is released whatever DecodeRows returned, including after a jump out of it.
  DestroyLibrary();
  return code;
}

void pic_cPNGFileReader::PassPalette(pic_cPicWriter& sink) {
  uint8_t palette[256 * 3];
  if ((colorType_ & PNG_COLOR_MASK_COLOR) == 0) {
    // Grey gets a ramp of 2 to the depth entries, capped at 256. For example, 1 bit gives 2
    // entries, 4 bits give 16 and stripped 16 bits give 256.
    const int count = 1 << std::min(bitDepth_, 8);
    lm::FillGreyRamp(palette, count, false);
    sink.SetPalette(palette, count, PAL_RGB);
  } else if (colorType_ == PNG_COLOR_TYPE_PALETTE) {
    png_colorp entries = nullptr;
    int count = 0;
    // A palette picture without a usable PLTE passes no palette at all.
    if (!png_get_PLTE(png_, info_, &entries, &count) || !entries || count <= 0) return;
    // The copy is capped at 256 entries, which is all the local buffer holds.
    count = std::min(count, 256);
    for (int i = 0; i < count; ++i) {
      palette[3 * i] = entries[i].red;
      palette[3 * i + 1] = entries[i].green;
      palette[3 * i + 2] = entries[i].blue;
    }
    sink.SetPalette(palette, count, PAL_RGB);
  }
}

int pic_cPNGFileReader::DecodeRows(pic_cPicWriter& sink) {
  phase_ = kPhasePicture;
  // A fresh return point is needed because ReadInfo's frame no longer exists; errors while reading
  // rows now land here.
  if (setjmp(png_jmpbuf(png_))) return kLibraryError;

  PassPalette(sink);
  // The sink reads a line of the output format; the buffers hold at least that much even if
  // the library's rows were shorter, and that rest is cleared. The bits after the last pixel of
  // a packed line are whatever the encoder wrote there; they are cleared on every row.
  const size_t libraryRowBytes = png_get_rowbytes(png_, info_);
  // For example, 1 bit at width 10 makes libpng report 2 bytes and LineBytes also 2. A 24-bit line
  // is never shorter than the library's row.
  const size_t rowBytes = std::max(libraryRowBytes, LineBytes(outputFormat_));
  const size_t rows = passes_ <= 1 ? 1 : height_;
  // An interlaced picture needs every row at once. For example, 1000 rows of 3000 bytes is
  // 3,000,000 bytes, which is then compared with the host's budget.
  if (passes_ > 1 && budget_ < static_cast<int64_t>(rowBytes * rows)) return kTooLarge;
  if (!pixels_.Allocate(rowBytes * rows)) return kNoMemory;
  uint8_t* const pixels = pixels_.Data();
  if (rowBytes > libraryRowBytes) std::memset(pixels, 0, rowBytes * rows);
  const size_t usedBits = static_cast<size_t>(width_) * static_cast<size_t>(outputFormat_.bits);
  const size_t lastByte = usedBits / 8;
  // With usedBits 10, lastByte is 1 and 0xFF00 >> 2 truncates to 0xC0. That keeps the two high
  // bits, the pixels packed first, and clears the six padding bits.
  const uint8_t keepMask = static_cast<uint8_t>(0xFF00u >> (usedBits % 8));
  const auto clearPadding = [&](uint8_t* row) {
    if (usedBits % 8 != 0) row[lastByte] &= keepMask;
  };
  if (passes_ <= 1) {
    for (uint32_t y = 0; y < height_; ++y) {
      // The abort is remembered so that png_read_end is not run on a stream left in the middle of
      // the image data.
      if (Aborted()) {
        aborted_ = true;
        break;
      }
      png_read_row(png_, pixels, nullptr);
      clearPadding(pixels);
      sink.WriteLine(static_cast<int>(y), pixels);
    }
  } else {
    rows_.reset(new (std::nothrow) uint8_t*[height_]);
    if (!rows_) return kNoMemory;
    for (uint32_t y = 0; y < height_; ++y) rows_[y] = pixels + rowBytes * y;
    // This early return leaves aborted_ unset, but no rows have been read and the library is
    // released right after.
    if (Aborted()) return kOk;
    // png_read_image runs all passes itself, so the rows are complete only after it returns; only
    // then are they handed on.
    png_read_image(png_, rows_.get());
    for (uint32_t y = 0; y < height_; ++y) {
      if (Aborted()) {
        aborted_ = true;
        break;
      }
      clearPadding(rows_[y]);
      sink.WriteLine(static_cast<int>(y), rows_[y]);
    }
  }
  phase_ = kPhaseEnd;
  // png_read_end reads the chunks after the image data; it is skipped after an abort because rows
  // remain unread.
  if (!aborted_) png_read_end(png_, nullptr);
  return kOk;
}
