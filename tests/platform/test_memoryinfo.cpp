#include "platform/core/memoryinfo.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

namespace {

TEST(MemoryInfo, AvailablePhysicalMemoryIsPartOfTheWhole) {
  const uint64_t total = lm::PhysicalMemoryBytes();
  const uint64_t available = lm::AvailablePhysicalMemoryBytes();
  EXPECT_GT(available, 0u);
  EXPECT_LE(available, total);
}

TEST(MemoryInfo, MappingMemoryTakesItFromTheFreeAddressSpace) {
  constexpr size_t kMapped = size_t{512} << 20;
  const uint64_t before = lm::AvailableAddressSpaceBytes();
  ASSERT_GT(before, kMapped);
  // Address space only: nothing is touched, so no memory is used.
  void* block =
      mmap(nullptr, kMapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(block, MAP_FAILED);
  const uint64_t during = lm::AvailableAddressSpaceBytes();
  munmap(block, kMapped);
  // Other threads of the test program may map or unmap a little meanwhile.
  EXPECT_LE(during + kMapped - (uint64_t{16} << 20), before);
  EXPECT_GE(during + kMapped + (uint64_t{16} << 20), before);
  EXPECT_LE(before, lm::AddressSpaceBytes());
}

}  // namespace
