/*
 * Computes the manual zoom steps in 1/1200 units. Each step table spans one doubling from 100 %
 * and is reused at every higher doubling; below 100 % the steps are the reciprocals, formed as
 * `kUnitsSquared` divided by a step above. `StepZoom` first moves z by at least a sixteenth so
 * that a step lying just past z is skipped. It then clamps the target to the zoom limits and ends
 * the step at the nearest qualifying stop on the way.
 */
#include "display/zoomsteps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace {

// Each table starts at 1200 and ends at 2400. The lookups below halve their input into this span.
constexpr std::array<int32_t, 3> kCoarse = {1200, 1696, 2400};
constexpr std::array<int32_t, 4> kMedium = {1200, 1512, 1904, 2400};
constexpr std::array<int32_t, 5> kFine = {1200, 1426, 1696, 2017, 2400};

constexpr int64_t kStepCeiling = 16777216;
constexpr int64_t kUnitsSquared = int64_t{kZoomUnitsPerOne} * kZoomUnitsPerOne;  // 1440000

// The step at or below y (y >= 1200).
int64_t StepAtOrBelow(int64_t y, std::span<const int32_t> table) {
  int64_t factor = 1;
  // Halves y until it lies within one table span, remembering the factor. For y = 5000: 2500, then
  // 1250, with factor 4. The medium table gives 1200, so the result is 4800.
  while (y > 2400) {
    y /= 2;
    factor *= 2;
  }
  int64_t step = table.front();
  for (const int32_t entry : table)
    if (entry <= y) step = entry;
  return std::min(step * factor, kStepCeiling);
}

// The step above y (y >= 1200).
int64_t StepAbove(int64_t y, std::span<const int32_t> table) {
  int64_t factor = 1;
  // This uses >= so that 2400 itself is halved: y = 2400 becomes 1200 with factor 2, and the
  // coarse table gives 1696 × 2 = 3392, a step strictly above.
  while (y >= 2400) {
    y /= 2;
    factor *= 2;
  }
  int64_t step = table.back();
  // Scanning from the top leaves the smallest entry above y. When none is above y, the last entry
  // remains.
  for (auto it = table.rbegin(); it != table.rend(); ++it)
    if (*it > y) step = *it;
  return std::min(step * factor, kStepCeiling);
}

int64_t Distance(int64_t a, int64_t b) {
  return a > b ? a - b : b - a;
}

// Whether stop i counts for a step from z to n.
bool Counts(std::span<const cZoomStop> stops, size_t i, int64_t z, int64_t n) {
  const int64_t c = stops[i].zoom;
  const bool between = n > z ? (c > z && c <= n) : (c < z && c >= n);
  // A stop counts only when it lies past z, up to and including n, and more than z / 16 away from
  // z.
  if (!between || Distance(c, z) <= z / 16) return false;
  if (!stops[i].windowSize) return true;
  // A window-size stop is dropped when it lies within n / 16 of 100 % or of any other stop.
  if (Distance(c, kZoomUnitsPerOne) <= n / 16) return false;
  for (size_t k = 0; k < stops.size(); ++k)
    if (k != i && Distance(c, stops[k].zoom) <= n / 16) return false;
  return true;
}

}  // namespace

std::span<const int32_t> ZoomStepTable(int32_t stepSet) {
  if (stepSet <= 1) return kCoarse;
  if (stepSet == 2) return kMedium;
  return kFine;
}

int64_t NextZoomStepAbove(int64_t x, int32_t stepSet) {
  const std::span<const int32_t> table = ZoomStepTable(stepSet);
  if (x >= kZoomUnitsPerOne) return StepAbove(x, table);
  // Returning early also keeps x = 0 out of the division below.
  if (x <= 1) return 3;
  // Below 100 % the steps are the reciprocals of those above.
  const int64_t step = kUnitsSquared / StepAtOrBelow(kUnitsSquared / x, table);
  return step < 4 ? 3 : step;
}

int64_t NextZoomStepBelow(int64_t x, int32_t stepSet) {
  const std::span<const int32_t> table = ZoomStepTable(stepSet);
  if (x > kZoomUnitsPerOne) return StepAtOrBelow(x, table);
  // Keeps the reciprocal path below from dividing `kUnitsSquared` by very small values.
  if (x <= 3) return 3;
  return kUnitsSquared / NextZoomStepAbove(kUnitsSquared / x, stepSet);
}

cZoomStepResult StepZoom(int64_t z, bool in, int32_t stepSet, std::span<const cZoomStop> stops) {
  // The offset is at least 1, so small zooms still move.
  const int64_t e = std::max<int64_t>(1, z / 16);
  const int64_t n = in ? std::min<int64_t>(NextZoomStepAbove(z + e, stepSet), kZoomInLimit)
                       : std::max<int64_t>(NextZoomStepBelow(z - e, stepSet), kZoomOutLimit);
  cZoomStepResult result;
  // The step did not move past z, which is the case at `kZoomInLimit` or `kZoomOutLimit`.
  if (in ? n <= z : n >= z) {
    // At the limit: only the automatic size of the settings lies further.
    if (!stops.empty() && (in ? stops[0].zoom > z : stops[0].zoom < z)) {
      result.changes = true;
      result.stop = 0;
    }
    return result;
  }
  result.changes = true;
  result.zoom = n;
  for (size_t i = 0; i < stops.size(); ++i) {
    if (!Counts(stops, i, z, n)) continue;
    // Among the counting stops, the one nearest z wins; on a tie the earlier index is kept.
    if (result.stop < 0 || Distance(stops[i].zoom, z) < Distance(stops[result.stop].zoom, z)) {
      result.stop = static_cast<int>(i);
    }
  }
  return result;
}
