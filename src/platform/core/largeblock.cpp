#include "platform/core/largeblock.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define LUMORA_HEAP_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMORA_HEAP_ONLY 1
#endif
#endif

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace lm {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Below this the heap is as fast and wastes nothing.
[[maybe_unused]] constexpr size_t kLargeBlock = size_t{4} << 20;

bool IsMapped(size_t size) {
#ifdef LUMORA_HEAP_ONLY
  (void)size;
  return false;  // keep the address sanitizer's view of every block
#else
  return size >= kLargeBlock;
#endif
}

size_t MappedLength(size_t size) {
  return (size + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* AllocateLargeBlock(size_t size) {
  if (!IsMapped(size)) return std::malloc(size == 0 ? 1 : size);
  const size_t length = MappedLength(size);
  if (length < size) return nullptr;
  // Map one huge page more than needed, then trim so the block starts on a huge-page boundary.
  void* raw =
      mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto* base = static_cast<uint8_t*>(raw);
  auto* block = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(base) + kHugePage - 1) &
                                           ~(uintptr_t{kHugePage} - 1));
  if (block > base) munmap(base, static_cast<size_t>(block - base));
  const size_t tail = static_cast<size_t>(base + length + kHugePage - (block + length));
  if (tail > 0) munmap(block + length, tail);
  // Both are hints: without huge pages or populating the block simply faults in as it is used.
  madvise(block, length, MADV_HUGEPAGE);
  madvise(block, length, MADV_POPULATE_WRITE);
  return block;
}

void FreeLargeBlock(void* block, size_t size) {
  if (!block) return;
  if (!IsMapped(size)) {
    std::free(block);
    return;
  }
  munmap(block, MappedLength(size));
}

}  // namespace lm
