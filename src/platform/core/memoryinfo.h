// How much memory the machine has for this process: the physical memory and the address space
// a process may use.
#pragma once

#include <cstdint>

namespace lm {

// Total physical memory in bytes; 0 when the system does not say.
uint64_t PhysicalMemoryBytes();
// The address space a process may use: the limit set for it, or the user part of the address
// space when no limit is set.
uint64_t AddressSpaceBytes();

}  // namespace lm
