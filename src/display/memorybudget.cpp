/*
 * Turns a usable memory M into a pixel limit and a cache unit, either measured now, given
 * directly, or limited by the settings.
 */
#include "display/memorybudget.h"

#include <algorithm>

#include "platform/core/memoryinfo.h"

namespace {

constexpr uint32_t kSmallMemory = 0x3FFFFFF;     // up to here the smallest pixel limit
constexpr uint32_t kLargeMemory = 0x50000007;    // above this the largest pixel limit
constexpr uint32_t kSmallPixelLimit = 0x800000;  // 8 megapixels
constexpr uint32_t kLargePixelLimit = 0xA000000;  // 160 megapixels
constexpr uint32_t kSmallestCacheUnit = 0x600000;  // 6 MiB
constexpr uint32_t kLargestCacheUnit = 0x4000000;  // 64 MiB

}  // namespace

cMemoryBudget::cMemoryBudget(int32_t memoryLimitMb) {
  Compute(UsableMemory(memoryLimitMb));
}

cMemoryBudget cMemoryBudget::ForMemory(uint32_t memoryBytes) {
  // The default construction measures memory first; Compute then overwrites all three figures.
  cMemoryBudget budget;
  budget.Compute(memoryBytes);
  return budget;
}

uint32_t cMemoryBudget::UsableMemory(int32_t memoryLimitMb) {
  // The limit alone needs no measuring.
  if (memoryLimitMb > 0) return lm::UsableMemoryBytes(0, 0, memoryLimitMb);
  return lm::UsableMemoryBytes(lm::PhysicalMemoryBytes(), lm::AddressSpaceBytes(), 0);
}

void cMemoryBudget::Refresh(int32_t memoryLimitMb) {
  const uint32_t memory = UsableMemory(memoryLimitMb);
  // An unchanged M keeps the earlier figures without computing them again.
  if (memory != memoryBytes_) Compute(memory);
}

void cMemoryBudget::Compute(uint32_t memoryBytes) {
  memoryBytes_ = memoryBytes;
  // Between the two bounds the pixel limit is an eighth of M.
  if (memoryBytes <= kSmallMemory)
    maxPixels_ = kSmallPixelLimit;
  else if (memoryBytes > kLargeMemory)
    maxPixels_ = kLargePixelLimit;
  else
    maxPixels_ = memoryBytes / 8;
  // For example, M of 240 MiB gives 20 MiB, within the bounds; the cache limit is then 60 MiB.
  cacheUnitBytes_ = std::clamp(memoryBytes / 12, kSmallestCacheUnit, kLargestCacheUnit);
}
