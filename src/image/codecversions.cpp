/*
 * Gathers each codec library's name and version text into a list for display. libjpeg's text is
 * built from compile-time macros, and the other libraries' texts come from their own query calls;
 * Ascii turns every text into UTF-16.
 */
#include "image/codecversions.h"

#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <string_view>

// jpeglib.h needs the size types declared before it.
#include <jpeglib.h>

#include "support/utf.h"

namespace {

std::u16string Ascii(std::string_view text) {
  return lm::FromUtf8(text);
}

cCodecVersion Jpeg() {
#ifdef LIBJPEG_TURBO_VERSION_NUMBER
  constexpr int kNumber = LIBJPEG_TURBO_VERSION_NUMBER;
  char text[64];
  // The turbo number packs major, minor and patch as decimal thousands (2001005 gives 2.1.5);
  // JPEG_LIB_VERSION is ten times the API version.
  std::snprintf(text, sizeof text, "%d.%d.%d (libjpeg-API %d.%d)", kNumber / 1000000,
                kNumber / 1000 % 1000, kNumber % 1000, JPEG_LIB_VERSION / 10,
                JPEG_LIB_VERSION % 10);
  return {u"libjpeg-turbo", Ascii(text)};
#else
  char text[16];
  std::snprintf(text, sizeof text, "%d.%d", JPEG_LIB_VERSION / 10, JPEG_LIB_VERSION % 10);
  return {u"libjpeg", Ascii(text)};
#endif
}

// libtiff says "LIBTIFF, Version 4.5.0" and its copyright lines; the number is what counts.
std::u16string TiffVersion() {
  std::string_view text = TIFFGetVersion();
  // Only the first line is kept. When there is no newline, find returns npos and substr keeps the
  // whole text.
  text = text.substr(0, text.find('\n'));
  constexpr std::string_view kWord = "Version ";
  if (const size_t at = text.find(kWord); at != std::string_view::npos)
    text = text.substr(at + kWord.size());
  return Ascii(text);
}

}  // namespace

std::vector<cCodecVersion> CodecLibraryVersions() {
  return {
      Jpeg(),
      {u"libpng", Ascii(png_get_libpng_ver(nullptr))},
      {u"zlib", Ascii(zlibVersion())},
      {u"libtiff", TiffVersion()},
  };
}
