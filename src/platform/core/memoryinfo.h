// How much memory the machine has for this process: the physical memory and the address space
// a process may use, each in all and as far as it is free now.
#pragma once

#include <cstdint>

namespace lm {

// Total physical memory in bytes; 0 when the system does not say.
uint64_t PhysicalMemoryBytes();
// Physical memory that can be had now without swapping: the kernel's estimate of available
// memory, or the free memory and buffers where the kernel gives no estimate; 0 when the system
// does not say.
uint64_t AvailablePhysicalMemoryBytes();
// The address space a process may use: the limit set for it, or the user part of the address
// space when no limit is set.
uint64_t AddressSpaceBytes();
// The part of AddressSpaceBytes() this process does not use yet.
uint64_t AvailableAddressSpaceBytes();

// The memory the program reckons with: memoryLimitMb megabytes when that setting is positive,
// else the smaller of physical memory and address space; saturated to 32 bits.
uint32_t UsableMemoryBytes(uint64_t physical, uint64_t addressSpace, int32_t memoryLimitMb);

}  // namespace lm
