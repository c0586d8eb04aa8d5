/*
 * Reads JPEG files through libjpeg, steering every library error back into the reader with setjmp
 * and longjmp. The library's handlers reach the reader's cErrorContext through the client data and
 * record there the phase, warnings, errors and memory failures, which the reader then turns into
 * status codes. ReadHeader must run first: it finds the start-of-image marker, creates the
 * decompressor, reads the header, chooses the output format and applies the reduction.
 * DecodePicture then streams the rows into the sink and destroys the library. ReadMetaData only
 * has data while the library is alive, which is after a successful header and before the decode.
 */
#include "image/jpeg/jpegreader.h"

// The library's headers need the C stream types first.
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <cstring>
#include <new>

// Both structures are value-initialized; the error manager must live as long as the decompressor,
// which points at it through err.
struct pic_cJPGFileReader::cLibrary {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errorManager{};
};

namespace {

// Upper bound in bytes (2^30) handed to the library as max_memory_to_use.
constexpr long kMaxLibraryMemory = long{1} << 30;

// APP1 marker code; 138 is the length of the "Exif" tag with its two zero bytes.
constexpr int kApp1 = JPEG_APP0 + 1;
constexpr unsigned kExifHeaderLength = 6;

// Valid only after ReadLibraryHeader has stored &context_ as the client data, which happens before
// the decompressor is created.
pic_cJPGFileReader::cErrorContext& ContextOf(j_common_ptr library) {
  return *static_cast<pic_cJPGFileReader::cErrorContext*>(library->client_data);
}

// Formats the library's pending message into a local buffer of the library's maximum length and
// passes it on, with the label, only when a callback is set.
void PassMessage(j_common_ptr library, const char* label) {
  char text[JMSG_LENGTH_MAX];
  library->err->format_message(library, text);
  if (auto* callback = ContextOf(library).callback) callback->LibraryMessage(label, text);
}

// Trace messages are ignored; a warning is noted for the phase it occurs in.
void OnLibraryMessage(j_common_ptr library, int level) {
  // Levels of 0 and above are trace messages. Counting num_warnings keeps the same bookkeeping as
  // the library's standard handler.
  if (level >= 0) return;
  ++library->err->num_warnings;
  auto& context = ContextOf(library);
  // A header warning only raises a flag. A decode warning sets errorState, which DecodeRows turns
  // into kDamaged. A warning during finishing goes to finishState, so it does not change the
  // decode result.
  switch (context.phase) {
    case pic_cJPGFileReader::kPhaseHeader:
      context.headerWarning = true;
      break;
    case pic_cJPGFileReader::kPhaseDecode:
      context.errorState = pic_cJPGFileReader::kDecodeWarning;
      break;
    default:
      context.finishState = pic_cJPGFileReader::kDecodeWarning;
      break;
  }
  PassMessage(library, "JPEG Warning");
}

// The library cannot go on: note it and return to the reader.
[[noreturn]] void OnLibraryError(j_common_ptr library) {
  auto& context = ContextOf(library);
  const int code = library->err->msg_code;
  // These two codes make DecodeRows answer kNoMemory instead of kDamaged.
  if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE) context.outOfMemory = true;
  if (context.phase == pic_cJPGFileReader::kPhaseFinish)
    context.finishState = pic_cJPGFileReader::kLibraryError;
  else
    context.errorState = pic_cJPGFileReader::kLibraryError;
  PassMessage(library, "JPEG Error");
  // Jumps to the most recent setjmp on context_.jump, so the library call that failed never
  // returns.
  std::longjmp(context.jump, 1);
}

constexpr lm::cStatusText kStatusTexts[] = {
    {pic_cJPGFileReader::kOk, u"OK"},
    {pic_cJPGFileReader::kNotJpeg, u"Kein gültiges JPEG-Format"},
    {pic_cJPGFileReader::kDamaged, u"JPEG-Datei defekt"},
    {pic_cJPGFileReader::kTooLarge, u"Bild überschreitet zulässige Maximalgröße"},
    {pic_cJPGFileReader::kUnsupported, u"Bildformat nicht unterstützt"},
    {pic_cJPGFileReader::kNoMemory, u"Zu wenig Speicher"},
    {pic_cJPGFileReader::kInternal, u"Interner Fehler"},
};

}  // namespace

