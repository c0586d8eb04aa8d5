// What travels between the window thread and the thumbnail worker: a request for one item's
// thumbnail and its result, and the part of a build queue both threads share.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "image/framework/dib.h"

struct cThumbRequest {
  int32_t index = 0;
  uint32_t id = 0;
  std::u16string path;
};

struct cThumbResult {
  lm::cSharedDib thumbnail;  // null when building failed
  int32_t index = 0;
  uint32_t id = 0;
  int32_t width = 0;  // of the picture
  int32_t height = 0;
  int32_t bits = 0;
  uint8_t state = 0;
};

// The requests, the results and the stop flag, under one mutex; the condition wakes the worker
// for a new request and for the stop. The abort flag goes with a stop that must not wait for
// the file being built: the reader of that file polls it without the mutex. A worker that ends
// because everything was asked for finishes its last file instead.
struct cThumbQueueShared {
  std::mutex mutex;
  std::condition_variable condition;
  std::deque<std::unique_ptr<cThumbRequest>> requests;
  std::deque<std::unique_ptr<cThumbResult>> results;
  std::atomic<bool> stop{false};
  std::atomic<bool> abort{false};
};
