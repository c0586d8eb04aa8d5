#include "platform/core/memoryinfo.h"

#include <sys/resource.h>
#include <unistd.h>

namespace lm {

namespace {

// The user half of a 64-bit address space with 48-bit virtual addresses.
constexpr uint64_t kUserAddressSpace = uint64_t{1} << 47;

}  // namespace

uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

uint64_t AddressSpaceBytes() {
  const uint64_t space = sizeof(void*) >= 8 ? kUserAddressSpace : uint64_t{3} << 30;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return space;
  return static_cast<uint64_t>(limit.rlim_cur) < space ? static_cast<uint64_t>(limit.rlim_cur)
                                                      : space;
}

}  // namespace lm
