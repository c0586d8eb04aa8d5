// The memory budget's figures for a range of usable memory sizes, and where M comes from.
#include <gtest/gtest.h>

#include <cstdint>

#include "display/memorybudget.h"

namespace {

struct cBudgetCase {
  uint32_t memory;
  uint32_t maxPixels;
  uint32_t cacheUnit;
};

TEST(MemoryBudget, FiguresFollowTheUsableMemory) {
  const cBudgetCase cases[] = {
      // Small machines: the smallest pixel limit and cache unit.
      {0, 0x800000, 0x600000},
      {16u << 20, 0x800000, 0x600000},
      {0x3FFFFFF, 0x800000, 0x600000},
      // Above 64 MiB an eighth of M, up to 0x50000007.
      {0x4000000, 0x800000, 0x600000},
      {0x4800000, 0x900000, 0x600000},
      {0x50000007, 0x50000007 / 8, 0x4000000},
      {0x50000008, 0xA000000, 0x4000000},
      // The cache unit: M / 12 between 6 MiB and 64 MiB.
      {0x6000000, 0xC00000, 0x800000},
      {0x30000000, 0x6000000, 0x4000000},
      {0xFFFFFFFF, 0xA000000, 0x4000000},
  };
  for (const cBudgetCase& c : cases) {
    SCOPED_TRACE(c.memory);
    const cMemoryBudget budget = cMemoryBudget::ForMemory(c.memory);
    EXPECT_EQ(budget.memoryBytes(), c.memory);
    EXPECT_EQ(budget.maxPixels(), c.maxPixels);
    EXPECT_EQ(budget.cacheUnitBytes(), c.cacheUnit);
    EXPECT_EQ(budget.CacheLimitBytes(), uint64_t{3} * c.cacheUnit);
  }
}

TEST(MemoryBudget, TheLimitSettingReplacesTheMeasuredMemory) {
  EXPECT_EQ(cMemoryBudget::UsableMemory(100), 100u << 20);
  EXPECT_EQ(cMemoryBudget::UsableMemory(4095), 4095u << 20);
  EXPECT_EQ(cMemoryBudget::UsableMemory(4096), 0xFFFFFFFFu);
  EXPECT_EQ(cMemoryBudget::UsableMemory(100000), 0xFFFFFFFFu);
  // Without a limit the machine's memory counts; every machine this runs on has more than
  // 64 MiB.
  EXPECT_GT(cMemoryBudget::UsableMemory(0), 0x4000000u);
  EXPECT_EQ(cMemoryBudget::UsableMemory(-5), cMemoryBudget::UsableMemory(0));
}

TEST(MemoryBudget, RefreshRecomputesWhenTheLimitChanges) {
  cMemoryBudget budget(100);
  EXPECT_EQ(budget.maxPixels(), (100u << 20) / 8);
  budget.Refresh(1);
  EXPECT_EQ(budget.memoryBytes(), 1u << 20);
  EXPECT_EQ(budget.maxPixels(), 0x800000u);
  EXPECT_EQ(budget.cacheUnitBytes(), 0x600000u);
}

}  // namespace
