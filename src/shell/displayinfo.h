// What the program knows about the machine it shows pictures on: the screens and the memory,
// measured at start and again whenever a picture window is shown, and the memory figures the
// budgets are computed from.
#pragma once

#include <cstdint>
#include <span>

#include "image/framework/rect.h"
#include "shell/windowplacement.h"

// The memory of the machine and of the process's address space, in bytes.
struct cMemoryStatus {
  uint64_t totalPhysical = 0;
  uint64_t availablePhysical = 0;
  uint64_t totalVirtual = 0;
  uint64_t availableVirtual = 0;
  bool operator==(const cMemoryStatus&) const = default;
};

struct cDisplayInfo {
  int32_t screenWidth = 0;  // the primary screen
  int32_t screenHeight = 0;
  int32_t colorDepth = 0;  // bits per pixel
  int32_t monitorCount = 0;
  cRect virtualScreen;
  cMemoryStatus memory;
  bool operator==(const cDisplayInfo&) const = default;
};

// Measures the memory now.
cMemoryStatus MeasureMemoryStatus();
// The display information for the monitors as the windows report them.
cDisplayInfo MakeDisplayInfo(std::span<const cMonitor> monitors, int32_t colorDepth,
                             const cMemoryStatus& memory);

// The memory a picture may take now: half of memoryLimitMb megabytes when that is set, else the
// least of the physical and the address-space memory, in all and free. At most 0xFFFFFFFF.
uint32_t AvailableMemoryBytes(const cMemoryStatus& memory, int32_t memoryLimitMb);
// All the memory there is: memoryLimitMb megabytes when that is set, else the smaller of the
// physical memory and the address space. At most 0xFFFFFFFF.
uint32_t TotalMemoryBytes(const cMemoryStatus& memory, int32_t memoryLimitMb);
