// A file size limit for the time of one scope, as a full disk shows it to the program: writes
// beyond the limit fail (the signal that would end the process is ignored meanwhile).
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace lmtest {

class cFileSizeLimit {
 public:
  explicit cFileSizeLimit(size_t bytes) {
    active_ = getrlimit(RLIMIT_FSIZE, &before_) == 0;
    if (!active_) return;
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before_;
    small.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~cFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  cFileSizeLimit(const cFileSizeLimit&) = delete;
  cFileSizeLimit& operator=(const cFileSizeLimit&) = delete;

  // The limit is in force.
  bool Active() const { return active_; }

 private:
  rlimit before_{};
  void (*previousHandler_)(int) = SIG_DFL;
  bool active_ = false;
};

}  // namespace lmtest
