/*
 * Asks Linux how much memory and address space this process has, using sysconf, sysinfo, getrlimit
 * and the /proc files meminfo and self/statm. A failed query yields 0, except for the
 * address-space limit, which then falls back to the architecture's default. UsableMemoryBytes
 * combines the totals with the user's limit into one 32-bit figure.
 */
#include "platform/core/memoryinfo.h"

#include <algorithm>

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>

#include "support/filehandle.h"

namespace lm {

namespace {

// The user half of a 64-bit address space with 48-bit virtual addresses.
constexpr uint64_t kUserAddressSpace = uint64_t{1} << 47;

uint64_t PageSize() {
  const long pageSize = sysconf(_SC_PAGESIZE);
  // A failed query gives 0, which makes every page-based size 0 as well.
  return pageSize > 0 ? static_cast<uint64_t>(pageSize) : 0;
}

// The "MemAvailable:" figure of /proc/meminfo in bytes; false when the kernel gives none.
bool ReadMemAvailable(uint64_t& bytes) {
  cUniqueFile file(std::fopen("/proc/meminfo", "re"));
  if (!file) return false;
  char line[256];
  while (std::fgets(line, sizeof line, file.Get()) != nullptr) {
    uintmax_t kilobytes = 0;
    // The literal prefix in the format lets only the MemAvailable line match; the kernel reports
    // it in kB.
    if (std::sscanf(line, "MemAvailable: %" SCNuMAX " kB", &kilobytes) == 1) {
      bytes = static_cast<uint64_t>(kilobytes) * 1024;
      return true;
    }
  }
  return false;
}

// The address space this process has mapped, from the first figure of /proc/self/statm (pages).
uint64_t UsedAddressSpaceBytes() {
  cUniqueFile file(std::fopen("/proc/self/statm", "re"));
  uintmax_t pages = 0;
  if (!file || std::fscanf(file.Get(), "%" SCNuMAX, &pages) != 1) return 0;
  return static_cast<uint64_t>(pages) * PageSize();
}

}  // namespace

uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  if (pages <= 0) return 0;
  return static_cast<uint64_t>(pages) * PageSize();
}

uint64_t AvailablePhysicalMemoryBytes() {
  uint64_t bytes = 0;
  if (ReadMemAvailable(bytes)) return bytes;
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  const uint64_t unit = info.mem_unit > 0 ? info.mem_unit : 1;
  // mem_unit scales the counts, and a zero unit is taken as 1.
  return (static_cast<uint64_t>(info.freeram) + info.bufferram) * unit;
}

uint64_t AddressSpaceBytes() {
  // 2^47 bytes on 64-bit builds and 3 GiB otherwise; a smaller RLIMIT_AS replaces it.
  const uint64_t space = sizeof(void*) >= 8 ? kUserAddressSpace : uint64_t{3} << 30;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return space;
  return static_cast<uint64_t>(limit.rlim_cur) < space ? static_cast<uint64_t>(limit.rlim_cur)
                                                       : space;
}

uint64_t AvailableAddressSpaceBytes() {
  const uint64_t space = AddressSpaceBytes();
  const uint64_t used = UsedAddressSpaceBytes();
  // Clamped to 0 when the process already maps more than the limit.
  return used < space ? space - used : 0;
}

uint32_t UsableMemoryBytes(uint64_t physical, uint64_t addressSpace, int32_t memoryLimitMb) {
  const uint64_t bytes = memoryLimitMb > 0 ? uint64_t(memoryLimitMb) * 1048576
                                           : std::min(physical, addressSpace);
  // Example: with limit 0, 16 GiB physical memory and a 2^47 address space, the 16 GiB saturates
  // to 0xFFFFFFFF; a limit of 512 gives 536870912.
  return static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xFFFFFFFF));
}

}  // namespace lm
