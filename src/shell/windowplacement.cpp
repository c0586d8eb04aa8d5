/*
 * Computes window rectangles from the monitor list the windows report. PrimaryMonitor,
 * VirtualScreen and NearestMonitor pick or combine monitors, and FullScreenArea, MonitorCount and
 * ScreenAreasOf build on them for the full-screen picture and the screen-area provider.
 * WindowPositionRect maps the position commands to a target rectangle. ApplySavedPlacement turns a
 * saved placement into the clamped main window geometry, but yields to a geometry marked as coming
 * from the command line.
 */
#include "shell/windowplacement.h"

#include <algorithm>
#include <limits>

#include "shell/shellcommands.h"

namespace {

// The product is taken in 64 bits, and NearestMonitor counts only a positive result as overlap.
int64_t OverlapArea(const cRect& a, const cRect& b) {
  const cRect common = a.Intersect(b);
  return int64_t{common.Width()} * common.Height();
}

// The squared gap between two rectangles that do not overlap.
int64_t SquaredGap(const cRect& a, const cRect& b) {
  // Each axis gap is the distance between the nearer edges, or 0 when the ranges touch or overlap.
  // For example, a.left 2000 and b.right 1900 give dx 100.
  const int64_t dx = std::max({int64_t{0}, int64_t{a.left} - b.right, int64_t{b.left} - a.right});
  const int64_t dy = std::max({int64_t{0}, int64_t{a.top} - b.bottom, int64_t{b.top} - a.bottom});
  return dx * dx + dy * dy;
}

cScreenArea AreaOf(const cRect& rect) {
  return {rect.left, rect.top, rect.Width(), rect.Height()};
}

cRect RectOf(int32_t x, int32_t y, int32_t width, int32_t height) {
  return {x, y, x + width, y + height};
}

// A difference of two saved 32-bit values, kept within the values a geometry can hold.
int32_t SavedExtent(int32_t low, int32_t high) {
  // The difference is taken in 64 bits, so right 2147483647 with left -100 cannot overflow; the
  // result is then clamped into the int32 range.
  const int64_t extent = int64_t{high} - low;
  return static_cast<int32_t>(std::clamp<int64_t>(extent, std::numeric_limits<int32_t>::min() + 1,
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

const cMonitor* PrimaryMonitor(std::span<const cMonitor> monitors) {
  if (monitors.empty()) return nullptr;
  const auto primary =
      std::find_if(monitors.begin(), monitors.end(), [](const cMonitor& m) { return m.primary; });
  // Falls back to the first monitor when none is marked primary.
  return primary != monitors.end() ? &*primary : &monitors.front();
}

cRect VirtualScreen(std::span<const cMonitor> monitors) {
  if (monitors.empty()) return {};
  // Starts from the first monitor rather than an empty rectangle, so 0, 0 is not pulled in when
  // every monitor lies away from it.
  cRect all = monitors.front().area;
  for (const cMonitor& monitor : monitors) {
    all.left = std::min(all.left, monitor.area.left);
    all.top = std::min(all.top, monitor.area.top);
    all.right = std::max(all.right, monitor.area.right);
    all.bottom = std::max(all.bottom, monitor.area.bottom);
  }
  return all;
}

const cMonitor* NearestMonitor(std::span<const cMonitor> monitors, const cRect& window) {
  const cMonitor* best = nullptr;
  int64_t bestOverlap = 0;
  for (const cMonitor& monitor : monitors) {
    const int64_t overlap = OverlapArea(monitor.area, window);
    // The test is strictly greater, so on a tie the earlier monitor wins and a zero overlap never
    // selects one.
    if (overlap > bestOverlap) {
      best = &monitor;
      bestOverlap = overlap;
    }
  }
  if (best != nullptr) return best;
  int64_t bestGap = 0;
  for (const cMonitor& monitor : monitors) {
    const int64_t gap = SquaredGap(monitor.area, window);
    // best is still nullptr on the first pass, so the first monitor is always taken and any
    // non-empty list yields a monitor; later monitors replace it only when strictly closer.
    if (best == nullptr || gap < bestGap) {
      best = &monitor;
      bestGap = gap;
    }
  }
  return best;
}

cRect FullScreenArea(std::span<const cMonitor> monitors, const cRect& mainWindow,
                     int32_t monitorMode) {
  if (monitors.empty()) return {};
  // With two or more monitors monitorMode is ignored. NearestMonitor cannot give nullptr here
  // because the list is not empty.
  if (monitors.size() >= 2 || monitorMode == 1) return NearestMonitor(monitors, mainWindow)->area;
  const cRect screen = PrimaryMonitor(monitors)->area;
  const int32_t halfWidth = screen.Width() / 2;
  // Example with a primary of 1920 x 1080 at 0, 0: halfWidth is 960 and height is 1080 * 7 / 8 =
  // 945. Mode 2 then gives 0,0 to 960,945, mode 3 gives 960,0 to 1920,945, and any other mode
  // gives the whole screen.
  const int32_t height = static_cast<int32_t>(int64_t{screen.Height()} * 7 / 8);
  switch (monitorMode) {
    case 2:
      return {screen.left, screen.top, screen.left + halfWidth, screen.top + height};
    case 3:
      return {screen.left + halfWidth, screen.top, screen.right, screen.top + height};
    default:
      return screen;
  }
}

int MonitorCount(size_t realCount, int32_t monitorMode) {
  // A real count of 0 takes the same path as 1.
  if (realCount > 1) return static_cast<int>(realCount);
  return monitorMode == 2 || monitorMode == 3 ? 2 : 1;
}

cScreenAreas ScreenAreasOf(std::span<const cMonitor> monitors) {
  const cMonitor* primary = PrimaryMonitor(monitors);
  // An empty list gives two all-zero areas.
  if (primary == nullptr) return {};
  const cScreenArea work = AreaOf(primary->workArea);
  return {work, monitors.size() > 1 ? AreaOf(VirtualScreen(monitors)) : work};
}

std::optional<cRect> WindowPositionRect(int command, const cRect& workArea, const cRect& window) {
  const int32_t left = workArea.left;
  const int32_t top = workArea.top;
  // Example with a work area 1920 x 1040 at 0, 0: half is 960, third 640 and halfHeight 520. The
  // right third then spans 1280 to 1920, and the bottom-right quarter spans 960,520 to 1920,1040.
  // Halves and thirds keep the window's own top and height, while quarters take their top and
  // height from the work area.
  const int32_t half = workArea.Width() / 2;
  const int32_t third = workArea.Width() / 3;
  const int32_t halfHeight = workArea.Height() / 2;
  cRect target;
  switch (command) {
    case CMD_WINDOW_HALF_LEFT:
      target = RectOf(left, window.top, half, window.Height());
      break;
    case CMD_WINDOW_HALF_RIGHT:
      target = RectOf(left + half, window.top, half, window.Height());
      break;
    case CMD_WINDOW_THIRD_LEFT:
      target = RectOf(left, window.top, third, window.Height());
      break;
    case CMD_WINDOW_THIRD_MIDDLE:
      target = RectOf(left + third, window.top, third, window.Height());
      break;
    case CMD_WINDOW_THIRD_RIGHT:
      target = RectOf(left + 2 * third, window.top, third, window.Height());
      break;
    case CMD_WINDOW_QUARTER_TOP_LEFT:
      target = RectOf(left, top, half, halfHeight);
      break;
    case CMD_WINDOW_QUARTER_TOP_RIGHT:
      target = RectOf(left + half, top, half, halfHeight);
      break;
    case CMD_WINDOW_QUARTER_BOTTOM_LEFT:
      target = RectOf(left, top + halfHeight, half, halfHeight);
      break;
    case CMD_WINDOW_QUARTER_BOTTOM_RIGHT:
      target = RectOf(left + half, top + halfHeight, half, halfHeight);
      break;
    default:
      return std::nullopt;
  }
  // A work area narrower than 3 pixels gives a third of 0, and a window of height 0 gives a zero
  // height; both yield nothing.
  if (target.Width() <= 0 || target.Height() <= 0) return std::nullopt;
  return target;
}

void ApplySavedPlacement(cOptions& options, const cWindowState& state,
                         const cScreenArea& boundingArea) {
  const cWindowPlacement& placement = state.mainWindowPlacement;
  cWindowGeometry& geometry = options.mainWindowGeometry;
  // A geometry carrying GEOMETRY_FROM_COMMAND_LINE wins over the saved placement.
  if (!placement.valid || (geometry.flags & GEOMETRY_FROM_COMMAND_LINE) != 0) return;
  // Right and bottom become width and height. Flags start at 0, so any earlier maximized mark is
  // dropped, and the clamp then adds GEOMETRY_SET.
  geometry = {placement.left, placement.top, SavedExtent(placement.left, placement.right),
              SavedExtent(placement.top, placement.bottom), 0};
  ClampWindowGeometry(geometry, boundingArea);
  // The maximized mark is added after the clamp, which only ORs in GEOMETRY_SET.
  if (placement.showCmd == kShowStateMaximized) geometry.flags |= GEOMETRY_MAXIMIZED;
}
