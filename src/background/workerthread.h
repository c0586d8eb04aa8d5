// One platform thread, started once and joined once. Misuse is answered with the thread
// exceptions: a second start, a join without a thread, a thread the system does not give.
#pragma once

#include <thread>

#include "background/threadobject.h"

class cWorkerThread {
 public:
  using tEntry = void (*)(cThreadObject*);

  cWorkerThread() = default;
  // Waits for a thread still running; never throws.
  ~cWorkerThread();
  cWorkerThread(const cWorkerThread&) = delete;
  cWorkerThread& operator=(const cWorkerThread&) = delete;

  // Starts entry(argument) on a new thread. Throws cMyThreadException 3 when a thread exists
  // (even one that has ended but was not joined), 2 when the system refuses a new one.
  void Start(tEntry entry, cThreadObject* argument);
  // Waits for the thread to end; afterwards there is none. Throws cMyThreadException 4 when
  // there is no thread.
  void Join();
  bool Exists() const { return thread_.joinable(); }

 private:
  std::thread thread_;
};
