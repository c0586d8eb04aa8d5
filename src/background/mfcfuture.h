// Runs one worker object on its own thread and hands it back once the thread has ended. The
// future records how far the worker got and catches everything the worker throws, so that an
// exception never leaves the thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "background/threadobject.h"
#include "background/workerthread.h"
#include "shell/errors.h"

// States of a future.
enum : int32_t {
  FUTURE_INITIAL = 0,
  FUTURE_STARTED = 2,
  FUTURE_RUNNING = 3,
  FUTURE_FAILED = 4,    // an exception left the worker's Run
  FUTURE_FINISHED = 5,  // the worker's Run returned
};

template <class T>
class cMfcFuture final : public cThreadObject {
 public:
  cMfcFuture() = default;
  // Waits for a running worker and deletes it.
  ~cMfcFuture() {
    if (thread_.Exists()) thread_.Join();
  }

  // Takes the worker (deleting one held before) and runs it on a new thread. Throws
  // cMyThreadException 3 while a thread exists that was not joined by Get, 2 when no thread
  // can be had (the worker is kept then).
  void Start(std::unique_ptr<T> worker) {
    if (thread_.Exists()) throw cMyThreadException(kErrorThreadStartedTwice);
    worker_ = std::move(worker);
    state_.exchange(FUTURE_STARTED);
    thread_.Start(&RunThreadObject, this);
  }

  // The worker thread's part.
  void Run() override {
    state_.exchange(FUTURE_RUNNING);
    try {
      if (worker_) worker_->Run();
      state_.exchange(FUTURE_FINISHED);
    } catch (...) {
      state_.exchange(FUTURE_FAILED);
    }
  }

  // Waits for the thread and hands the worker back; the future holds none afterwards. Throws
  // cMyThreadException 4 when there is neither a thread nor a worker.
  std::unique_ptr<T> Get() {
    if (thread_.Exists())
      thread_.Join();
    else if (!worker_)
      throw cMyThreadException(kErrorThreadInactive);
    return std::move(worker_);
  }

  // Below FUTURE_FAILED the worker has not ended.
  int32_t State() const {
    int32_t expected = FUTURE_INITIAL;
    // A compare-and-exchange of 0 with 0: a full barrier that changes nothing.
    state_.compare_exchange_strong(expected, FUTURE_INITIAL);
    return expected;
  }

 private:
  // Declared before the thread, so that the thread is joined before the worker goes.
  std::unique_ptr<T> worker_;
  mutable std::atomic<int32_t> state_{FUTURE_INITIAL};
  cWorkerThread thread_;
};
