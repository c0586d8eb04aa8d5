/*
 * Runs on the worker thread: it drains the queue's shared request list, oldest first, and leaves
 * one result per request in the shared result list.
 */
#include "background/thumbbuildworker.h"

#include <utility>

cThumbBuildWorker::cThumbBuildWorker(cThumbQueueShared& shared, const std::atomic<bool>* abortFlag,
                                     cThumbJobSettings settings)
    : shared_(shared),
      abort_(abortFlag),
      settings_(std::move(settings)),
      cache_(settings_.cacheFolder) {}

void cThumbBuildWorker::Run() {
  std::unique_lock lock(shared_.mutex);
  // Stop is tested before each request, so requests still waiting when it is set are never built.
  while (!shared_.stop.load(std::memory_order_relaxed)) {
    if (shared_.requests.empty()) {
      shared_.condition.wait(lock, [this] {
        return shared_.stop.load(std::memory_order_relaxed) || !shared_.requests.empty();
      });
      continue;
    }
    std::unique_ptr<cThumbRequest> request = std::move(shared_.requests.front());
    shared_.requests.pop_front();
    // The lock is released while the file is built, so the window thread can add and withdraw
    // requests in the meantime.
    lock.unlock();

    cThumbJob job(settings_, cache_, abort_, request->path);
    job.Run();
    auto result = std::make_unique<cThumbResult>();
    result->thumbnail = job.Thumbnail();
    result->index = request->index;
    result->id = request->id;
    result->width = job.PictureSize().width;
    result->height = job.PictureSize().height;
    result->bits = job.PictureSize().bits;
    result->state = job.State();

    lock.lock();
    // Nobody is woken: the grid collects results on its timer.
    shared_.results.push_back(std::move(result));
  }
}
