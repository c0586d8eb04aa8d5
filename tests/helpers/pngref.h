// Pictures as plain RGB for comparisons: reference PNG files, stored bitmaps, and a report of
// where two pictures differ.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lm {
class cDib;
}

namespace lmtest {

struct cRgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const cRgb&) const = default;
};

// Top row first, three bytes per pixel: red, green, blue.
struct cRgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  cRgbImage() = default;
  cRgbImage(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {}
  cRgb At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  void Set(int x, int y, cRgb c) {
    uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Reads a PNG file as 8-bit RGB. Pictures with transparency are composed onto black. An empty
// picture and a message in *error when the file cannot be read.
cRgbImage ReadPngRgb(const std::filesystem::path& path, std::string* error = nullptr);

// A 24-bit bitmap in display order (top row first). Empty for other depths.
cRgbImage RgbOfDib(const lm::cDib& dib);

// Compares two pictures; an empty text when they have the same size and no channel differs by
// more than tolerance, else where and how they differ first.
std::string CompareRgb(const cRgbImage& actual, const cRgbImage& expected, int tolerance = 0);

}  // namespace lmtest
