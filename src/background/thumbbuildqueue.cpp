/*
 * Turns the grid's items into requests for the worker thread, and the worker's results back into
 * items. Init fixes the done prefix and the visible range, then starts the worker. Poll, on the
 * grid's timer, calls Schedule to top up the shared request list and then drains the shared
 * results into the builder. SetVisible withdraws the waiting requests and restarts the scan at the
 * new range. queued_ marks each index already asked for or skipped, so an item is requested again
 * only after its request was withdrawn.
 */
#include "background/thumbbuildqueue.h"

#include <algorithm>
#include <utility>

#include "background/thumbbuilder.h"
#include "background/thumbgrid.h"

cThumbBuildQueue::cThumbBuildQueue(cThumbBuilder& owner, cThumbJobSettings settings,
                                   int itemCount)
    : owner_(owner),
      settings_(std::move(settings)),
      itemCount_(std::max(0, itemCount)),
      queued_(static_cast<size_t>(itemCount_), 0) {}

// Emptying both lists first keeps the worker from starting another request and drops results
// nobody will apply; only then is the worker stopped and, if Init started it, waited for.
cThumbBuildQueue::~cThumbBuildQueue() {
  {
    std::lock_guard lock(shared_.mutex);
    shared_.requests.clear();
    shared_.results.clear();
  }
  Stop();
  if (started_) future_.Get();
}

void cThumbBuildQueue::Init(int firstOpen, int visibleFirst, int visibleCount) {
  Arrange(firstOpen, visibleFirst, visibleCount);
  started_ = true;
  future_.Start(std::make_unique<cThumbBuildWorker>(shared_, &shared_.abort, settings_));
}

void cThumbBuildQueue::Arrange(int firstOpen, int visibleFirst, int visibleCount) {
  // firstOpen is clamped so that the fill below stays inside queued_: with 10 items, 12 becomes
  // 10. The int64 sum keeps the visible end at INT32_MAX at most instead of overflowing.
  firstOpen_ = std::clamp(firstOpen, 0, itemCount_);
  visibleFirst_ = std::max(0, visibleFirst);
  visibleEnd_ = static_cast<int>(
      std::min<int64_t>(int64_t{visibleFirst_} + std::max(0, visibleCount), INT32_MAX));
  scanPos_ = std::max(visibleFirst_, firstOpen_);
  std::fill(queued_.begin(), queued_.begin() + firstOpen_, 1);
}

void cThumbBuildQueue::SetVisible(int first, int count) {
  first = std::max(0, first);
  const int end =
      static_cast<int>(std::min<int64_t>(int64_t{first} + std::max(0, count), INT32_MAX));
  // Nothing changes when the range starts at the same item and the old end covers the new one, or
  // when every visible item lies before firstOpen and is already done.
  if ((first == visibleFirst_ && visibleEnd_ >= end) || end < firstOpen_) return;
  {
    std::lock_guard lock(shared_.mutex);
    // Popping from the back clears each withdrawn index in queued_, so the scan asks for it again
    // in the new order.
    while (!shared_.requests.empty()) {
      const int32_t index = shared_.requests.back()->index;
      if (index >= 0 && index < itemCount_) queued_[static_cast<size_t>(index)] = 0;
      shared_.requests.pop_back();
    }
  }
  if (firstOpen_ >= 0) firstOpen_ = FirstUnqueued(firstOpen_);
  visibleFirst_ = std::max(first, firstOpen_);
  visibleEnd_ = std::max(end, visibleFirst_);
  scanPos_ = visibleFirst_;
}

bool cThumbBuildQueue::Schedule() {
  int budget;
  {
    std::lock_guard lock(shared_.mutex);
    budget = std::max(0, kMaxWaiting - static_cast<int>(shared_.requests.size()));
  }
  int limit = scanPos_ < visibleEnd_ ? visibleEnd_ : itemCount_;
  // The loop ends: with budget 0 and items left, Enqueue returns true at once; otherwise a found
  // open index lies below itemCount, and the next Enqueue either marks it or runs out of budget.
  for (;;) {
    if (Enqueue(limit, budget)) return true;
    // firstOpen itself moves only when requests are withdrawn: every request lies at or after
    // it, so that a withdrawn one is always found again from there.
    const int open = firstOpen_ < 0 ? -1 : FirstUnqueued(firstOpen_);
    if (open < 0) return WaitingRequests() > 0;
    scanPos_ = open;
    limit = itemCount_;
  }
}

bool cThumbBuildQueue::Enqueue(int limit, int& budget) {
  limit = std::min(limit, itemCount_);
  cThumbGrid& grid = owner_.Grid();
  while (scanPos_ < limit) {
    // The budget is checked before an index is taken: with 97 waiting, exactly 3 items are asked
    // for, and scanPos stops at the next one.
    if (budget <= 0) return true;
    const int index = scanPos_++;
    uint8_t& queued = queued_[static_cast<size_t>(index)];
    if (queued) continue;
    // The index is marked before the checks, so one without an item, or at THUMB_FORBIDDEN or
    // later, is skipped for good rather than tried on every scan.
    queued = 1;
    cThumbItem* item = grid.Item(index);
    if (!item || item->ThumbState() >= THUMB_FORBIDDEN) continue;
    auto request = std::make_unique<cThumbRequest>();
    request->index = index;
    request->id = item->Id();
    request->path = item->FullPath();
    {
      std::lock_guard lock(shared_.mutex);
      shared_.requests.push_back(std::move(request));
    }
    shared_.condition.notify_one();
    --budget;
  }
  return false;
}

int cThumbBuildQueue::FirstUnqueued(int from) const {
  for (int i = std::max(0, from); i < itemCount_; ++i)
    if (!queued_[static_cast<size_t>(i)]) return i;
  return -1;
}

bool cThumbBuildQueue::Poll() {
  const bool work = Schedule();
  // false from Schedule means nothing is left to ask for and no request waits. While the future's
  // state is below FUTURE_FAILED, polling goes on for the results still to come; otherwise the
  // last results are applied and false ends the polling.
  if (!work) {
    // Everything was asked for: the worker ends after the file it is building.
    EndWhenDone();
    if (future_.State() < FUTURE_FAILED) {
      ApplyResults();
      return true;
    }
  }
  ApplyResults();
  return work;
}

void cThumbBuildQueue::Stop() {
  shared_.abort.store(true, std::memory_order_relaxed);
  EndWhenDone();
}

void cThumbBuildQueue::EndWhenDone() {
  {
    std::lock_guard lock(shared_.mutex);
    shared_.stop.store(true, std::memory_order_relaxed);
  }
  shared_.condition.notify_all();
}

size_t cThumbBuildQueue::WaitingRequests() {
  std::lock_guard lock(shared_.mutex);
  return shared_.requests.size();
}

std::vector<int32_t> cThumbBuildQueue::WaitingIndexes() {
  std::lock_guard lock(shared_.mutex);
  std::vector<int32_t> indexes;
  for (const auto& request : shared_.requests) indexes.push_back(request->index);
  return indexes;
}

// Each result is taken out under the lock but handed to the builder outside it, so the worker can
// keep adding results meanwhile.
void cThumbBuildQueue::ApplyResults() {
  for (;;) {
    std::unique_ptr<cThumbResult> result;
    {
      std::lock_guard lock(shared_.mutex);
      if (shared_.results.empty()) return;
      result = std::move(shared_.results.front());
      shared_.results.pop_front();
    }
    owner_.ApplyResult(std::move(result));
  }
}