std::u16string_view pic_cJPGFileReader::Message(int code) {
  return lm::StatusText(kStatusTexts, code);
}

// Negative and positive answers map alike. For example, -3 or 3 gives n = 3, which yields 4 for
// the negative form and 2 for the positive one. -5 gives 8, and 9 gives 8. Any answer from -1 to 1
// means no reduction.
int pic_cJPGFileReader::ScaleDenominator(int answer) {
  if (answer <= -2) {
    const int n = -answer;
    return n <= 2 ? 2 : n > 4 ? 8 : 4;
  }
  if (answer >= 2) return answer >= 8 ? 8 : answer < 4 ? 2 : 4;
  return 1;
}

pic_cJPGFileReader::pic_cJPGFileReader()
    : pic_cPicFileReader(kStatusTexts), library_(std::make_unique<cLibrary>()) {}

pic_cJPGFileReader::~pic_cJPGFileReader() {
  DestroyLibrary();
}

void pic_cJPGFileReader::DestroyLibrary() {
  // The flag is cleared before destroying, so a jump out of jpeg_destroy_decompress leaves an
  // object that is never destroyed again. convertedLine_ is freed in either case.
  if (libraryAlive_) {
    libraryAlive_ = false;
    // Destroying does not fail in practice; should the library complain all the same, the
    // object is given up rather than touched again.
    if (setjmp(context_.jump) == 0) jpeg_destroy_decompress(&library_->info);
  }
  convertedLine_.reset();
}

bool pic_cJPGFileReader::EndLibraryHeader(int code) {
  // Failure releases the library at once, so IsReadable reports false and ReadMetaData finds
  // nothing.
  if (code != kOk) DestroyLibrary();
  return EndHeader(code);
}

// Reads at most kSearchLimit bytes from the file start; a shorter file is searched as far as it
// goes. A marker at an odd offset is not found.
long pic_cJPGFileReader::FindStartOfImage() {
  FILE* file = Stream();
  if (!file || std::fseek(file, 0, SEEK_SET) != 0) return -1;
  uint8_t head[kSearchLimit];
  const size_t n = std::fread(head, 1, sizeof head, file);
  // The marker is looked for in pairs of bytes at even offsets.
  for (size_t at = 0; at + 1 < n; at += 2)
    if (head[at] == 0xFF && head[at + 1] == 0xD8) return static_cast<long>(at);
  return -1;
}

bool pic_cJPGFileReader::ReadHeader() {
  // Destroys a decompressor left by an earlier call and resets the context, so ReadHeader can be
  // repeated on the same reader.
  DestroyLibrary();
  aborted_ = false;
  description_.Clear();
  context_.phase = kPhaseHeader;
  context_.headerWarning = false;
  context_.errorState = context_.finishState = kNoError;
  context_.outOfMemory = false;
  context_.callback = &Callback();
  const long start = FindStartOfImage();
  if (start < 0 || std::fseek(Stream(), start, SEEK_SET) != 0) {
    status_.SetDescription(u"");
    return EndLibraryHeader(kNotJpeg);
  }
  description_.Append("JPEG - ");
  const int code = ReadLibraryHeader();
  // Set before the code is checked, so a failed header still reports the colour space read so far.
  status_.SetDescription(description_.Text());
  return EndLibraryHeader(code);
}

