// The joystick in the picture window: the buttons' actions, the scroll speed over the time a
// deflection is held, the tiled step, and the scroll rounds of one timer period.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "picwin/joystickactions.h"

namespace {

// Speed is 1 up to 90 ms and rises to 12 at 1000 ms, to 30 at 2000 ms and to 128 at 4000 ms. It
// stays at 128 after that, even for the largest uint64_t held time, so a long hold cannot overflow
// it.
TEST(JoystickActions, SpeedRisesOverFourSecondsInThreeStretches) {
  struct cCase {
    uint64_t heldMs;
    int32_t speed;
  };
  const cCase cases[] = {
      {0, 1},
      {90, 1},
      {91, 2},
      {999, 11},
      {1000, 12},
      {1001, 12},
      {1056, 13},
      {1999, 29},
      {2000, 30},
      {2020, 30},
      {2021, 31},
      {3000, 79},
      {3999, 127},
      {4000, 128},
      {4001, 128},
      {1000000, 128},
      {std::numeric_limits<uint64_t>::max(), 128},
  };
  for (const cCase& c : cases) EXPECT_EQ(JoystickSpeed(c.heldMs), c.speed) << c.heldMs << " ms";
}

// Only the lowest set button counts. Adding 512 to a navigate button adds 2 to its value (1 | 512
// gives 2), but it leaves zoom unchanged. The bits 256 and 512 alone give the empty action.
TEST(JoystickActions, TheLowestButtonActs) {
  struct cCase {
    uint32_t buttons;
    cPicAction action;
  };
  const cCase cases[] = {
      {0, {}},
      {1, {ePicAction::kNavigate, 0, 0}},
      {2, {ePicAction::kNavigate, 1, 0}},
      {1 | 512, {ePicAction::kNavigate, 2, 0}},
      {2 | 512, {ePicAction::kNavigate, 3, 0}},
      {4, {ePicAction::kZoom, 3, 0}},
      {8, {ePicAction::kZoom, 2, 0}},
      {16, {ePicAction::kRotate, 1, 0}},
      {32, {ePicAction::kRotate, 3, 0}},
      {64, {ePicAction::kRotate, 4, 0}},
      {128, {ePicAction::kRotate, 8, 0}},
      {4 | 512, {ePicAction::kZoom, 3, 0}},  // keeping the section is for stepping only
      {2 | 4 | 128, {ePicAction::kNavigate, 1, 0}},
      {8 | 64, {ePicAction::kZoom, 2, 0}},
      {256, {}},
      {512, {}},
  };
  for (const cCase& c : cases) EXPECT_EQ(JoystickButtonAction(c.buttons), c.action) << c.buttons;
}

// The step is direction times speed: (-1, 1) held 2000 ms gives {-30, 30}. With no direction the
// step stays 0 however long it is held. In a tiled view speeds 1, 2 and 128 give 4, 6 and 384.
TEST(JoystickActions, StepFollowsTheDeflectionAndTripleForTiledViews) {
  EXPECT_EQ(JoystickScrollStep({0, 1, 0, 0}, false), (cJoystickStep{1, 0}));
  EXPECT_EQ(JoystickScrollStep({0, -1, 1, 2000}, false), (cJoystickStep{-30, 30}));
  EXPECT_EQ(JoystickScrollStep({0, 0, 0, 5000}, false), (cJoystickStep{0, 0}));
  EXPECT_EQ(JoystickScrollStep({0, 1, 0, 0}, true), (cJoystickStep{4, 0}));
  EXPECT_EQ(JoystickScrollStep({0, 0, -1, 91}, true), (cJoystickStep{0, -6}));
  EXPECT_EQ(JoystickScrollStep({0, 1, 1, 4000}, true), (cJoystickStep{384, 384}));
}

// A view that can move a given number of times.
class cFakeScroller : public cJoystickScrollPort {
 public:
  // ScrollBy succeeds room times and fails after that. It records every call, including the ones
  // that fail.
  explicit cFakeScroller(int room) : room_(room) {}
  bool ScrollBy(int32_t dx, int32_t dy) override {
    scrolls.push_back({dx, dy});
    if (room_ == 0) return false;
    --room_;
    return true;
  }
  void WaitMs(uint32_t ms) override { waits.push_back(ms); }
  std::vector<cJoystickStep> scrolls;
  std::vector<uint32_t> waits;

 private:
  int room_;
};

// There are at most three rounds, with a 15 ms wait between them. The result counts the rounds
// that moved. With room for one, the second scroll fails and ends the run after one wait. A zero
// step never scrolls.
TEST(JoystickActions, ThreeRoundsFifteenMillisecondsApartUntilNothingMoves) {
  cFakeScroller free(10);
  EXPECT_EQ(RunJoystickScroll({5, -5}, free), 3);
  EXPECT_EQ(free.scrolls, (std::vector<cJoystickStep>(3, {5, -5})));
  EXPECT_EQ(free.waits, (std::vector<uint32_t>{15, 15}));

  cFakeScroller edge(1);
  EXPECT_EQ(RunJoystickScroll({0, 7}, edge), 1);
  EXPECT_EQ(edge.scrolls.size(), 2u);
  EXPECT_EQ(edge.waits.size(), 1u);

  cFakeScroller idle(10);
  EXPECT_EQ(RunJoystickScroll({0, 0}, idle), 0);
  EXPECT_TRUE(idle.scrolls.empty());
}

}  // namespace
