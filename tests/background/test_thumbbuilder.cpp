// The builder over a grid of its own with the real worker thread: every item gets its
// thumbnail and the timer stops, the size rule's "no thumbnails", results of replaced items are
// dropped, and leaving the folder stops and joins the worker.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "background/thumbbuilder.h"
#include "background/thumbsizepolicy.h"
#include "helpers/tempdir.h"
#include "shell/messageservice.h"
#include "shell/options.h"
#include "thumbtesting.h"

namespace {

using thumbtest::cTestGrid;

struct cBuilderFixture {
  explicit cBuilderFixture(const std::vector<std::u16string>& paths, int32_t size = 50)
      : grid(paths), builder(grid, u"") {
    options.thumbSize = size;
    policy.Reset();
    policy.Evaluate(grid.ItemCount());
  }
  // Polls as the grid's timer does until the builder is done.
  void PollToTheEnd() {
    for (int i = 0; i < 20000 && grid.timer; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      builder.Poll();
    }
  }
  cOptions options;
  cScriptedMessageService messages;
  cThumbSizePolicy policy{options, messages};
  cTestGrid grid;
  cThumbBuilder builder;
};

std::vector<std::u16string> Pictures(const lmtest::cTempDir& dir, int count, int width,
                                     int height) {
  const std::vector<uint8_t> jpeg = thumbtest::Jpeg(width, height);
  std::vector<std::u16string> paths;
  for (int i = 0; i < count; ++i) paths.push_back(dir.Write("bild" + std::to_string(i) + ".jpg", jpeg));
  return paths;
}

}  // namespace

TEST(ThumbBuilder, BuildsEveryItemThenStopsTheTimer) {
  lmtest::cTempDir dir;
  std::vector<std::u16string> paths = Pictures(dir, 6, 640, 480);
  paths.insert(paths.begin() + 3, dir.Write("kaputt.jpg", {'n', 'e', 'i', 'n'}));
  cBuilderFixture f(paths);
  f.builder.Restart(f.policy);
  EXPECT_TRUE(f.builder.Running());
  EXPECT_TRUE(f.grid.timer);
  f.PollToTheEnd();
  EXPECT_FALSE(f.grid.timer);
  EXPECT_FALSE(f.builder.Poll());
  for (size_t i = 0; i < f.grid.items.size(); ++i) {
    SCOPED_TRACE(i);
    const thumbtest::cTestItem& item = f.grid.items[i];
    if (i == 3) {
      EXPECT_EQ(item.state, THUMB_FAILED);
      EXPECT_FALSE(item.thumbnail);
      continue;
    }
    // The last one too: the worker finishes it although everything was asked for by then.
    EXPECT_EQ(item.state, THUMB_BUILT);
    ASSERT_TRUE(item.thumbnail);
    EXPECT_EQ(item.thumbnail->Width(), 50);
    EXPECT_EQ(item.thumbnail->Height(), 38);
    EXPECT_EQ(item.width, 640);
    EXPECT_EQ(item.height, 480);
    EXPECT_EQ(item.bits, 24);
  }
  EXPECT_EQ(f.grid.changed.size(), paths.size());
  // Nothing left: a new start builds nothing and starts no timer.
  f.builder.Restart(f.policy);
  EXPECT_FALSE(f.builder.Running());
  EXPECT_FALSE(f.grid.timer);
}

TEST(ThumbBuilder, NoThumbnailsWhenTheSizeRuleForbidsThem) {
  lmtest::cTempDir dir;
  cBuilderFixture f(Pictures(dir, 2, 64, 48));
  f.grid.items[0].thumbnail = std::make_shared<lm::cDib>(4, 4, 24);
  f.grid.items[0].state = THUMB_BUILT;
  f.policy.Evaluate(1000000);
  ASSERT_EQ(f.policy.Status(), cThumbSizePolicy::kImpossible);
  f.builder.Restart(f.policy);
  EXPECT_FALSE(f.builder.Running());
  for (const auto& item : f.grid.items) {
    EXPECT_EQ(item.state, THUMB_FORBIDDEN);
    EXPECT_FALSE(item.thumbnail);
  }
  // Rebuilding starts from nothing.
  f.builder.ResetAll();
  EXPECT_EQ(f.grid.items[1].state, THUMB_NONE);
}

TEST(ThumbBuilder, ResultOfAReplacedItemIsDropped) {
  lmtest::cTempDir dir;
  cBuilderFixture f(Pictures(dir, 2, 64, 48));
  auto Result = [](uint32_t id) {
    auto result = std::make_unique<cThumbResult>();
    result->index = 1;
    result->id = id;
    result->thumbnail = std::make_shared<lm::cDib>(5, 4, 24);
    result->state = THUMB_BUILT;
    return result;
  };
  f.builder.ApplyResult(Result(f.grid.items[1].id + 100));
  EXPECT_EQ(f.grid.items[1].state, THUMB_NONE);
  EXPECT_FALSE(f.grid.items[1].thumbnail);
  EXPECT_TRUE(f.grid.changed.empty());
  f.builder.ApplyResult(Result(f.grid.items[1].id));
  EXPECT_EQ(f.grid.items[1].state, THUMB_BUILT);
  EXPECT_EQ(f.grid.changed, std::vector<int>{1});
}

TEST(ThumbBuilder, FileReplacedWhileItsThumbnailIsBuiltKeepsNoStaleThumbnail) {
  lmtest::cTempDir dir;
  cBuilderFixture f(Pictures(dir, 12, 800, 600));
  f.builder.Restart(f.policy);
  // The last item is replaced (a new file, a new id) before the worker gets to it.
  f.grid.items.back().id = 999;
  f.PollToTheEnd();
  EXPECT_EQ(f.grid.items.back().state, THUMB_NONE);
  EXPECT_FALSE(f.grid.items.back().thumbnail);
  EXPECT_EQ(f.grid.items[10].state, THUMB_BUILT);
}

TEST(ThumbBuilder, LeavingTheFolderStopsAndJoinsTheWorker) {
  lmtest::cTempDir dir;
  cBuilderFixture f(Pictures(dir, 40, 1600, 1200));
  f.builder.Restart(f.policy);
  f.builder.Stop();
  EXPECT_FALSE(f.builder.Running());
  EXPECT_FALSE(f.builder.Poll());
  EXPECT_FALSE(f.grid.timer);
  int untouched = 0;
  for (const auto& item : f.grid.items) untouched += item.state == THUMB_NONE;
  // Only what arrived before the stop was handed over; the rest waits for the next start.
  EXPECT_GT(untouched, 0);
  f.builder.Restart(f.policy);
  f.PollToTheEnd();
  for (const auto& item : f.grid.items) EXPECT_EQ(item.state, THUMB_BUILT);
}
