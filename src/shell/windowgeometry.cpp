/*
 * Turns the "aw" text into a main window geometry and keeps geometries on screen.
 * ApplyWindowGeometry splits the value at commas, ParseGeometryField converts each field against
 * the current work area, and ClampWindowGeometry then fits the result into the bounding area. The
 * screen areas come from one process-wide provider, which SetScreenAreaProvider sets and
 * CurrentScreenAreas reads.
 */
#include "shell/windowgeometry.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shell/optiontextchars.h"

namespace {

using namespace optiontext;

// A function-local static, so the provider exists on first use and every caller in the process
// shares it.
std::function<cScreenAreas()>& ScreenAreaProvider() {
  static std::function<cScreenAreas()> provider;
  return provider;
}

// One field of the "aw" value as pixels: digits, "P" and per mille of the work area, or "W".
bool ParseGeometryField(std::u16string_view text, size_t index, const cScreenArea& work,
                        int32_t& out) {
  // At most seven characters keeps a plain number within int32, since "9999999" is the largest.
  if (text.empty() || text.size() > 7) return false;
  if (text.size() == 1 && UpperAscii(text[0]) == u'W') {
    out = GEOMETRY_UNSET;
    return true;
  }
  const bool perMille = UpperAscii(text[0]) == u'P';
  const std::u16string_view digits = perMille ? text.substr(1) : text;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
  const int64_t n = LeadingNumber(digits);
  if (!perMille) {
    out = static_cast<int32_t>(n);
    return true;
  }
  // Per mille above 1000 is capped, so "P1500" acts like "P1000". The index picks the reference: 0
  // (x) and 1 (y) are offsets from the work area's left and top, while 2 (width) and 3 (height)
  // are plain shares. Example with work left 0 and width 1920: "P500" at index 0 gives 0 + 1920 *
  // 500 / 1000 = 960. The products are taken in 64 bits.
  const int64_t m = std::min<int64_t>(n, 1000);
  switch (index) {
    case 0:
      out = static_cast<int32_t>(work.left + int64_t{work.width} * m / 1000);
      break;
    case 1:
      out = static_cast<int32_t>(work.top + int64_t{work.height} * m / 1000);
      break;
    case 2:
      out = static_cast<int32_t>(int64_t{work.width} * m / 1000);
      break;
    default:
      out = static_cast<int32_t>(int64_t{work.height} * m / 1000);
      break;
  }
  return true;
}

}  // namespace

void SetScreenAreaProvider(std::function<cScreenAreas()> provider) {
  ScreenAreaProvider() = std::move(provider);
}

cScreenAreas CurrentScreenAreas() {
  // Without a provider, a fixed 1920 x 1080 rectangle at 0, 0 serves as both the work and the
  // bounding area.
  if (ScreenAreaProvider()) return ScreenAreaProvider()();
  const cScreenArea standIn{0, 0, 1920, 1080};
  return {standIn, standIn};
}

void ClampWindowGeometry(cWindowGeometry& geometry, const cScreenArea& area) {
  const auto clampSize = [](int32_t& size, int32_t areaSize) {
    if (size == GEOMETRY_UNSET) return;
    // With an area 1920 wide, a width of 30 becomes 64 and a width of 3000 becomes 1920.
    size = size < 64 ? 64 : std::min(size, areaSize);
  };
  const auto clampPosition = [](int32_t& position, int32_t size, int32_t low, int32_t extent) {
    if (position == GEOMETRY_UNSET) return;
    // The sum is taken in 64 bits so low plus extent cannot overflow near the int32 limits.
    const int64_t high = int64_t{low} + extent;
    // With area left 0 and width 1920: x = -50 becomes 0. x = 1900 with width 100 would end at
    // 2000, so it moves to 1920 - 100 = 1820. x = 1900 with width unset becomes 1920 - 64 = 1856,
    // leaving 64 pixels inside.
    if (position < low) {
      position = low;
    } else if (size == GEOMETRY_UNSET || int64_t{position} + size <= high) {
      position = static_cast<int32_t>(std::min<int64_t>(position, high - 64));
    } else {
      position = static_cast<int32_t>(high - size);
    }
  };
  // Sizes are clamped before positions because clampPosition uses the clamped size, which keeps
  // high - size at or above low.
  clampSize(geometry.width, area.width);
  clampSize(geometry.height, area.height);
  clampPosition(geometry.x, geometry.width, area.left, area.width);
  clampPosition(geometry.y, geometry.height, area.top, area.height);
  // The mark is added even when every field was unset.
  geometry.flags |= GEOMETRY_SET;
}

void ApplyWindowGeometry(cOptions& record, std::u16string_view value) {
  const cScreenAreas areas = CurrentScreenAreas();
  std::array<int32_t, 4> values{};
  size_t index = 0;
  size_t start = 0;
  while (true) {
    // An empty value gives one empty field, which fails to parse, so nothing changes.
    const size_t comma = value.find(u',', start);
    const size_t end = comma == std::u16string_view::npos ? value.size() : comma;
    if (index == values.size()) return;  // more than four fields
    // A bad field returns before anything is written, so the record keeps its old geometry.
    if (!ParseGeometryField(value.substr(start, end - start), index, areas.workArea, values[index]))
      return;
    ++index;
    if (comma == std::u16string_view::npos) break;
    start = comma + 1;
  }
  // Fewer than four fields also leave the record as it was.
  if (index != values.size()) return;
  cWindowGeometry& geometry = record.mainWindowGeometry;
  geometry.x = values[0];
  geometry.y = values[1];
  geometry.width = values[2];
  geometry.height = values[3];
  // Per-mille values were measured against the work area, but clamping uses the bounding area,
  // which spans all monitors when there are several.
  ClampWindowGeometry(geometry, areas.boundingArea);
  geometry.flags |= GEOMETRY_FROM_COMMAND_LINE;
}
