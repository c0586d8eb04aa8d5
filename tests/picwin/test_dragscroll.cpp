// Dragging the picture: it follows the pointer, stops at the edges, and on the way back sticks to
// the pointer at once.
#include <gtest/gtest.h>

#include "picwin/dragscroll.h"

namespace {

// A picture of 1000 × 800 in a client area of 400 × 300: scroll positions 0..600 and 0..500.
constexpr int32_t kVirtW = 1000, kVirtH = 800, kClientW = 400, kClientH = 300;

class DragScroll : public ::testing::Test {
 protected:
  void SetUp() override { drag.Begin({200, 150}, cRect{100, 50, 500, 350}); }
  cDragPoint Follow(int32_t x, int32_t y) {
    return drag.Follow({x, y}, kVirtW, kVirtH, kClientW, kClientH);
  }

  cDragScroll drag;
};

TEST_F(DragScroll, ThePictureMovesWithThePointer) {
  EXPECT_TRUE(drag.IsActive());
  EXPECT_EQ(Follow(200, 150), (cDragPoint{100, 50}));
  EXPECT_EQ(Follow(150, 120), (cDragPoint{150, 80}));
  EXPECT_EQ(Follow(260, 190), (cDragPoint{40, 10}));
  drag.End();
  EXPECT_FALSE(drag.IsActive());
}

TEST_F(DragScroll, BeyondTheTopLeftEdgeAndBackSticksToThePointer) {
  EXPECT_EQ(Follow(400, 300), (cDragPoint{0, 0}));  // 200 and 100 beyond the edge
  EXPECT_EQ(Follow(390, 290), (cDragPoint{10, 10}));
  EXPECT_EQ(Follow(300, 250), (cDragPoint{100, 50}));
}

TEST_F(DragScroll, BeyondTheBottomRightEdgeAndBackSticksToThePointer) {
  EXPECT_EQ(Follow(-500, -600), (cDragPoint{600, 500}));
  EXPECT_EQ(Follow(-490, -595), (cDragPoint{590, 495}));
  // Each axis keeps its own correction.
  EXPECT_EQ(Follow(-490, 0), (cDragPoint{590, 0}));
}

TEST_F(DragScroll, APictureSmallerThanTheClientStaysAtZero) {
  EXPECT_EQ(drag.Follow({0, 0}, 300, 200, kClientW, kClientH), (cDragPoint{0, 0}));
  EXPECT_EQ(drag.Follow({500, 500}, 300, 200, kClientW, kClientH), (cDragPoint{0, 0}));
}

}  // namespace
