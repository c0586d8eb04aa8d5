#include "support/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <random>

#include "support/nativepath.h"

namespace lm {

namespace {

// The longest part of the target's name that goes into the temporary name: enough to tell
// which file it belongs to, short enough for the name limit with any target.
constexpr size_t kNameHintBytes = 40;

// The first bytes of name, not cut inside a UTF-8 sequence.
std::string_view NameHint(std::string_view name) {
  if (name.size() <= kNameHintBytes) return name;
  size_t end = kNameHintBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

std::string RandomSuffix() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::string suffix(8, 'x');
  for (char& c : suffix) c = kChars[generator() % (sizeof kChars - 1)];
  return suffix;
}

}  // namespace

std::string NativeFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string_view NativeNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
}

void SyncFolder(const std::string& folder) {
  cUniqueFd descriptor(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (descriptor.IsOpen()) ::fsync(descriptor.Get());
}

cUniqueFd CreateTemporaryFile(const std::string& folder, std::string_view name, mode_t mode,
                              std::string& temporaryPath) {
  static_assert(1 + kNameHintBytes + 1 + 8 <= NAME_MAX);
  const std::string prefix =
      (folder.empty() ? std::string() : folder + "/") + "." + std::string(NameHint(name)) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = prefix + RandomSuffix();
    // O_EXCL makes the name ours alone and refuses a symbolic link put there in advance.
    cUniqueFd fd(
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.IsOpen()) {
      temporaryPath = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

bool cReplacingFile::Create(std::u16string_view path) {
  Discard();
  error_ = 0;
  if (!ToNativePath(path, target_) || target_.empty()) {
    error_ = ENOENT;
    return false;
  }
  struct stat st;
  mode_t mode = 0666;  // as any new file, less the user's umask
  if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Replace the file the link points to and keep the link.
    char* resolved = ::realpath(target_.c_str(), nullptr);
    if (resolved != nullptr) {
      target_ = resolved;
      std::free(resolved);
    }
  }
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  // Only a regular file is replaced: a folder, and above all a device or a FIFO, keeps its
  // place (renaming over /dev/null would put a file there).
  if (exists && !S_ISREG(st.st_mode)) {
    error_ = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    return false;
  }
  cUniqueFd fd =
      CreateTemporaryFile(NativeFolderOf(target_), NativeNameOf(target_), mode, temporary_);
  if (!fd.IsOpen()) {
    error_ = errno;
    return false;
  }
  if (exists) ::fchmod(fd.Get(), st.st_mode & 07777);
  stream_.Reset(::fdopen(fd.Get(), "wb"));
  if (!stream_) {
    error_ = errno;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
  }
  fd.Release();
  return true;
}

bool cReplacingFile::Commit() {
  if (!stream_) {
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  bool done = std::fflush(stream_.Get()) == 0 && std::ferror(stream_.Get()) == 0;
  if (!done) error_ = errno != 0 ? errno : EIO;
  if (done && ::fsync(::fileno(stream_.Get())) != 0) {
    error_ = errno;
    done = false;
  }
  if (!stream_.Close() && done) {
    error_ = errno;
    done = false;
  }
  if (done && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    done = false;
  }
  if (!done) {
    Discard();
    return false;
  }
  temporary_.clear();
  SyncFolder(NativeFolderOf(target_));
  return true;
}

void cReplacingFile::Discard() {
  stream_.Close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool WriteFileReplacing(std::u16string_view path, const std::function<bool(std::FILE*)>& write) {
  cReplacingFile file;
  if (!file.Create(path)) return false;
  if (!write(file.Get())) return false;
  return file.Commit();
}

bool WriteFileReplacing(std::u16string_view path, std::string_view bytes) {
  return WriteFileReplacing(path, [bytes](std::FILE* out) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  });
}

}  // namespace lm
