/*
 * Tests the zoom-step functions against fixed tables. NextZoomStepAbove and NextZoomStepBelow pick
 * the next step value for a zoom in a given step set, and ZoomStepTable returns a set's table.
 * StepZoom makes one step in or out and reports whether the zoom changes, the new zoom, and the
 * index of the special stop it halts at, or -1 when there is none. StepRun chains StepZoom calls,
 * feeding each new zoom into the next, so whole runs and the points where they end can be
 * compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/zoomsteps.h"

namespace {

// Step-set indices. The tests expect indices outside these to take the nearest table: 0 gives a
// table of three steps and 7 gives one of five.
constexpr int32_t kCoarse = 1;
constexpr int32_t kMedium = 2;
constexpr int32_t kFine = 3;

struct cStepCase {
  int64_t x;
  int32_t stepSet;
  int64_t expected;
};

TEST(ZoomSteps, NextStepAbove) {
  const cStepCase cases[] = {
      {1275, kMedium, 1512},
      {1606, kMedium, 1904},
      {2023, kMedium, 2400},
      {2550, kMedium, 3024},  // 1275 * 2 -> 1512 * 2
      {1200, kCoarse, 1696},  // strictly above
      {2400, kCoarse, 3392},  // 1200 * 2 -> 1696 * 2
      {1500, kFine, 1696},
      {1000, kCoarse, 1200},          // 1440000 / 1000 = 1440 -> 1200
      {700, kFine, 713},              // 1440000 / 700 = 2057 -> 2017 -> 713
      {10000000, kCoarse, 13893632},  // 1220 * 8192 -> 1696 * 8192
      {15000000, kCoarse, 16777216},  // 2400 * 8192, capped
      {1, kCoarse, 3},
      {2, kCoarse, 3},  // 1440000 / (1200 * 512) = 2, below 4
      {0, kMedium, 3},
  };
  // The expectations show that each table repeats per doubling, so 2550 gives twice the medium
  // step above 1275. Results never fall below 3, and 15000000 is capped at 16777216.
  for (const cStepCase& c : cases) {
    EXPECT_EQ(NextZoomStepAbove(c.x, c.stepSet), c.expected) << c.x << " set " << c.stepSet;
  }
}

TEST(ZoomSteps, NextStepBelow) {
  const cStepCase cases[] = {
      {1125, kCoarse, 849},                          // 1440000 / 1696
      {796, kCoarse, 600},                           // 1440000 / 2400
      {2250, kCoarse, 1696}, {4800, kCoarse, 4800},  // at or below
      {1200, kMedium, 952},                          // 1440000 / 1512
      {5000, kFine, 4800},   {3, kCoarse, 3},       {-7, kFine, 3},
  };
  // At-or-below means 4800 comes back unchanged, and any zoom at or under 3, even -7, gives 3.
  for (const cStepCase& c : cases) {
    EXPECT_EQ(NextZoomStepBelow(c.x, c.stepSet), c.expected) << c.x << " set " << c.stepSet;
  }
}

TEST(ZoomSteps, StepSetsOutsideTheRangeTakeTheNearestTable) {
  EXPECT_EQ(ZoomStepTable(0).size(), 3u);
  EXPECT_EQ(ZoomStepTable(7).size(), 5u);
  EXPECT_EQ(ZoomStepTable(2).size(), 4u);
}

// The zooms a run of steps passes through.
std::vector<int64_t> StepRun(int64_t z, bool in, int32_t stepSet, int count) {
  std::vector<int64_t> zooms;
  for (int i = 0; i < count; ++i) {
    const cZoomStepResult r = StepZoom(z, in, stepSet, {});
    // A step that changes nothing ends the run early, so runs at the limits come back shorter than
    // count or empty.
    if (!r.changes) break;
    z = r.zoom;
    zooms.push_back(z);
  }
  return zooms;
}

TEST(ZoomSteps, MediumStepsInFromOriginalSize) {
  // 126 %, 158.7 %, 200 %, 252 %.
  EXPECT_EQ(StepRun(1200, true, kMedium, 4), (std::vector<int64_t>{1512, 1904, 2400, 3024}));
}

TEST(ZoomSteps, CoarseStepsOutFromOriginalSize) {
  // 70.8 %, 50 %, 35.3 %, 25 %.
  EXPECT_EQ(StepRun(1200, false, kCoarse, 4), (std::vector<int64_t>{849, 600, 424, 300}));
}

TEST(ZoomSteps, StepsEndAtTheLimits) {
  // Steps in end at 19200: from 15232 or 19000 one step reaches it, and from 19200 or above
  // nothing changes. Stepping out, the floor is 75.
  EXPECT_EQ(StepRun(15232, true, kMedium, 5), (std::vector<int64_t>{19200}));
  EXPECT_EQ(StepRun(19000, true, kMedium, 5), (std::vector<int64_t>{19200}));
  EXPECT_TRUE(StepRun(19200, true, kFine, 1).empty());
  EXPECT_TRUE(StepRun(30000, true, kFine, 1).empty());
  EXPECT_EQ(StepRun(80, false, kCoarse, 5), (std::vector<int64_t>{75}));
  EXPECT_TRUE(StepRun(75, false, kMedium, 1).empty());
}

TEST(ZoomSteps, AtTheLimitOnlyTheAutomaticSizeBeyondIsTaken) {
  const std::vector<cZoomStop> far{{120000, false}};
  // At 19200 no table step is left, yet a stop beyond the limit in the step's direction is still
  // taken and reported as index 0. A stop behind the zoom is not taken.
  cZoomStepResult r = StepZoom(19200, true, kMedium, far);
  EXPECT_TRUE(r.changes);
  EXPECT_EQ(r.stop, 0);

  const std::vector<cZoomStop> behind{{1200, false}};
  EXPECT_FALSE(StepZoom(19200, true, kMedium, behind).changes);

  const std::vector<cZoomStop> small{{50, false}};
  r = StepZoom(75, false, kMedium, small);
  EXPECT_TRUE(r.changes);
  EXPECT_EQ(r.stop, 0);
}

struct cStopCase {
  const char* name;
  int64_t z;
  bool in;
  std::vector<cZoomStop> stops;
  int expectedStop;
  int64_t expectedZoom;
};

TEST(ZoomSteps, AStepStopsAtTheNearestSpecialSizeOnItsWay) {
  // From 1200 with medium steps the next step is 1512; down from 1500 it is 1200.
  const cStopCase cases[] = {
      {"between two steps", 1200, true, {{900, false}, {1500, false}}, 1, 1512},
      {"too close to the start", 1200, true, {{1250, false}}, -1, 1512},
      {"beyond the step", 1200, true, {{1600, false}}, -1, 1512},
      {"on the step", 1200, true, {{1512, false}}, 0, 1512},
      {"the nearest of two", 1200, true, {{1450, false}, {1300, false}}, 1, 1512},
      {"behind, stepping out", 1500, false, {{1250, false}}, 0, 1200},
      {"window size near 100 %", 1500, false, {{2000, false}, {1250, true}}, -1, 1200},
      {"window size near another", 1200, true, {{1380, false}, {1300, true}}, 0, 1512},
      {"window size alone", 1200, true, {{1000, false}, {1300, true}}, 1, 1512},
  };
  for (const cStopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A stop counts only if it lies between the start and the step, inclusive, and not too near
    // the start: 1250 from 1200 is skipped. The nearest such stop wins. A window-size stop (second
    // field true) is ignored when it lies near 1200 or near another stop.
    const cZoomStepResult r = StepZoom(c.z, c.in, kMedium, c.stops);
    EXPECT_TRUE(r.changes);
    EXPECT_EQ(r.stop, c.expectedStop);
    EXPECT_EQ(r.zoom, c.expectedZoom);
  }
}

}  // namespace
