/*
 * Gathers the screen and memory facts the shell works with. MakeDisplayInfo combines the monitor
 * list with the colour depth and a cMemoryStatus sampled by MeasureMemoryStatus, and the two
 * budget functions turn that status into 32-bit byte counts, clamped rather than wrapped.
 */
#include "shell/displayinfo.h"

#include <algorithm>

#include "platform/core/memoryinfo.h"

namespace {

constexpr uint64_t kLargest32 = 0xFFFFFFFF;

uint32_t Saturated32(uint64_t bytes) {
  return static_cast<uint32_t>(std::min(bytes, kLargest32));
}

}  // namespace

cMemoryStatus MeasureMemoryStatus() {
  return {lm::PhysicalMemoryBytes(), lm::AvailablePhysicalMemoryBytes(), lm::AddressSpaceBytes(),
          lm::AvailableAddressSpaceBytes()};
}

cDisplayInfo MakeDisplayInfo(std::span<const cMonitor> monitors, int32_t colorDepth,
                             const cMemoryStatus& memory) {
  cDisplayInfo info;
  if (const cMonitor* primary = PrimaryMonitor(monitors)) {
    info.screenWidth = primary->area.Width();
    info.screenHeight = primary->area.Height();
  }
  info.colorDepth = colorDepth;
  info.monitorCount = static_cast<int32_t>(monitors.size());
  info.virtualScreen = VirtualScreen(monitors);
  info.memory = memory;
  return info;
}

uint32_t AvailableMemoryBytes(const cMemoryStatus& memory, int32_t memoryLimitMb) {
  // 524288 is half of 1048576, so a limit of 100 gives 52,428,800 bytes. The product is formed in
  // 64 bits before the clamp, and a zero or negative limit falls through to the measured figures.
  if (memoryLimitMb > 0) return Saturated32(uint64_t(memoryLimitMb) * 524288);
  return Saturated32(std::min({memory.totalPhysical, memory.totalVirtual, memory.availablePhysical,
                               memory.availableVirtual}));
}

uint32_t TotalMemoryBytes(const cMemoryStatus& memory, int32_t memoryLimitMb) {
  return lm::UsableMemoryBytes(memory.totalPhysical, memory.totalVirtual, memoryLimitMb);
}
