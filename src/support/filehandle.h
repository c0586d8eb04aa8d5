// Owners of an open C stream and of a file descriptor: each closes what it holds when it goes,
// so no path out of a function has to close by hand. Where the result of closing matters (a file
// that was written), call Close() and look at its answer.
#pragma once

#include <cstdio>
#include <utility>

#include <unistd.h>

namespace lm {

class cUniqueFile {
 public:
  cUniqueFile() = default;
  explicit cUniqueFile(std::FILE* stream) : stream_(stream) {}
  ~cUniqueFile() { Close(); }
  cUniqueFile(cUniqueFile&& other) noexcept : stream_(std::exchange(other.stream_, nullptr)) {}
  cUniqueFile& operator=(cUniqueFile&& other) noexcept {
    if (this != &other) {
      Close();
      stream_ = std::exchange(other.stream_, nullptr);
    }
    return *this;
  }
  cUniqueFile(const cUniqueFile&) = delete;
  cUniqueFile& operator=(const cUniqueFile&) = delete;

  std::FILE* Get() const { return stream_; }
  explicit operator bool() const { return stream_ != nullptr; }
  // Closes the stream now; true when there was none or it closed without error.
  bool Close() {
    if (!stream_) return true;
    return std::fclose(std::exchange(stream_, nullptr)) == 0;
  }
  // Closes what is held and takes stream in its place.
  void Reset(std::FILE* stream = nullptr) {
    Close();
    stream_ = stream;
  }

 private:
  std::FILE* stream_ = nullptr;
};

class cUniqueFd {
 public:
  cUniqueFd() = default;
  explicit cUniqueFd(int fd) : fd_(fd) {}
  ~cUniqueFd() { Close(); }
  cUniqueFd(cUniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  cUniqueFd& operator=(cUniqueFd&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  cUniqueFd(const cUniqueFd&) = delete;
  cUniqueFd& operator=(const cUniqueFd&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Gives up ownership: the caller closes the descriptor.
  int Release() { return std::exchange(fd_, -1); }
  // Closes the descriptor now; true when there was none or it closed without error.
  bool Close() {
    if (fd_ < 0) return true;
    return ::close(std::exchange(fd_, -1)) == 0;
  }

 private:
  int fd_ = -1;
};

}  // namespace lm
