/*
 * Checks how memory figures and monitor geometry become one display summary. AvailableMemoryBytes
 * and TotalMemoryBytes reduce a cMemoryStatus to 32-bit byte counts, or follow a megabyte limit
 * when one is given. MakeDisplayInfo takes the screen size from the primary monitor and the
 * virtual screen from all monitors. The last test checks a live measurement.
 */
#include "shell/displayinfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;
constexpr uint64_t kTiB = uint64_t{1} << 40;

// The rows show the rule: the total is the smaller of the first and third members, the available
// figure is the smallest of all four, and both are cut to 0xFFFFFFFF. With 4 GiB - 1 as the
// smallest, 4294967295 passes unchanged, and one byte more is cut.
TEST(DisplayInfo, MemoryFiguresWithoutALimitTakeTheSmallest) {
  struct cCase {
    cMemoryStatus memory;
    uint32_t available;
    uint32_t total;
  };
  const cCase cases[] = {
      // Each of the four the smallest in turn.
      {{2 * kGiB, kGiB, 3 * kGiB, 3 * kGiB / 2}, 1073741824u, 2147483648u},
      {{2 * kGiB, 3 * kGiB / 2, 3 * kGiB, kGiB}, 1073741824u, 2147483648u},
      {{kGiB, 3 * kGiB / 2, 3 * kGiB, 2 * kGiB}, 1073741824u, 1073741824u},
      {{3 * kGiB, 2 * kGiB, kGiB, 3 * kGiB / 2}, 1073741824u, 1073741824u},
      // A machine of today: the total is above 32 bits, what is free is not.
      {{16 * kGiB, 3 * kGiB, 128 * kTiB, 127 * kTiB}, 3221225472u, 0xFFFFFFFFu},
      // Everything above 32 bits.
      {{64 * kGiB, 40 * kGiB, 128 * kTiB, 127 * kTiB}, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {{4 * kGiB, 4 * kGiB, 4 * kGiB, 4 * kGiB}, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {{4 * kGiB - 1, 4 * kGiB, 4 * kGiB, 4 * kGiB}, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {{}, 0u, 0u},
  };
  for (const cCase& c : cases) {
    EXPECT_EQ(AvailableMemoryBytes(c.memory, 0), c.available) << c.memory.totalPhysical;
    EXPECT_EQ(TotalMemoryBytes(c.memory, 0), c.total) << c.memory.totalPhysical;
  }
}

// A limit of n megabytes gives n * 1048576 bytes in total and half of that as available. For
// example, 100 gives 104857600 and 52428800, and 4095 still fits in 32 bits.
TEST(DisplayInfo, MemoryLimitGivesHalfAndAllOfIt) {
  struct cCase {
    int32_t limitMb;
    uint32_t available;
    uint32_t total;
  };
  const cCase cases[] = {
      {1, 524288u, 1048576u},
      {100, 52428800u, 104857600u},
      {3000, 1572864000u, 3145728000u},
      {4095, 2146959360u, 4293918720u},
  };
  // The measured memory does not count while the limit is set, however small or large it is.
  for (const cMemoryStatus memory :
       {cMemoryStatus{}, cMemoryStatus{64 * kGiB, 40 * kGiB, 128 * kTiB, 127 * kTiB}}) {
    for (const cCase& c : cases) {
      EXPECT_EQ(AvailableMemoryBytes(memory, c.limitMb), c.available) << c.limitMb;
      EXPECT_EQ(TotalMemoryBytes(memory, c.limitMb), c.total) << c.limitMb;
    }
  }
}

TEST(DisplayInfo, MadeFromTheMonitors) {
  const cMemoryStatus memory{8 * kGiB, 2 * kGiB, 128 * kTiB, 100 * kTiB};
  const std::vector<cMonitor> monitors = {
      {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false},
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
  };
  // The screen size is the full bounds of the primary monitor, 1920 by 1080, not its 1040-high
  // work area. The virtual screen spans all bounds, from -1280 on the left to 1920 on the right,
  // down to 1080.
  const cDisplayInfo info = MakeDisplayInfo(monitors, 24, memory);
  EXPECT_EQ(info.screenWidth, 1920);
  EXPECT_EQ(info.screenHeight, 1080);
  EXPECT_EQ(info.colorDepth, 24);
  EXPECT_EQ(info.monitorCount, 2);
  EXPECT_EQ(info.virtualScreen, (cRect{-1280, 0, 1920, 1080}));
  EXPECT_EQ(info.memory, memory);

  // No monitors gives zero sizes and an empty virtual screen instead of a failure.
  const cDisplayInfo none = MakeDisplayInfo({}, 32, memory);
  EXPECT_EQ(none.screenWidth, 0);
  EXPECT_EQ(none.monitorCount, 0);
  EXPECT_EQ(none.virtualScreen, cRect{});
}

TEST(DisplayInfo, MeasuredMemoryHangsTogether) {
  const cMemoryStatus memory = MeasureMemoryStatus();
  EXPECT_GT(memory.totalPhysical, 0u);
  EXPECT_GT(memory.availablePhysical, 0u);
  EXPECT_LE(memory.availablePhysical, memory.totalPhysical);
  EXPECT_GT(memory.availableVirtual, 0u);
  EXPECT_LT(memory.availableVirtual, memory.totalVirtual);  // this process uses some
  EXPECT_GT(AvailableMemoryBytes(memory, 0), 0u);
  EXPECT_LE(AvailableMemoryBytes(memory, 0), TotalMemoryBytes(memory, 0));
}

}  // namespace
