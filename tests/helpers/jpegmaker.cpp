/*
 * Encodes and decodes JPEG in memory with libjpeg for the tests. Library errors reach JumpOut,
 * which formats the message and jumps back to the setjmp point in Compress or DecodeJpegReference,
 * where the object is destroyed and failure reported. EncodeJpeg copies the block libjpeg
 * allocates into a vector and frees it; DecodeJpegReference asks for RGB at a reduced scale and
 * silences warnings. RedOverGreenRamp makes a two-colour picture with a blue ramp across it.
 */
#include "helpers/jpegmaker.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace lmtest {

namespace {

// manager must stay the first member: libjpeg keeps a pointer to it, and JumpOut casts that
// pointer to the whole struct.
struct cJumpError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// error_exit must not return, so the message is stored before the jump leaves the library.
void JumpOut(j_common_ptr library) {
  auto* error = reinterpret_cast<cJumpError*>(library->err);
  library->err->format_message(library, error->message);
  std::longjmp(error->jump, 1);
}

void Quiet(j_common_ptr, int) {}

// Runs the compression into a block the library allocates; returns false when it refused.
bool Compress(const std::vector<uint8_t>& samples, int width, int height,
              const cJpegSettings& settings, unsigned char** block, unsigned long* size) {
  jpeg_compress_struct info{};
  cJumpError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpOut;
  // A nonzero return means a library error jumped here; the half-built object is destroyed, while
  // any block already allocated stays in *block for the caller to free.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, block, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = settings.components;
  // Component counts other than 1, 3 and 4 give JCS_UNKNOWN.
  info.in_color_space = settings.components == 1   ? JCS_GRAYSCALE
                        : settings.components == 3 ? JCS_RGB
                        : settings.components == 4 ? JCS_CMYK
                                                   : JCS_UNKNOWN;
  // jpeg_set_defaults picks the stored colour space from in_color_space, so it must come after it;
  // rgb then stores RGB without YCbCr conversion, and ycck stores four components as YCCK.
  jpeg_set_defaults(&info);
  if (settings.components == 3 && settings.rgb) jpeg_set_colorspace(&info, JCS_RGB);
  if (settings.components == 4 && settings.ycck) jpeg_set_colorspace(&info, JCS_YCCK);
  jpeg_set_quality(&info, settings.quality, TRUE);
  // Sampling factor 1 for every component turns off the default chroma subsampling.
  if (!settings.subsampled)
    for (int c = 0; c < info.num_components; ++c)
      info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  if (settings.progressive) jpeg_simple_progression(&info);
  info.restart_in_rows = settings.restartRows;
  jpeg_start_compress(&info, TRUE);
  // Markers are accepted between jpeg_start_compress and the first scanline, so APP1 payloads go
  // here.
  for (const auto& payload : settings.app1)
    jpeg_write_marker(&info, JPEG_APP0 + 1, payload.data(), static_cast<unsigned>(payload.size()));
  const size_t rowBytes = static_cast<size_t>(width) * settings.components;
  while (info.next_scanline < info.image_height) {
    // samples must hold height rows, top first, of width * components bytes; the const_cast only
    // fits the library's non-const row type.
    auto* row = const_cast<JSAMPLE*>(&samples[info.next_scanline * rowBytes]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& samples, int width, int height,
                                const cJpegSettings& settings) {
  unsigned char* block = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> file;
  // On failure the vector stays empty; the block is freed either way.
  if (Compress(samples, width, height, settings, &block, &size)) file.assign(block, block + size);
  std::free(block);
  return file;
}

// The picture's rgb holds three bytes per pixel, so components is forced to 3.
std::vector<uint8_t> EncodeJpeg(const cRgbImage& picture, const cJpegSettings& settings) {
  cJpegSettings colour = settings;
  colour.components = 3;
  return EncodeJpeg(picture.rgb, picture.width, picture.height, colour);
}

cRgbImage DecodeJpegReference(const std::vector<uint8_t>& file, int denominator,
                              std::string* error) {
  jpeg_decompress_struct info{};
  cJumpError failure{};
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = JumpOut;
  failure.manager.emit_message = Quiet;
  // Set before the jump point and read after it: kept out of registers.
  cRgbImage* volatile picture = new cRgbImage;
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&info);
    delete picture;
    if (error) *error = failure.message;
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  // Files whose default output is CMYK are refused with the error "CMYK" rather than converted.
  if (info.out_color_space == JCS_CMYK) {
    jpeg_destroy_decompress(&info);
    delete picture;
    if (error) *error = "CMYK";
    return {};
  }
  // Other colour spaces are converted to RGB; scale 1/denominator shrinks each side, and the
  // picture takes output_width and output_height as jpeg_start_decompress computes them.
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned>(denominator);
  jpeg_start_decompress(&info);
  *picture = cRgbImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &picture->rgb[size_t{info.output_scanline} * info.output_width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // The picture is moved out before its heap holder is deleted.
  cRgbImage result = std::move(*picture);
  delete picture;
  return result;
}

cRgbImage RedOverGreenRamp(int width, int height) {
  cRgbImage p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Blue runs from 0 at the left to 200 at the right: width 5, x = 2 gives 2 * 200 / 4 = 100;
      // a width of 1 keeps 0 and avoids dividing by zero.
      const auto blue = static_cast<uint8_t>(width > 1 ? x * 200 / (width - 1) : 0);
      // Rows above height / 2 are red, the rest green: height 5 gives two red rows and three
      // green.
      p.Set(x, y, y < height / 2 ? cRgb{230, 20, blue} : cRgb{20, 170, blue});
    }
  return p;
}

}  // namespace lmtest