int pic_cJPGFileReader::ReadLibraryHeader() {
  library_->info.err = jpeg_std_error(&library_->errorManager);
  library_->errorManager.error_exit = OnLibraryError;
  library_->errorManager.emit_message = OnLibraryMessage;
  // The handlers find their context through the client data, which creating the object keeps.
  library_->info.client_data = &context_;
  // A failed creation leaves an object that destroying handles.
  libraryAlive_ = true;
  // Every library error while creating or reading the header ends here as kNotJpeg, including
  // out-of-memory.
  if (setjmp(context_.jump) != 0) return kNotJpeg;

  jpeg_CreateDecompress(&library_->info, JPEG_LIB_VERSION, sizeof library_->info);
  // A small file can claim a picture whose whole-picture buffers (progressive and multi-scan
  // files) would take gigabytes; beyond this the library stops with an error instead.
  library_->info.mem->max_memory_to_use = kMaxLibraryMemory;
  jpeg_stdio_src(&library_->info, Stream());
  // Keeps APP1 markers up to 0xFFFF bytes each, for ReadMetaData.
  jpeg_save_markers(&library_->info, kApp1, 0xFFFF);
  // TRUE makes a tables-only stream an error rather than a result.
  jpeg_read_header(&library_->info, TRUE);

  // The description names the stored colour space, while ChooseOutputFormat works from the output
  // colour space the header reading selected.
  switch (library_->info.jpeg_color_space) {
    case JCS_GRAYSCALE:
      description_.Append("8 Bit Graustufen");
      break;
    case JCS_YCbCr:
      description_.Append("24 Bit YCbCr Farben");
      break;
    case JCS_YCCK:
      description_.Append("32 Bit YCCK Farben");
      break;
    default:
      description_.Append("unbekanntes Farbformat");
      break;
  }
  // The size limit is checked on the full dimensions, before any reduction shrinks them.
  if (const int code = ChooseOutputFormat(); code != kOk) return code;
  if (lm::ExceedsMaximumSize(library_->info.image_width, library_->info.image_height))
    return kTooLarge;
  ApplyReduction();
  return kOk;
}

// outputFormat_ is what the sink receives, fileFormat_ what the file stores. CMYK is stored with
// 32 bits but delivered with 24. An unsupported space still records the file's bit depth.
int pic_cJPGFileReader::ChooseOutputFormat() {
  const auto width = static_cast<int32_t>(library_->info.image_width);
  const auto height = static_cast<int32_t>(library_->info.image_height);
  switch (library_->info.out_color_space) {
    case JCS_GRAYSCALE:
      outputFormat_ = cPicFormat{width, height, 8, 0};
      fileFormat_ = fileFormat{width, height, 8, 8};
      return kOk;
    case JCS_RGB:
      outputFormat_ = cPicFormat{width, height, 24, 0};
      fileFormat_ = fileFormat{width, height, 24, 24};
      return kOk;
    case JCS_CMYK:
      outputFormat_ = cPicFormat{width, height, 24, 0};
      fileFormat_ = fileFormat{width, height, 32, 24};
      return kOk;
    default:
      fileFormat_ = fileFormat{width, height, 8 * library_->info.num_components,
                               8 * library_->info.num_components};
      return kUnsupported;
  }
}

void pic_cJPGFileReader::ApplyReduction() {
  const int denominator = ScaleDenominator(
      Callback().QueryReduction(outputFormat_.width, outputFormat_.height, outputFormat_.bits));
  // The output dimensions are recomputed by the library. For example, a width of 1001 at 1/8
  // becomes 126, because the library rounds up.
  if (denominator <= 1) return;
  library_->info.scale_num = 1;
  library_->info.scale_denom = static_cast<unsigned>(denominator);
  jpeg_calc_output_dimensions(&library_->info);
  outputFormat_.width = static_cast<int32_t>(library_->info.output_width);
  outputFormat_.height = static_cast<int32_t>(library_->info.output_height);
}

bool pic_cJPGFileReader::IsReadable() {
  return status_.code == kOk && libraryAlive_;
}

int pic_cJPGFileReader::DecodePicture(pic_cPicWriter& sink, int64_t) {
  context_.callback = &Callback();
  const int code = DecodeRows(sink);
  // The library is destroyed after one pass, so IsReadable is false afterwards and the picture
  // cannot be decoded twice.
  DestroyLibrary();
  return code;
}

