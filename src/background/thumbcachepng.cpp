/*
 * Reads and writes shared-cache PNGs through libpng. A library error jumps from OnError back to
 * the setjmp in ReadWithLibrary or WriteWithLibrary, which destroy the library structs and return
 * false. The public wrappers check their arguments and keep every object with a destructor outside
 * the jumping function. Reading brings any PNG to 8-bit RGB on white, then swaps it into the
 * bitmap's blue, green, red order.
 */
#include "background/thumbcachepng.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

namespace {

constexpr png_uint_32 kLargestSide = 4096;

// Everything a reading keeps, made before the library may jump back, so that no object's
// destructor is skipped.
struct cPngReading {
  const cThumbPngKey* key = nullptr;
  std::vector<cPngText>* texts = nullptr;
  lm::cSharedDib dib;
  std::vector<uint8_t> rgb;
  std::vector<png_bytep> rows;
};

// Never returns: libpng requires its error handler not to return, and the jump lands at the setjmp
// of the current read or write.
void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void CollectTexts(png_structp png, png_infop info, std::vector<cPngText>& texts) {
  png_textp text = nullptr;
  int count = 0;
  png_get_text(png, info, &text, &count);
  // The list is refilled, not extended. It is filled once after the header and again after the
  // end, and the second pass also sees chunks placed after the pixels.
  texts.clear();
  for (int i = 0; i < count; ++i)
    texts.push_back({text[i].key ? text[i].key : "",
                     std::string(text[i].text ? text[i].text : "", text[i].text_length)});
}

bool KeyMatches(const std::vector<cPngText>& texts, const cThumbPngKey& key) {
  const std::string* uri = FindPngText(texts, "Thumb::URI");
  const std::string* mtime = FindPngText(texts, "Thumb::MTime");
  return uri && mtime && *uri == key.uri && *mtime == key.mtime;
}

// The library's part; only plain values live here between setjmp and the end.
bool ReadWithLibrary(std::FILE* stream, cPngReading& r) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, stream);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // The keys usually come before the pixels: a thumbnail of another file is not decoded.
  CollectTexts(png, info, *r.texts);
  const bool keyed = FindPngText(*r.texts, "Thumb::URI") && FindPngText(*r.texts, "Thumb::MTime");
  // If both keys are present and don't match, the pixels are never decoded; if they are still
  // missing, decoding goes on and the check after png_read_end decides. The side limit caps rgb at
  // 4096*4096*3 = 50,331,648 bytes.
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
      (keyed && !KeyMatches(*r.texts, *r.key))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Palettes and low-bit grays expand to 8 bits, 16-bit channels drop to 8 and gray widens to RGB,
  // so that an accepted row is width*3 bytes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS) ||
      (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA)) {
    png_color_16 white{};
    white.red = white.green = white.blue = white.gray = 255;
    // Transparency, whether from a tRNS chunk or an alpha channel, is laid onto white, and the
    // result has no alpha channel.
    png_set_background(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Any format that the steps above did not bring to 3 bytes per pixel is refused, because rgb and
  // rows are sized for exactly that.
  if (png_get_rowbytes(png, info) != size_t{width} * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  r.rgb.resize(size_t{width} * height * 3);
  r.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) r.rows[y] = &r.rgb[size_t{y} * width * 3];
  png_read_image(png, r.rows.data());
  png_read_end(png, info);
  CollectTexts(png, info, *r.texts);
  png_destroy_read_struct(&png, &info, nullptr);
  // This check runs on every text chunk; a file whose keys were missing from the header is judged
  // only here.
  if (!KeyMatches(*r.texts, *r.key)) return false;
  r.dib = std::make_shared<lm::cDib>(static_cast<int32_t>(width), static_cast<int32_t>(height), 24);
  if (!r.dib->header()) return false;
  for (png_uint_32 y = 0; y < height; ++y) {
    uint8_t* out = r.dib->DisplayRow(static_cast<int32_t>(y));
    const uint8_t* in = r.rows[y];
    for (png_uint_32 x = 0; x < width; ++x, in += 3, out += 3) {
      // Each pixel goes from red, green, blue to the bitmap's blue, green, red.
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
  return true;
}

// The library's part of writing; rows and texts are made by the caller.
bool WriteWithLibrary(std::FILE* stream, const lm::cDib& dib, std::vector<png_bytep>& rows,
                      std::vector<png_text>& texts) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, stream);
  // Small files are written often: fast compression is enough.
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, static_cast<png_uint_32>(dib.Width()),
               static_cast<png_uint_32>(dib.Height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The texts are set before png_write_info, so they come before the pixel data, where
  // ReadWithLibrary's early key check finds them.
  png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
  png_write_info(png, info);
  // The bitmap's pixels are blue, green, red.
  png_set_bgr(png);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

const std::string* FindPngText(const std::vector<cPngText>& texts, const std::string& key) {
  for (const cPngText& text : texts)
    if (text.key == key) return &text.value;
  return nullptr;
}

lm::cSharedDib ReadThumbPng(std::FILE* stream, const cThumbPngKey& key,
                            std::vector<cPngText>& texts) {
  cPngReading reading;
  reading.key = &key;
  reading.texts = &texts;
  if (!stream || !ReadWithLibrary(stream, reading)) return nullptr;
  return reading.dib;
}

bool WriteThumbPng(std::FILE* stream, const lm::cDib& dib, const std::vector<cPngText>& texts) {
  if (!stream || !dib.header() || dib.BitCount() != 24 || dib.Width() <= 0 || dib.Height() <= 0)
    return false;
  std::vector<png_bytep> rows(static_cast<size_t>(dib.Height()));
  for (int32_t y = 0; y < dib.Height(); ++y) rows[static_cast<size_t>(y)] = dib.DisplayRow(y);
  std::vector<png_text> chunks(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    // libpng takes non-const pointers; the chunks point into the strings of texts, which live
    // until WriteWithLibrary returns.
    chunks[i].key = const_cast<char*>(texts[i].key.c_str());
    chunks[i].text = const_cast<char*>(texts[i].value.c_str());
    chunks[i].text_length = texts[i].value.size();
  }
  return WriteWithLibrary(stream, dib, rows, chunks);
}
