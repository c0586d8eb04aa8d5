// What the thumbnail tests share: a small grid of items over files, pictures with a red top
// half over a green bottom half, and a colour check that tolerates the codecs' rounding.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "background/thumbgrid.h"
#include "helpers/exifblock.h"
#include "helpers/jpegmaker.h"
#include "helpers/pngref.h"

namespace thumbtest {

struct cTestItem : cThumbItem {
  cTestItem(uint32_t itemId, std::u16string itemPath) : id(itemId), path(std::move(itemPath)) {}

  uint32_t Id() const override { return id; }
  std::u16string FullPath() const override { return path; }
  uint8_t ThumbState() const override { return state; }
  void TakeThumbnail(lm::cSharedDib dib, int32_t w, int32_t h, int32_t b, uint8_t s) override {
    thumbnail = std::move(dib);
    width = w;
    height = h;
    bits = b;
    state = s;
  }
  void DropThumbnail(uint8_t s) override {
    thumbnail.reset();
    state = s;
  }

  uint32_t id;
  std::u16string path;
  lm::cSharedDib thumbnail;
  int32_t width = 0, height = 0, bits = 0;
  uint8_t state = THUMB_NONE;
};

// Items over paths, a visible range the test sets, and the order in which items changed.
struct cTestGrid : cThumbGrid {
  explicit cTestGrid(const std::vector<std::u16string>& paths) {
    for (size_t i = 0; i < paths.size(); ++i)
      items.emplace_back(static_cast<uint32_t>(i + 1), paths[i]);
    visibleCount = static_cast<int>(items.size());
  }

  int ItemCount() const override { return static_cast<int>(items.size()); }
  cThumbItem* Item(int index) override {
    return index >= 0 && index < ItemCount() ? &items[static_cast<size_t>(index)] : nullptr;
  }
  void VisibleRange(int& first, int& count) const override {
    first = visibleFirst;
    count = visibleCount;
  }
  void ItemChanged(int index) override { changed.push_back(index); }
  void StartPollTimer() override { timer = true; }
  void StopPollTimer() override { timer = false; }

  std::vector<cTestItem> items;
  int visibleFirst = 0;
  int visibleCount = 0;
  std::vector<int> changed;
  bool timer = false;
};

inline std::vector<uint8_t> ExifWithOrientation(int orientation) {
  using B = lmtest::cExifBlockBuilder;
  std::vector<uint8_t> payload{'E', 'x', 'i', 'f', 0, 0};
  const std::vector<uint8_t> block =
      B().Shorts(B::kIfd0, 0x0112, {static_cast<uint16_t>(orientation)}).Build();
  payload.insert(payload.end(), block.begin(), block.end());
  return payload;
}

// Red top half over green, a blue ramp left to right; with an EXIF orientation when given.
inline std::vector<uint8_t> Jpeg(int width, int height, int orientation = 0) {
  lmtest::cJpegSettings settings;
  settings.quality = 95;
  if (orientation) settings.app1 = {ExifWithOrientation(orientation)};
  return lmtest::EncodeJpeg(lmtest::RedOverGreenRamp(width, height), settings);
}

inline bool Near(lmtest::cRgb a, lmtest::cRgb b, int tolerance = 60) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance;
}

// The left edge of the pictures above (no blue there).
inline constexpr lmtest::cRgb kRed{230, 20, 0};
inline constexpr lmtest::cRgb kGreen{20, 170, 0};

}  // namespace thumbtest
