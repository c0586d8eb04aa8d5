// The memory the display may use: how large a stored picture may be, and how large a picture may
// be to stay in memory as the previous one or to start reading the next one ahead. Derived from
// the usable memory M, the smaller of the physical memory and the address space, or from the
// memory limit of the settings.
#pragma once

#include <cstdint>

class cMemoryBudget {
 public:
  // Measures the memory now.
  explicit cMemoryBudget(int32_t memoryLimitMb = 0);

  // The figures for a usable memory of M bytes.
  static cMemoryBudget ForMemory(uint32_t memoryBytes);
  // M: memoryLimitMb megabytes when that is positive (0xFFFFFFFF from 4096 on), else the
  // smaller of physical memory and address space, saturated to 32 bits.
  static uint32_t UsableMemory(int32_t memoryLimitMb);

  // Measures M again; the figures are computed anew only when it changed.
  void Refresh(int32_t memoryLimitMb);

  uint32_t memoryBytes() const { return memoryBytes_; }
  // The largest pixel count of a stored picture.
  uint32_t maxPixels() const { return maxPixels_; }
  uint32_t cacheUnitBytes() const { return cacheUnitBytes_; }
  // The largest memory a picture may hold and still be kept or start a read-ahead.
  uint64_t CacheLimitBytes() const { return uint64_t{3} * cacheUnitBytes_; }

 private:
  void Compute(uint32_t memoryBytes);

  uint32_t memoryBytes_ = 0;
  uint32_t maxPixels_ = 0;
  uint32_t cacheUnitBytes_ = 0;
};
