/*
 * Drives background thumbnail building for a grid. Restart counts the items still to build, then
 * marks every item forbidden, does nothing, or creates a build queue seeded with the first open
 * item and the visible range, and starts the grid's poll timer. Each Poll passes the current
 * visible range to the queue and stops the timer once the queue reports no more work or no queue
 * exists. ApplyResult stores finished thumbnails in their items.
 */
#include "background/thumbbuilder.h"

#include <utility>

#include "background/thumbsizepolicy.h"

cThumbBuilder::cThumbBuilder(cThumbGrid& grid, std::u16string cacheFolder)
    : grid_(grid), cacheFolder_(std::move(cacheFolder)) {}

cThumbBuilder::~cThumbBuilder() {
  Stop();
}

void cThumbBuilder::Restart(const cThumbSizePolicy& policy) {
  // Dropping the old queue first ends the previous run before the counts are taken afresh.
  queue_.reset();
  size_ = policy.BuildSize();

  itemCount_ = grid_.ItemCount();
  doneCount_ = 0;
  firstOpen_ = -1;
  for (int i = 0; i < itemCount_; ++i) {
    const cThumbItem* item = grid_.Item(i);
    // Missing items and items at THUMB_FORBIDDEN or above count as done; firstOpen_ is the lowest
    // other index, or -1.
    if (!item || item->ThumbState() >= THUMB_FORBIDDEN)
      ++doneCount_;
    else if (firstOpen_ < 0)
      firstOpen_ = i;
  }
  if (itemCount_ <= 0) return;
  // When no size is possible, every existing item is marked forbidden and redrawn, and no queue is
  // made.
  if (policy.Status() == cThumbSizePolicy::kImpossible) {
    for (int i = 0; i < itemCount_; ++i) {
      if (cThumbItem* item = grid_.Item(i)) {
        item->DropThumbnail(THUMB_FORBIDDEN);
        grid_.ItemChanged(i);
      }
    }
    return;
  }
  // Example: with 10 items all done, no queue is made and the poll timer never starts.
  if (policy.Status() == cThumbSizePolicy::kUndecided || size_ <= 0 || doneCount_ >= itemCount_)
    return;

  cThumbJobSettings settings;
  settings.size = size_;
  settings.autoRotate = policy.AutoRotate();
  settings.cacheFolder = cacheFolder_;
  queue_ = std::make_unique<cThumbBuildQueue>(*this, std::move(settings), itemCount_);
  int first = 0, count = 0;
  grid_.VisibleRange(first, count);
  queue_->Init(firstOpen_, first, count);
  grid_.StartPollTimer();
  Poll();
}

bool cThumbBuilder::Poll() {
  if (!queue_) {
    grid_.StopPollTimer();
    return false;
  }
  int first = 0, count = 0;
  grid_.VisibleRange(first, count);
  queue_->SetVisible(first, count);
  // The timer keeps running only while the queue still reports work.
  if (queue_->Poll()) return true;
  grid_.StopPollTimer();
  return false;
}

void cThumbBuilder::ApplyResult(std::unique_ptr<cThumbResult> result) {
  if (!result) return;
  cThumbItem* item = grid_.Item(result->index);
  // A replaced item has a new id: what was built for the old one is thrown away.
  if (!item || item->Id() != result->id) return;
  item->TakeThumbnail(std::move(result->thumbnail), result->width, result->height, result->bits,
                      result->state);
  grid_.ItemChanged(result->index);
}

void cThumbBuilder::ResetAll() {
  for (int i = 0, n = grid_.ItemCount(); i < n; ++i)
    if (cThumbItem* item = grid_.Item(i)) item->DropThumbnail(THUMB_NONE);
}

void cThumbBuilder::Stop() {
  queue_.reset();
}
