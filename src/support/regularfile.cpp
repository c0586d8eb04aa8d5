/*
 * Opens a path read-only only when it names a regular file, checking with stat before the open and
 * with fstat on the descriptor after, then restoring blocking reads. Both public functions go
 * through Open and report its error number.
 */
#include "support/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/nativepath.h"

namespace lm {

namespace {

int TypeError(mode_t mode) {
  if (S_ISREG(mode)) return 0;
  // A FIFO, device or socket gives kNotRegularFile; 0 means a regular file.
  return S_ISDIR(mode) ? EISDIR : kNotRegularFile;
}

cUniqueFd Open(std::u16string_view path, int& error) {
  std::string native;
  if (path.empty() || !ToNativePath(path, native)) {
    error = ENOENT;
    return {};
  }
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) {
    error = errno;
    return {};
  }
  if ((error = TypeError(st.st_mode)) != 0) return {};
  // Non-blocking, so that a FIFO put in its place since the check cannot hold the open.
  cUniqueFd fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.IsOpen()) {
    error = errno;
    return {};
  }
  if (::fstat(fd.Get(), &st) != 0) {
    error = errno;
    return {};
  }
  // Checks the object actually opened, so a name swapped after the stat is still refused.
  if ((error = TypeError(st.st_mode)) != 0) return {};
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  // When F_GETFL fails, the descriptor stays non-blocking.
  if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

cUniqueFd OpenRegularFile(std::u16string_view path, int* error) {
  int failure = 0;
  cUniqueFd fd = Open(path, failure);
  if (error != nullptr) *error = failure;
  return fd;
}

cUniqueFile OpenRegularFileStream(std::u16string_view path, int* error) {
  int failure = 0;
  cUniqueFd fd = Open(path, failure);
  cUniqueFile stream;
  if (fd.IsOpen()) {
    stream.Reset(::fdopen(fd.Get(), "rb"));
    if (stream) {
      // The stream now owns the descriptor; releasing it keeps fd's destructor from closing it a
      // second time.
      fd.Release();
    } else {
      failure = errno;
    }
  }
  if (error != nullptr) *error = failure;
  return stream;
}

}  // namespace lm
