#include "platform/trash.h"


#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "support/filehandle.h"
#include "support/percentencode.h"

namespace lm {

namespace {

constexpr std::string_view kInfoSuffix = ".trashinfo";
// Longer tails after the last dot are not taken for an extension: they would leave no room for
// the name itself when it has to be shortened.
constexpr size_t kMaxExtension = 32;
// How many names are tried for one file before the trash counts as full.
constexpr unsigned kMaxTries = 100000;

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string Parent(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// An absolute path split into its folder, with every link in it resolved, and its own name,
// which is left as it is: a link there is the thing itself, not what it points to.
struct cPlace {
  int error = 0;
  std::string folder;
  std::string name;
  std::string Full() const { return Join(folder, name); }
};

cPlace PlaceOf(const std::string& path) {
  cPlace place;
  if (path.empty() || path[0] != '/') {
    place.error = EINVAL;
    return place;
  }
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const size_t slash = trimmed.rfind('/');
  place.name = trimmed.substr(slash + 1);
  if (place.name.empty() || place.name == "." || place.name == "..") {
    place.error = EINVAL;
    return place;
  }
  const std::string folder = slash == 0 ? "/" : trimmed.substr(0, slash);
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                       &std::free);
  if (!resolved) {
    place.error = errno;
    return place;
  }
  place.folder = resolved.get();
  return place;
}

// The file to be trashed: where it is, its folder held open for the rename, and what it is.
struct cSource {
  cPlace place;
  cUniqueFd folder;
  struct stat info {};
};

int OpenSource(const std::string& path, cSource& source) {
  source.place = PlaceOf(path);
  if (source.place.error) return source.place.error;
  source.folder =
      cUniqueFd(::open(source.place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!source.folder.IsOpen()) return errno;
  if (::fstatat(source.folder.Get(), source.place.name.c_str(), &source.info,
                AT_SYMLINK_NOFOLLOW) != 0) {
    return errno;
  }
  // A file its folder does not let us remove cannot go to any trash: say so before a trash
  // folder is made for it.
  if (::faccessat(source.folder.Get(), ".", W_OK | X_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

// Opens the folder name inside parent, making it with mode 0700 where it is missing. Only a real
// folder (not a link) of the user's own is accepted.
int OpenOwnFolder(int parent, const std::string& name, uid_t uid, cUniqueFd& folder) {
  if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  cUniqueFd opened(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!opened.IsOpen()) return errno;  // a link or no folder
  struct stat info;
  if (::fstat(opened.Get(), &info) != 0) return errno;
  if (info.st_uid != uid) return EACCES;
  folder = std::move(opened);
  return 0;
}

// A trash folder that passed its checks, with its files/ and info/ folders held open so that
// nothing put in their place afterwards is used.
struct cOpenTrash {
  std::string path;
  cUniqueFd files;
  cUniqueFd info;
};

int OpenTrash(int parent, const std::string& path, const std::string& name, uid_t uid,
              cOpenTrash& trash) {
  cUniqueFd top;
  if (int error = OpenOwnFolder(parent, name, uid, top)) return error;
  if (int error = OpenOwnFolder(top.Get(), "files", uid, trash.files)) return error;
  if (int error = OpenOwnFolder(top.Get(), "info", uid, trash.info)) return error;
  trash.path = path;
  return 0;
}

std::string DeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return std::string(text, length);
}

std::string NoteText(const std::string& originalPath) {
  return "[Trash Info]\nPath=" + PercentEncodePath(originalPath) +
         "\nDeletionDate=" + DeletionDate() + "\n";
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Renames without ever replacing what is at the target.
int RenameNoReplace(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
  if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: look first. The folder is the user's
  // own trash, so nobody else puts a file there between the look and the rename.
  struct stat info;
  if (::fstatat(toFolder, to.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 ? 0 : errno;
}

size_t NameLimit(int folder) {
  const long limit = ::fpathconf(folder, _PC_NAME_MAX);
  return limit > 0 && limit < NAME_MAX ? static_cast<size_t>(limit) : NAME_MAX;
}

struct cAttempt {
  cTrashResult result;
  bool trashAtFault = false;  // another trash folder might still take the file
};

cAttempt Failed(int error, bool trashAtFault) {
  cAttempt attempt;
  attempt.result.error = error;
  attempt.trashAtFault = trashAtFault;
  return attempt;
}

// The note claims a name first (made only when no note has it), is written to the disk, and only
// then the file follows under the same name; a file that cannot follow takes its note back.
cAttempt MoveInto(const cOpenTrash& trash, const cSource& source, const std::string& originalPath) {
  const std::string note = NoteText(originalPath);
  const size_t limit = std::min(NameLimit(trash.info.Get()), NameLimit(trash.files.Get()));
  for (unsigned number = 1; number <= kMaxTries; ++number) {
    const std::string entry = TrashEntryName(source.place.name, number, limit - kInfoSuffix.size());
    const std::string infoName = entry + std::string(kInfoSuffix);
    cUniqueFd info(::openat(trash.info.Get(), infoName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!info.IsOpen()) {
      if (errno == EEXIST) continue;
      return Failed(errno, true);
    }
    int error = WriteAll(info.Get(), note);
    if (!error && ::fsync(info.Get()) != 0) error = errno;
    if (!info.Close() && !error) error = errno;
    const bool renaming = error == 0;
    if (renaming) {
      error = RenameNoReplace(source.folder.Get(), source.place.name, trash.files.Get(), entry);
      if (!error) {
        cAttempt done;
        done.result.trashedAs = trash.path + "/files/" + entry;
        done.result.infoFile = trash.path + "/info/" + infoName;
        return done;
      }
    }
    ::unlinkat(trash.info.Get(), infoName.c_str(), 0);
    // A file of that name without its note: the next name.
    if (error == EEXIST) continue;
    // A note that cannot be written, or a rename refused by the trash folder (another file
    // system, no room, no permission there), leaves other trash folders to try; any other
    // failure is the file's own and would recur there.
    return Failed(error, !renaming || error == EXDEV || error == ENOSPC || error == EDQUOT ||
                             error == EACCES);
  }
  return Failed(EEXIST, true);
}

std::string ReadEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The file system a path is or would be made on: that of the path itself, else of the nearest
// folder above it that exists.
bool DeviceOf(const std::string& path, dev_t& device) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) {
    device = info.st_dev;
    return true;
  }
  for (std::string folder = Parent(path);; folder = Parent(folder)) {
    if (::stat(folder.c_str(), &info) == 0) {
      device = info.st_dev;
      return true;
    }
    if (folder == "/") return false;
  }
}

// Makes every missing folder of path (mode 0700, as the user's data folders are made).
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
  ::mkdir(path.c_str(), 0700);
}

}  // namespace

std::string HomeTrashPath() {
  std::string data = ReadEnvironment("XDG_DATA_HOME");
  if (data.empty() || data[0] != '/') {
    std::string home = ReadEnvironment("HOME");
    if (home.empty() || home[0] != '/') {
      struct passwd entry;
      struct passwd* found = nullptr;
      std::vector<char> buffer(16384);
      if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
          !found->pw_dir || found->pw_dir[0] != '/') {
        return {};
      }
      home = found->pw_dir;
    }
    data = Join(home, ".local/share");
  }
  while (data.size() > 1 && data.back() == '/') data.pop_back();
  return Join(data, "Trash");
}

std::string MountTop(const std::string& path, int& error) {
  error = 0;
  const cPlace place = PlaceOf(path);
  if (place.error) {
    error = place.error;
    return {};
  }
  struct stat info;
  if (::lstat(place.Full().c_str(), &info) != 0) {
    error = errno;
    return {};
  }
  const dev_t device = info.st_dev;
  std::string top = place.folder;
  if (::stat(top.c_str(), &info) != 0) {
    error = errno;
    return {};
  }
  // The path is itself where a file system is mounted: no folder of its own file system is
  // above it.
  if (info.st_dev != device) {
    error = EBUSY;
    return {};
  }
  while (top != "/") {
    const std::string parent = Parent(top);
    if (::stat(parent.c_str(), &info) != 0) {
      error = errno;
      return {};
    }
    if (info.st_dev != device) break;
    top = parent;
  }
  return top;
}

cTrashResult MoveIntoTrashFolder(const std::string& path, const std::string& trash,
                                 const std::string& originalPath) {
  cSource source;
  cTrashResult failed;
  if ((failed.error = OpenSource(path, source))) return failed;
  const cPlace place = PlaceOf(trash);
  if ((failed.error = place.error)) return failed;
  cUniqueFd parent(::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.IsOpen()) {
    failed.error = errno;
    return failed;
  }
  cOpenTrash opened;
  if ((failed.error = OpenTrash(parent.Get(), place.Full(), place.name, ::geteuid(), opened))) {
    return failed;
  }
  return MoveInto(opened, source, originalPath).result;
}

cTrashResult MoveToTopdirTrash(const std::string& path, const std::string& topdir, uid_t uid) {
  cSource source;
  cTrashResult failed;
  if ((failed.error = OpenSource(path, source))) return failed;
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(topdir.c_str(), nullptr),
                                                       &std::free);
  if (!resolved) {
    failed.error = errno;
    return failed;
  }
  const std::string top = resolved.get();
  // The note records the place below the top, so that it stays true wherever the file system
  // is mounted next time.
  const std::string full = source.place.Full();
  const std::string prefix = top == "/" ? "/" : top + "/";
  if (full.compare(0, prefix.size(), prefix) != 0) {
    failed.error = EXDEV;
    return failed;
  }
  const std::string relative = full.substr(prefix.size());
  cUniqueFd topFolder(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!topFolder.IsOpen()) {
    failed.error = errno;
    return failed;
  }
  const std::string uidName = std::to_string(uid);

  // The shared trash counts only as a real folder with the sticky bit, so that no user can take
  // away another's trash; otherwise it is passed over.
  cUniqueFd shared(
      ::openat(topFolder.Get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info;
  if (shared.IsOpen() && ::fstat(shared.Get(), &info) == 0 && (info.st_mode & S_ISVTX)) {
    cOpenTrash trash;
    if (OpenTrash(shared.Get(), Join(Join(top, ".Trash"), uidName), uidName, uid, trash) == 0) {
      cAttempt attempt = MoveInto(trash, source, relative);
      if (attempt.result.error == 0 || !attempt.trashAtFault) return attempt.result;
    }
  }

  const std::string ownName = ".Trash-" + uidName;
  cOpenTrash trash;
  if ((failed.error = OpenTrash(topFolder.Get(), Join(top, ownName), ownName, uid, trash))) {
    return failed;
  }
  return MoveInto(trash, source, relative).result;
}

cTrashResult MoveToTrash(const std::string& path) {
  cTrashResult failed;
  const cPlace place = PlaceOf(path);
  if ((failed.error = place.error)) return failed;
  const std::string full = place.Full();
  struct stat info;
  if (::lstat(full.c_str(), &info) != 0) {
    failed.error = errno;
    return failed;
  }
  // The home trash takes what lies on its own file system, and nothing else: a file is never
  // copied into the trash.
  const std::string home = HomeTrashPath();
  dev_t homeDevice;
  if (!home.empty() && DeviceOf(home, homeDevice) && homeDevice == info.st_dev) {
    MakeFolders(Parent(home));
    return MoveIntoTrashFolder(full, home, full);
  }
  const std::string top = MountTop(full, failed.error);
  if (top.empty()) return failed;
  return MoveToTopdirTrash(full, top, ::geteuid());
}

std::string PercentEncodePath(std::string_view path) {
  // The unreserved characters of URIs, and the slashes between the names.
  return PercentEncode(path, "-_.!~*'()/");
}

std::string TrashEntryName(std::string_view name, unsigned number, size_t maxBytes) {
  const size_t dot = name.rfind('.');
  std::string_view extension;
  if (dot != std::string_view::npos && dot > 0 && name.size() - dot <= kMaxExtension) {
    extension = name.substr(dot);
  }
  const std::string suffix = number > 1 ? "." + std::to_string(number) : std::string();
  if (suffix.size() + extension.size() >= maxBytes) extension = {};
  std::string_view base = name.substr(0, name.size() - extension.size());
  if (suffix.size() >= maxBytes) return suffix.substr(0, maxBytes);
  const size_t room = maxBytes - suffix.size() - extension.size();
  if (base.size() > room) {
    // Cut before the UTF-8 character the cut would split, where the bytes are UTF-8 at all.
    size_t keep = room;
    const auto continues = [&](size_t at) {
      return (static_cast<unsigned char>(base[at]) & 0xC0) == 0x80;
    };
    while (keep > 0 && room - keep < 3 && continues(keep)) --keep;
    if (keep == 0 || continues(keep)) keep = room;
    base = base.substr(0, keep);
  }
  std::string entry(base);
  entry += suffix;
  entry += extension;
  return entry;
}

}  // namespace lm
