/*
 * Wraps one std::thread: a second start, a join without a thread and a refused start become
 * cMyThreadException, and the destructor joins any thread still joinable.
 */
#include "background/workerthread.h"

#include <system_error>

#include "shell/errors.h"

cWorkerThread::~cWorkerThread() {
  if (thread_.joinable()) thread_.join();
}

void cWorkerThread::Start(tEntry entry, cThreadObject* argument) {
  if (thread_.joinable()) throw cMyThreadException(kErrorThreadStartedTwice);
  try {
    thread_ = std::thread(entry, argument);
  } catch (const std::system_error&) {
    throw cMyThreadException(kErrorThreadStart);
  }
}

void cWorkerThread::Join() {
  if (!thread_.joinable()) throw cMyThreadException(kErrorThreadInactive);
  thread_.join();
}
