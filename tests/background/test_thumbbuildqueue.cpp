// The order in which thumbnails are asked for: the visible items first, at most 100 waiting,
// pending requests withdrawn when the visible range jumps; done items are never asked again.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "background/thumbbuilder.h"
#include "background/thumbbuildqueue.h"
#include "thumbtesting.h"

namespace {

using thumbtest::cTestGrid;

std::vector<std::u16string> Paths(int count) {
  std::vector<std::u16string> paths;
  for (int i = 0; i < count; ++i) paths.push_back(u"/nirgends/bild" + std::u16string(1, u'a' + i % 26) + u".jpg");
  return paths;
}

std::vector<int32_t> Range(int first, int end) {
  std::vector<int32_t> range(static_cast<size_t>(end - first));
  std::iota(range.begin(), range.end(), first);
  return range;
}

std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A queue without its worker, so that the waiting requests stay where they are.
struct cQueueFixture {
  explicit cQueueFixture(int count) : grid(Paths(count)), builder(grid, u"") {}
  cThumbBuildQueue& Queue(int firstOpen, int visibleFirst, int visibleCount) {
    queue = std::make_unique<cThumbBuildQueue>(builder, cThumbJobSettings{}, grid.ItemCount());
    queue->Arrange(firstOpen, visibleFirst, visibleCount);
    return *queue;
  }
  cTestGrid grid;
  cThumbBuilder builder;
  std::unique_ptr<cThumbBuildQueue> queue;
};

}  // namespace

TEST(ThumbBuildQueue, VisibleItemsFirstThenFromTheFirstOpenOneAtMost100) {
  cQueueFixture f(300);
  cThumbBuildQueue& queue = f.Queue(0, 250, 10);
  EXPECT_TRUE(queue.Schedule());
  EXPECT_EQ(queue.WaitingIndexes(), Join(Range(250, 260), Range(0, 90)));
  // Full: nothing more is asked for until the worker takes some.
  EXPECT_TRUE(queue.Schedule());
  EXPECT_EQ(queue.WaitingIndexes().size(), 100u);
}

TEST(ThumbBuildQueue, JumpToTheEndWithdrawsThePendingRequests) {
  cQueueFixture f(1000);
  cThumbBuildQueue& queue = f.Queue(0, 0, 20);
  queue.Schedule();
  EXPECT_EQ(queue.WaitingIndexes(), Range(0, 100));
  // The user drags the scroll bar to the end: those on screen now come first, then the ones
  // withdrawn, from the first not yet built.
  queue.SetVisible(980, 20);
  EXPECT_TRUE(queue.WaitingIndexes().empty());
  queue.Schedule();
  EXPECT_EQ(queue.WaitingIndexes(), Join(Range(980, 1000), Range(0, 80)));
  // Scrolling within what is shown changes nothing.
  queue.SetVisible(980, 10);
  EXPECT_EQ(queue.WaitingIndexes().size(), 100u);
}

TEST(ThumbBuildQueue, DoneItemsAndThoseBeforeTheFirstOpenAreNotAskedFor) {
  cQueueFixture f(10);
  f.grid.items[5].state = THUMB_BUILT;
  f.grid.items[6].state = THUMB_FORBIDDEN;
  f.grid.items[7].state = THUMB_FAILED;
  cThumbBuildQueue& queue = f.Queue(2, 0, 10);
  EXPECT_TRUE(queue.Schedule());
  EXPECT_EQ(queue.WaitingIndexes(), (std::vector<int32_t>{2, 3, 4, 8, 9}));
}

TEST(ThumbBuildQueue, NothingLeftOnceEverythingWasAskedForAndTaken) {
  cQueueFixture f(3);
  cThumbBuildQueue& queue = f.Queue(0, 0, 3);
  EXPECT_TRUE(queue.Schedule());
  EXPECT_EQ(queue.WaitingIndexes().size(), 3u);
  // Withdrawn and asked for again: still work to do.
  queue.SetVisible(1, 5);
  EXPECT_TRUE(queue.Schedule());
  EXPECT_EQ(queue.WaitingIndexes(), (std::vector<int32_t>{1, 2, 0}));
}
