// The requests of one folder's thumbnails: which items are asked for in which order (the items
// on screen first, at most 100 waiting, withdrawn when the visible range moves), the worker
// that builds them, and handing its results to the builder. Everything but the shared part
// belongs to the window thread.
#pragma once

#include <cstdint>
#include <vector>

#include "background/mfcfuture.h"
#include "background/thumbbuildworker.h"
#include "background/thumbjob.h"
#include "background/thumbrequest.h"

class cThumbBuilder;

class cThumbBuildQueue {
 public:
  // At most this many requests wait for the worker.
  static constexpr int kMaxWaiting = 100;

  cThumbBuildQueue(cThumbBuilder& owner, cThumbJobSettings settings, int itemCount);
  // Withdraws the requests, stops the worker and waits for it.
  ~cThumbBuildQueue();
  cThumbBuildQueue(const cThumbBuildQueue&) = delete;
  cThumbBuildQueue& operator=(const cThumbBuildQueue&) = delete;

  // Items before firstOpen are done; the visible ones come first. Arranges the positions and
  // starts the worker (the thread exceptions pass on when it cannot be started).
  void Init(int firstOpen, int visibleFirst, int visibleCount);
  // The positions alone, without a worker: what Init does before it starts one.
  void Arrange(int firstOpen, int visibleFirst, int visibleCount);
  // The items of the waiting requests, oldest first.
  std::vector<int32_t> WaitingIndexes();
  // The visible range moved: pending requests are withdrawn and asked again in the new order.
  void SetVisible(int first, int count);
  // Tops the waiting requests up to kMaxWaiting; true while items remain to be asked for or
  // requests wait.
  bool Schedule();
  // Schedules, lets the worker end once everything was asked for, and hands the results that
  // arrived to the builder; true while the builder must keep polling.
  bool Poll();
  // Tells the worker to end at once: the reading under way is aborted.
  void Stop();
  // Tells the worker to end once the file it is building is done.
  void EndWhenDone();

  int32_t FutureState() const { return future_.State(); }
  size_t WaitingRequests();
  int FirstOpen() const { return firstOpen_; }
  int ScanPos() const { return scanPos_; }
  int VisibleFirst() const { return visibleFirst_; }
  int VisibleEnd() const { return visibleEnd_; }

 private:
  // Asks for the items from scanPos up to limit while budget lasts; true when the budget ran out
  // before the limit.
  bool Enqueue(int limit, int& budget);
  // The first index from `from` on not yet asked for, -1 when none.
  int FirstUnqueued(int from) const;
  void ApplyResults();

  cThumbBuilder& owner_;
  cThumbJobSettings settings_;
  int itemCount_;
  cThumbQueueShared shared_;
  std::vector<uint8_t> queued_;  // 1: requested, or not to be requested
  int scanPos_ = 0;
  int firstOpen_ = 0;
  int visibleFirst_ = 0;
  int visibleEnd_ = 0;
  bool started_ = false;
  // Last, so that the worker is joined before the shared part goes.
  cMfcFuture<cThumbBuildWorker> future_;
};
