#include "shell/windowplacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "shell/shellcommands.h"
#include "support/utf.h"

namespace {

constexpr int32_t U = GEOMETRY_UNSET;

// The primary monitor with a task bar of 40 pixels at the bottom, and a second one to its right
// that is larger and reaches higher.
const cMonitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
const cMonitor kSecond{{1920, -200, 3200, 824}, {1920, -200, 3200, 824}, false};

TEST(WindowPlacement, WindowPositionCommands) {
  struct cCase {
    int command;
    cRect target;
  };
  // Work area 1000 x 800 at 100, 40; the window 400 x 500 at 50, 30.
  const cRect work{100, 40, 1100, 840};
  const cRect window{50, 30, 450, 530};
  const cCase cases[] = {
      {CMD_WINDOW_HALF_LEFT, {100, 30, 600, 530}},
      {CMD_WINDOW_HALF_RIGHT, {600, 30, 1100, 530}},
      {CMD_WINDOW_THIRD_LEFT, {100, 30, 433, 530}},
      {CMD_WINDOW_THIRD_MIDDLE, {433, 30, 766, 530}},
      {CMD_WINDOW_THIRD_RIGHT, {766, 30, 1099, 530}},
      {CMD_WINDOW_QUARTER_TOP_LEFT, {100, 40, 600, 440}},
      {CMD_WINDOW_QUARTER_TOP_RIGHT, {600, 40, 1100, 440}},
      {CMD_WINDOW_QUARTER_BOTTOM_LEFT, {100, 440, 600, 840}},
      {CMD_WINDOW_QUARTER_BOTTOM_RIGHT, {600, 440, 1100, 840}},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(WindowPositionRect(c.command, work, window), c.target) << c.command;

  // The right third of a work area 1000 pixels wide at 0 keeps the window's top and height.
  EXPECT_EQ(WindowPositionRect(CMD_WINDOW_THIRD_RIGHT, {0, 0, 1000, 700}, window),
            (cRect{666, 30, 999, 530}));
  // Odd sizes: the halves and quarters are cut down.
  EXPECT_EQ(WindowPositionRect(CMD_WINDOW_QUARTER_BOTTOM_RIGHT, {0, 0, 1001, 601}, window),
            (cRect{500, 300, 1000, 600}));
}

TEST(WindowPlacement, WindowPositionCommandsDoNothingWithoutAPositiveSize) {
  struct cCase {
    int command;
    cRect work;
    cRect window;
  };
  const cRect window{50, 30, 450, 530};
  const cCase cases[] = {
      {CMD_WINDOW_HALF_LEFT, {0, 0, 1, 800}, window},                 // half of 1 pixel is 0
      {CMD_WINDOW_THIRD_MIDDLE, {0, 0, 2, 800}, window},              // a third of 2 pixels is 0
      {CMD_WINDOW_QUARTER_TOP_LEFT, {0, 0, 1000, 1}, window},         // half of 1 pixel high
      {CMD_WINDOW_HALF_RIGHT, {0, 0, 1000, 800}, {50, 30, 450, 30}},  // no height
      {CMD_WINDOW_THIRD_LEFT, {0, 0, 1000, 800}, {50, 30, 450, 20}},  // negative height
      {CMD_WINDOW_QUARTER_TOP_RIGHT, {0, 0, 0, 0}, window},
      {1074, {0, 0, 1000, 800}, window},  // not a window-position command
      {1084, {0, 0, 1000, 800}, window},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(WindowPositionRect(c.command, c.work, c.window), std::nullopt) << c.command;
  // The quarters do not depend on the window's height.
  EXPECT_EQ(WindowPositionRect(CMD_WINDOW_QUARTER_TOP_LEFT, {0, 0, 1000, 800}, {0, 0, 0, 0}),
            (cRect{0, 0, 500, 400}));
}

TEST(WindowPlacement, FullScreenAreaWithTwoMonitorsIsTheNearestWholeMonitor) {
  const std::vector<cMonitor> monitors = {kPrimary, kSecond};
  struct cCase {
    cRect window;
    int32_t monitorMode;
    cRect area;
  };
  const cCase cases[] = {
      {{100, 100, 900, 700}, 0, kPrimary.area},
      {{2000, 0, 2500, 500}, 0, kSecond.area},
      // 420 pixels on the first, 780 on the second monitor.
      {{1500, -100, 2700, 1200}, 0, kSecond.area},
      // 1000 pixels on the first, 200 on the second.
      {{920, 100, 2120, 700}, 0, kPrimary.area},
      // More of the width lies on the second monitor, more of the area on the first.
      {{1800, 600, 2100, 1080}, 0, kPrimary.area},
      // On neither monitor: the closer one.
      {{5000, 0, 5100, 100}, 0, kSecond.area},
      {{-900, 900, -100, 1000}, 0, kPrimary.area},
      // monitorMode only speaks of a single monitor.
      {{2000, 0, 2500, 500}, 2, kSecond.area},
      {{100, 100, 900, 700}, 3, kPrimary.area},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(FullScreenArea(monitors, c.window, c.monitorMode), c.area)
        << c.window.left << "," << c.window.top << " mode " << c.monitorMode;
}

TEST(WindowPlacement, FullScreenAreaWithOneMonitorFollowsMonitorMode) {
  struct cCase {
    cMonitor monitor;
    int32_t monitorMode;
    cRect area;
  };
  const cMonitor odd{{0, 0, 1365, 767}, {0, 0, 1365, 727}, true};
  const cCase cases[] = {
      {kPrimary, 0, {0, 0, 1920, 1080}},
      {kPrimary, 1, {0, 0, 1920, 1080}},
      {kPrimary, 2, {0, 0, 960, 945}},
      {kPrimary, 3, {960, 0, 1920, 945}},
      // 767 * 7 / 8 = 671.125
      {odd, 2, {0, 0, 682, 671}},
      {odd, 3, {682, 0, 1365, 671}},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(
        FullScreenArea(std::vector<cMonitor>{c.monitor}, {3000, 3000, 3100, 3100}, c.monitorMode),
        c.area)
        << c.monitorMode;
  EXPECT_EQ(FullScreenArea({}, {0, 0, 100, 100}, 2), cRect{});
}

TEST(WindowPlacement, MonitorCountCountsHalfAScreenAsASecondMonitor) {
  struct cCase {
    size_t real;
    int32_t monitorMode;
    int count;
  };
  const cCase cases[] = {
      {1, 0, 1}, {1, 1, 1}, {1, 2, 2}, {1, 3, 2}, {0, 0, 1},
      {0, 3, 2}, {2, 0, 2}, {2, 3, 2}, {3, 1, 3},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(MonitorCount(c.real, c.monitorMode), c.count) << c.real << " " << c.monitorMode;
}

TEST(WindowPlacement, PrimaryVirtualScreenAndNearest) {
  const std::vector<cMonitor> monitors = {kSecond, kPrimary};
  EXPECT_EQ(PrimaryMonitor(monitors), &monitors[1]);
  const std::vector<cMonitor> unmarked = {kSecond, {kPrimary.area, kPrimary.workArea, false}};
  EXPECT_EQ(PrimaryMonitor(unmarked), &unmarked[0]);
  EXPECT_EQ(PrimaryMonitor({}), nullptr);
  EXPECT_EQ(VirtualScreen(monitors), (cRect{0, -200, 3200, 1080}));
  EXPECT_EQ(VirtualScreen({}), cRect{});
  EXPECT_EQ(NearestMonitor({}, {0, 0, 10, 10}), nullptr);
}

// Installs the areas of a set of monitors as the screen the geometry option is measured
// against, as the windows do, and takes them away again.
class ScreenGeometry : public ::testing::Test {
 protected:
  void Use(std::vector<cMonitor> monitors) {
    SetScreenAreaProvider([monitors] { return ScreenAreasOf(monitors); });
  }
  void TearDown() override { SetScreenAreaProvider(nullptr); }

  static cWindowGeometry Applied(std::u16string_view value) {
    cOptions options;
    ApplyWindowGeometry(options, value);
    return options.mainWindowGeometry;
  }
};

constexpr int32_t kFromCommandLine = GEOMETRY_SET | GEOMETRY_FROM_COMMAND_LINE;

TEST_F(ScreenGeometry, OneMonitorMeasuresAndClampsAgainstTheWorkArea) {
  Use({kPrimary});
  EXPECT_EQ(ScreenAreasOf(std::vector<cMonitor>{kPrimary}).boundingArea.height, 1040);
  struct cCase {
    const char16_t* value;
    cWindowGeometry geometry;
  };
  const cCase cases[] = {
      // The left half of the work area at its full height.
      {u"P0,P0,P500,P1000", {0, 0, 960, 1040, kFromCommandLine}},
      {u"10,10,20,20", {10, 10, 64, 64, kFromCommandLine}},
      // Beyond the right edge with its width: as far right as the window fits.
      {u"5000,10,800,600", {1120, 10, 800, 600, kFromCommandLine}},
      // Too low for the work area: the bottom edge decides, not the screen's.
      {u"10,1000,800,600", {10, 440, 800, 600, kFromCommandLine}},
      {u"1900,1030,W,W", {1856, 976, U, U, kFromCommandLine}},
  };
  for (const cCase& c : cases) EXPECT_EQ(Applied(c.value), c.geometry) << lm::ToUtf8(c.value);
}

TEST_F(ScreenGeometry, SeveralMonitorsClampAgainstTheVirtualScreen) {
  Use({kPrimary, kSecond});
  struct cCase {
    const char16_t* value;
    cWindowGeometry geometry;
  };
  const cCase cases[] = {
      // Per mille still of the primary work area.
      {u"P0,P0,P500,P1000", {0, 0, 960, 1040, kFromCommandLine}},
      {u"5000,10,800,600", {2400, 10, 800, 600, kFromCommandLine}},
      {u"2500,900,500,W", {2500, 900, 500, U, kFromCommandLine}},
      {u"3190,1075,W,W", {3136, 1016, U, U, kFromCommandLine}},
      {u"100,100,5000,5000", {0, -200, 3200, 1280, kFromCommandLine}},
  };
  for (const cCase& c : cases) EXPECT_EQ(Applied(c.value), c.geometry) << lm::ToUtf8(c.value);
}

TEST(WindowPlacement, SavedPlacementGivesTheGeometryAtStart) {
  const cScreenArea area{0, 0, 1920, 1040};
  struct cCase {
    int32_t showCmd;
    cWindowPlacement normal;  // only valid and the rectangle are used
    int32_t flags;            // of the geometry before
    cWindowGeometry geometry;
  };
  const cCase cases[] = {
      {1, {true, 0, 0, 0, 0, 0, 0, 100, 50, 900, 650}, 0, {100, 50, 800, 600, GEOMETRY_SET}},
      {kShowStateMaximized,
       {true, 0, 0, 0, 0, 0, 0, 100, 50, 900, 650},
       0,
       {100, 50, 800, 600, GEOMETRY_SET | GEOMETRY_MAXIMIZED}},
      // Larger than the screen and above its top left corner: clamped into it.
      {1, {true, 0, 0, 0, 0, 0, 0, -500, -500, 5000, 5000}, 0, {0, 0, 1920, 1040, GEOMETRY_SET}},
      // A saved rectangle turned inside out gives the smallest window.
      {1, {true, 0, 0, 0, 0, 0, 0, 300, 300, 200, 200}, 0, {300, 300, 64, 64, GEOMETRY_SET}},
      // Nothing saved, or a geometry from the command line: the geometry stays.
      {kShowStateMaximized, {false, 0, 0, 0, 0, 0, 0, 100, 50, 900, 650}, 0, {}},
      {1,
       {true, 0, 0, 0, 0, 0, 0, 100, 50, 900, 650},
       GEOMETRY_SET | GEOMETRY_FROM_COMMAND_LINE,
       {U, U, U, U, GEOMETRY_SET | GEOMETRY_FROM_COMMAND_LINE}},
  };
  for (const cCase& c : cases) {
    cWindowState saved;
    saved.mainWindowPlacement = c.normal;
    saved.mainWindowPlacement.showCmd = c.showCmd;
    cOptions options;
    options.mainWindowGeometry.flags = c.flags;
    ApplySavedPlacement(options, saved, area);
    EXPECT_EQ(options.mainWindowGeometry, c.geometry)
        << c.normal.left << "," << c.normal.top << " show " << c.showCmd;
  }
}

}  // namespace
