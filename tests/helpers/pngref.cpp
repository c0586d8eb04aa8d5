/*
 * Turns pictures into plain RGB buffers, top row first, so tests can compare them. A PNG file is
 * read through libpng's simplified API, and a 24-bit bitmap is read row by row in display order
 * with each stored blue-green-red triple turned around. CompareRgb checks the size first, then
 * names only the first differing pixel and adds a count of all of them.
 */
#include "pngref.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "image/framework/dib.h"

namespace lmtest {

cRgbImage ReadPngRgb(const std::filesystem::path& path, std::string* error) {
  png_image image;
  // libpng's simplified API needs the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Frees what begin_read allocated and puts the failing stage in front of libpng's own message.
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + image.message;
    png_image_free(&image);
    return cRgbImage{};
  };
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return fail("open");
  // Set after begin_read, which filled format with the file's own layout; finish_read then
  // converts to 8-bit RGB.
  image.format = PNG_FORMAT_RGB;
  // Without a background colour libpng composes transparent pixels onto the buffer's content:
  // the zeroed buffer makes that black.
  cRgbImage result(static_cast<int>(image.width), static_cast<int>(image.height));
  // A row stride of 0 lets libpng use width times 3, which is exactly cRgbImage's row size.
  if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) return fail("read");
  return result;
}

cRgbImage RgbOfDib(const lm::cDib& dib) {
  if (!dib.header() || dib.BitCount() != 24 || dib.Height() <= 0) return {};
  cRgbImage result(dib.Width(), dib.Height());
  for (int y = 0; y < result.height; ++y) {
    const uint8_t* row = dib.DisplayRow(y);
    for (int x = 0; x < result.width; ++x)
      result.Set(x, y, {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
  }
  return result;
}

std::string CompareRgb(const cRgbImage& actual, const cRgbImage& expected, int tolerance) {
  std::ostringstream out;
  if (actual.width != expected.width || actual.height != expected.height) {
    out << "size " << actual.width << "x" << actual.height << ", expected " << expected.width << "x"
        << expected.height;
    return out.str();
  }
  int differing = 0;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const cRgb a = actual.At(x, y), e = expected.At(x, y);
      if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
          std::abs(a.b - e.b) <= tolerance)
        continue;
      if (differing++ == 0)
        out << "pixel (" << x << "," << y << ") is " << int{a.r} << "," << int{a.g} << ","
            << int{a.b} << ", expected " << int{e.r} << "," << int{e.g} << "," << int{e.b};
    }
  }
  if (differing > 0) out << " (" << differing << " pixels differ)";
  return out.str();
}

}  // namespace lmtest
