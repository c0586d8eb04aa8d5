// Memory for large pictures. A fresh block of many megabytes costs more in first-touch page
// faults than decoding the picture into it; large blocks are therefore taken in huge pages and
// populated in one go where the system offers that.
#pragma once

#include <cstddef>

namespace lm {

// A block of at least size bytes, or null. Blocks below a few megabytes come from the heap.
void* AllocateLargeBlock(size_t size);
// Frees a block of AllocateLargeBlock; size must be the size it was asked for.
void FreeLargeBlock(void* block, size_t size);

}  // namespace lm
