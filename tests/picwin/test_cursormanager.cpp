// The mouse pointer over the picture window: hidden after resting in mode 2, at once in mode 1
// over a picture that cannot scroll, never during a drag or while the wait cursor shows; the
// hand during a drag; the reset when the window is left.
#include <gtest/gtest.h>

#include <vector>

#include "picwin/cursormanager.h"

namespace {

class cFakePointer : public cPointerPort {
 public:
  void ShowPointer(bool s) override {
    shown = s;
    ++visibilityCalls;
  }
  void SetCursorShape(eCursorShape s) override { shape = s; }
  void CaptureMouse() override { captured = true; }
  void ReleaseMouse() override { captured = false; }

  bool shown = true;
  int visibilityCalls = 0;
  eCursorShape shape = eCursorShape::kArrow;
  bool captured = false;
};

// A focused window with the pointer resting inside since time 0.
class CursorManager : public ::testing::Test {
 protected:
  void Enter(int32_t mode) {
    cursor.SetMode(mode, 0);
    cursor.SetFocused(true, 0);
    cursor.PointerMoved(10, 10, 0);
  }

  cFakePointer pointer;
  cCursorManager cursor{pointer};
};

TEST_F(CursorManager, IdleModeHidesAfterOneAndAHalfSecondsWithoutMovement) {
  Enter(CURSOR_HIDE_IDLE);
  cursor.Tick(1000);
  cursor.Tick(1500);
  EXPECT_TRUE(pointer.shown);
  cursor.Tick(1501);
  EXPECT_FALSE(pointer.shown);

  // The same position again is no movement.
  cursor.PointerMoved(10, 10, 1600);
  EXPECT_FALSE(pointer.shown);
  // A movement shows it and restarts the delay.
  cursor.PointerMoved(11, 10, 1700);
  EXPECT_TRUE(pointer.shown);
  cursor.Tick(3200);
  EXPECT_TRUE(pointer.shown);
  cursor.Tick(3201);
  EXPECT_FALSE(pointer.shown);
  // Wheel and buttons count as movement too.
  cursor.InputReceived(3300);
  EXPECT_TRUE(pointer.shown);
  cursor.Tick(4700);
  EXPECT_TRUE(pointer.shown);
}

TEST_F(CursorManager, IdleModeHidesOnlyInsideTheFocusedWindowOutsideModalActions) {
  Enter(CURSOR_HIDE_IDLE);
  cursor.SetFocused(false, 100);
  cursor.Tick(5000);
  EXPECT_TRUE(pointer.shown);

  // Focus again: the delay starts then, not at the last movement.
  cursor.SetFocused(true, 6000);
  cursor.Tick(7000);
  EXPECT_TRUE(pointer.shown);
  cursor.Tick(7501);
  EXPECT_FALSE(pointer.shown);

  // Leaving the window, or a modal action, shows it.
  cursor.SetInside(false, 7600);
  EXPECT_TRUE(pointer.shown);
  cursor.Tick(20000);
  EXPECT_TRUE(pointer.shown);
  cursor.PointerMoved(20, 20, 20000);
  cursor.SetSuspended(true, 20100);
  cursor.Tick(30000);
  EXPECT_TRUE(pointer.shown);
}

TEST_F(CursorManager, InsideModeHidesAtOnceOverAPictureThatCannotScroll) {
  Enter(CURSOR_HIDE_INSIDE);
  EXPECT_FALSE(pointer.shown);
  // Moving about does not flash the pointer.
  const int calls = pointer.visibilityCalls;
  cursor.PointerMoved(30, 40, 100);
  cursor.PointerMoved(31, 40, 120);
  EXPECT_FALSE(pointer.shown);
  EXPECT_EQ(pointer.visibilityCalls, calls);

  cursor.SetScrollable(true, 200);
  EXPECT_TRUE(pointer.shown);
  cursor.SetScrollable(false, 300);
  EXPECT_FALSE(pointer.shown);
  cursor.SetFocused(false, 400);
  EXPECT_TRUE(pointer.shown);
  cursor.SetFocused(true, 500);
  cursor.SetSuspended(true, 600);
  EXPECT_TRUE(pointer.shown);
  cursor.SetSuspended(false, 700);
  EXPECT_FALSE(pointer.shown);
  cursor.SetInside(false, 800);
  EXPECT_TRUE(pointer.shown);
}

TEST_F(CursorManager, NeverHiddenInModeZero) {
  Enter(CURSOR_NEVER_HIDE);
  cursor.Tick(100000);
  EXPECT_TRUE(pointer.shown);
  // Switching the mode away from hiding shows a hidden pointer.
  cursor.SetMode(CURSOR_HIDE_INSIDE, 100);
  EXPECT_FALSE(pointer.shown);
  cursor.SetMode(CURSOR_NEVER_HIDE, 200);
  EXPECT_TRUE(pointer.shown);
}

TEST_F(CursorManager, DragShowsTheHandAndKeepsThePointerShown) {
  Enter(CURSOR_HIDE_IDLE);
  cursor.BeginDrag();
  EXPECT_TRUE(pointer.captured);
  EXPECT_EQ(pointer.shape, eCursorShape::kHand);
  cursor.Tick(10000);
  EXPECT_TRUE(pointer.shown);

  // Ending the drag restores the cursor and restarts the delay.
  cursor.EndDrag(10000);
  EXPECT_FALSE(pointer.captured);
  EXPECT_EQ(pointer.shape, eCursorShape::kArrow);
  cursor.Tick(11500);
  EXPECT_TRUE(pointer.shown);
  cursor.Tick(11501);
  EXPECT_FALSE(pointer.shown);

  // A drag shows a hidden pointer.
  cursor.BeginDrag();
  EXPECT_TRUE(pointer.shown);
}

TEST_F(CursorManager, WaitCursorBlocksHidingAndIsRefusedDuringADrag) {
  Enter(CURSOR_HIDE_IDLE);
  cursor.ShowWait();
  EXPECT_EQ(pointer.shape, eCursorShape::kWait);
  cursor.Tick(5000);
  EXPECT_TRUE(pointer.shown);
  cursor.RemoveWait(5000);
  EXPECT_EQ(pointer.shape, eCursorShape::kArrow);
  EXPECT_FALSE(cursor.IsWaitShown());

  cursor.BeginDrag();
  cursor.ShowWait();
  EXPECT_EQ(pointer.shape, eCursorShape::kHand);
  EXPECT_FALSE(cursor.IsWaitShown());
  cursor.EndDrag(6000);

  // Inside the window in mode 1 the pointer is hidden, so no wait cursor is set.
  cursor.SetMode(CURSOR_HIDE_INSIDE, 6000);
  cursor.ShowWait();
  EXPECT_EQ(pointer.shape, eCursorShape::kArrow);
  cursor.SetInside(false, 6100);
  cursor.ShowWait();
  EXPECT_EQ(pointer.shape, eCursorShape::kWait);
}

TEST_F(CursorManager, DragStartedUnderTheWaitCursorEndsWithTheArrow) {
  Enter(CURSOR_NEVER_HIDE);
  cursor.ShowWait();
  cursor.BeginDrag();
  EXPECT_EQ(pointer.shape, eCursorShape::kHand);
  cursor.RemoveWait(100);  // the paint ends during the drag
  EXPECT_EQ(pointer.shape, eCursorShape::kHand);
  cursor.EndDrag(200);
  EXPECT_EQ(pointer.shape, eCursorShape::kArrow);
}

TEST_F(CursorManager, ResetEndsEverythingAndForgetsThePosition) {
  Enter(CURSOR_HIDE_IDLE);
  cursor.Tick(2000);
  cursor.BeginDrag();
  cursor.Reset();
  EXPECT_FALSE(pointer.captured);
  EXPECT_FALSE(cursor.IsDragging());
  EXPECT_EQ(pointer.shape, eCursorShape::kArrow);
  EXPECT_TRUE(pointer.shown);
  EXPECT_EQ(cursor.Mode(), CURSOR_NEVER_HIDE);

  // Back in mode 2: the old position counts as a movement again.
  cursor.SetMode(CURSOR_HIDE_IDLE, 3000);
  cursor.PointerMoved(10, 10, 4000);
  cursor.Tick(5000);
  EXPECT_TRUE(pointer.shown);
  cursor.Tick(5501);
  EXPECT_FALSE(pointer.shown);
}

}  // namespace
