// The loop of the thumbnail worker thread: takes the oldest request, builds its thumbnail and
// leaves the result for the window thread to collect; sleeps while there is nothing to do and
// ends when told to stop.
#pragma once

#include <atomic>

#include "background/thumbcache.h"
#include "background/thumbjob.h"
#include "background/thumbrequest.h"
#include "background/threadobject.h"

class cThumbBuildWorker final : public cThreadObject {
 public:
  // shared and abortFlag (what the reader of a file polls) belong to the queue, which outlives
  // the worker's run.
  cThumbBuildWorker(cThumbQueueShared& shared, const std::atomic<bool>* abortFlag,
                    cThumbJobSettings settings);

  void Run() override;

 private:
  cThumbQueueShared& shared_;
  const std::atomic<bool>* abort_;
  cThumbJobSettings settings_;
  cThumbCache cache_;
};