int pic_cJPGFileReader::DecodeRows(pic_cPicWriter& sink) {
  context_.phase = kPhaseDecode;
  // The jump returns here from a library error at any later point in this function. An abort
  // counts as success, memory failure as kNoMemory, and any recorded warning or error as kDamaged.
  if (setjmp(context_.jump) != 0) {
    // Stopping early makes the library complain; that is no damage.
    if (aborted_ || Aborted()) return kOk;
    if (context_.outOfMemory) return kNoMemory;
    return context_.errorState != kNoError ? kDamaged : kOk;
  }

  jpeg_start_decompress(&library_->info);
  // The dimensions computed at header time must match what decompression actually produces;
  // otherwise the sink's format would be wrong.
  if (static_cast<int64_t>(library_->info.output_width) != outputFormat_.width ||
      static_cast<int64_t>(library_->info.output_height) != outputFormat_.height)
    return kInternal;

  const bool cmyk = library_->info.out_color_space == JCS_CMYK;
  // Grey lines are palette indexes, so the sink gets a 256-step grey palette first.
  if (library_->info.out_color_space == JCS_GRAYSCALE) {
    uint8_t palette[256 * 3];
    lm::FillGreyRamp(palette, 256, false);
    sink.SetPalette(palette, 256, PAL_RGB);
  } else if (cmyk) {
    convertedLine_.reset(new (std::nothrow) uint8_t[size_t{library_->info.output_width} * 3]);
    if (!convertedLine_) return kNoMemory;
  }
  const JDIMENSION rowSamples =
      library_->info.output_width * static_cast<JDIMENSION>(library_->info.output_components);
  // The row lives in the library's image pool and is freed by the library, not by the reader.
  JSAMPARRAY row = library_->info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&library_->info),
                                                    JPOOL_IMAGE, rowSamples, 1);

  while (library_->info.output_scanline < library_->info.output_height) {
    if (Aborted()) {
      // Remembered so that the library's complaint on the destroy that follows is not reported as
      // damage.
      aborted_ = true;
      return kOk;
    }
    // Taken before reading, because jpeg_read_scanlines advances output_scanline.
    const auto line = static_cast<int>(library_->info.output_scanline);
    if (jpeg_read_scanlines(&library_->info, row, 1) != 1) return kInternal;
    if (!cmyk) {
      sink.WriteLine(line, row[0]);
      continue;
    }
    // Adobe programs store the inks inverted: each sample is 255 less the ink.
    const uint8_t* in = row[0];
    uint8_t* out = convertedLine_.get();
    // With inverted samples, each output channel is (255 - ink) * (255 - K) / 255. For example,
    // samples (255, 128, 0) with K sample 128 give (128, 64, 0). Output channels follow the order
    // of the first three input samples.
    for (JDIMENSION x = 0; x < library_->info.output_width; ++x, in += 4, out += 3) {
      const unsigned k = in[3];
      out[0] = static_cast<uint8_t>(in[0] * k / 255);
      out[1] = static_cast<uint8_t>(in[1] * k / 255);
      out[2] = static_cast<uint8_t>(in[2] * k / 255);
    }
    sink.WriteLine(line, convertedLine_.get());
  }

  context_.phase = kPhaseFinish;
  // Switching the phase first sends errors from finishing to finishState, so only decode-time
  // problems decide the result.
  jpeg_finish_decompress(&library_->info);
  return context_.errorState != kNoError ? kDamaged : kOk;
}

void pic_cJPGFileReader::ReadMetaData(pic_cMetaDataWriter* metaSink) {
  // Markers exist only while the library is alive. The first APP1 marker that carries data beyond
  // the "Exif" header is passed on without that header, as item 1.
  if (!metaSink || !libraryAlive_) return;
  for (jpeg_saved_marker_ptr marker = library_->info.marker_list; marker; marker = marker->next) {
    if (marker->marker != kApp1 || marker->data_length <= kExifHeaderLength || !marker->data)
      continue;
    if (std::memcmp(marker->data, "Exif\0\0", kExifHeaderLength) != 0) continue;
    metaSink->PutMetaData(1, marker->data + kExifHeaderLength,
                          marker->data_length - kExifHeaderLength);
    return;
  }
}
