#include "platform/filetransfer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/trash.h"
#include "support/filehandle.h"
#include "support/nativepath.h"
#include "support/paths.h"
#include "support/regularfile.h"
#include "support/replacefile.h"
#include "support/utf.h"

namespace lm {

namespace {

cTransferResult Result(eTransfer outcome, int error = 0) {
  cTransferResult result;
  result.outcome = outcome;
  result.error = error;
  return result;
}

cTransferResult Failed(int error) {
  return Result(eTransfer::kFailed, error == 0 ? EIO : error);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Renames without replacing; EEXIST when the target is there. Falls back to a test and a plain
// rename where the file system cannot refuse by itself.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The system's names of source and target; false when either names nothing the program may act
// on (too long for the path limit, or not a name at all).
bool NativePair(std::u16string_view source, std::u16string_view target, std::string& from,
                std::string& to) {
  return ToNativePath(source, from) && !from.empty() && ToNativePath(target, to) && !to.empty();
}

// Writes the whole of the open source into a new temporary file beside target, flushed to the
// disk, with the source's permissions and modification time. Returns 0 and the temporary name.
int CopyToTemporary(int in, const struct stat& sourceStat, const std::string& target,
                    std::string& temporary) {
  cUniqueFd out =
      CreateTemporaryFile(NativeFolderOf(target), NativeNameOf(target), 0600, temporary);
  if (!out.IsOpen()) return errno;
  int error = 0;
  char buffer[1 << 16];
  uint64_t copied = 0;
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out.Get(), buffer + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        error = errno;
        break;
      }
      done += put;
    }
    if (error != 0) break;
    copied += static_cast<uint64_t>(got);
  }
  // The copy counts only when it is as long as the source and on the disk.
  if (error == 0 && copied != static_cast<uint64_t>(sourceStat.st_size)) error = EIO;
  if (error == 0 && ::fsync(out.Get()) != 0) error = errno;
  if (error == 0) {
    ::fchmod(out.Get(), sourceStat.st_mode & 07777);
    const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::futimens(out.Get(), times);
  }
  if (!out.Close() && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    temporary.clear();
  }
  return error;
}

// The common part of copying and moving across file systems: the copy is complete in its
// place, and its name on the disk, when this returns done.
cTransferResult CopyInto(std::u16string_view source, const std::string& to,
                         const cReplaceQuestion& mayReplace, bool* replaced) {
  *replaced = false;
  // Only a regular file is copied: a FIFO or a device would block or never end.
  int openError = 0;
  cUniqueFd in = OpenRegularFile(source, &openError);
  if (!in.IsOpen()) return Failed(openError);
  struct stat sourceStat;
  if (::fstat(in.Get(), &sourceStat) != 0) return Failed(errno);
  struct stat targetStat;
  const bool exists = ::stat(to.c_str(), &targetStat) == 0;
  if (exists && SameFile(sourceStat, targetStat)) return Result(eTransfer::kDeclined);
  if (exists && S_ISDIR(targetStat.st_mode)) return Failed(EISDIR);
  if (exists && !S_ISREG(targetStat.st_mode)) return Failed(kNotRegularFile);
  if (exists && mayReplace && !mayReplace()) return Result(eTransfer::kDeclined);
  std::string temporary;
  const int error = CopyToTemporary(in.Get(), sourceStat, to, temporary);
  in.Close();
  if (error != 0) return Failed(error);
  const int placed = exists ? (::rename(temporary.c_str(), to.c_str()) == 0 ? 0 : errno)
                            : RenameNoReplace(temporary, to);
  if (placed != 0) {
    ::unlink(temporary.c_str());
    return Failed(placed);
  }
  SyncFolder(NativeFolderOf(to));
  *replaced = exists;
  return Result(eTransfer::kDone);
}

// A name the file actions act on: a regular file, or a symbolic link (the link itself is
// renamed, moved and deleted; a copy takes what it points to). Anything else (a folder, a
// FIFO, a device, a socket) is refused with its error number.
int ActionSourceError(const std::string& path, struct stat& st) {
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
}

}  // namespace

cTransferResult CopyFileSafely(std::u16string_view source, std::u16string_view target,
                               const cReplaceQuestion& mayReplace) {
  std::string from, to;
  if (!NativePair(source, target, from, to)) return Failed(ENAMETOOLONG);
  bool replaced = false;
  return CopyInto(source, to, mayReplace, &replaced);
}

cTransferResult MoveFileSafely(std::u16string_view source, std::u16string_view target,
                               const cReplaceQuestion& mayReplace) {
  std::string from, to;
  if (!NativePair(source, target, from, to)) return Failed(ENAMETOOLONG);
  struct stat sourceStat;
  if (const int error = ActionSourceError(from, sourceStat); error != 0) return Failed(error);
  struct stat targetStat;
  const bool exists = ::lstat(to.c_str(), &targetStat) == 0;
  if (exists && SameFile(sourceStat, targetStat)) return Result(eTransfer::kDeclined);
  if (exists && S_ISDIR(targetStat.st_mode)) return Failed(EISDIR);
  if (exists && !S_ISREG(targetStat.st_mode) && !S_ISLNK(targetStat.st_mode))
    return Failed(kNotRegularFile);
  if (exists && mayReplace && !mayReplace()) return Result(eTransfer::kDeclined);
  const int renamed =
      exists ? (::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno) : RenameNoReplace(from, to);
  if (renamed == 0) {
    SyncFolder(NativeFolderOf(to));
    return Result(eTransfer::kDone);
  }
  if (renamed != EXDEV) return Failed(renamed);
  // Another file system: copy, and let the source go only when the copy is whole in its place
  // and on the disk. A link moved there becomes a copy of what it points to.
  bool replaced = false;
  const cTransferResult copied = CopyInto(source, to, {}, &replaced);
  if (copied.outcome != eTransfer::kDone) return copied;
  struct stat placed;
  struct stat content;
  if (::stat(to.c_str(), &placed) != 0 || ::stat(from.c_str(), &content) != 0 ||
      placed.st_size != content.st_size)
    return Failed(EIO);
  if (::unlink(from.c_str()) != 0) return Failed(errno);  // both copies remain
  SyncFolder(NativeFolderOf(from));
  return Result(eTransfer::kDone);
}

cTransferResult RenameFileSafely(std::u16string_view source, std::u16string_view target) {
  std::string from, to;
  if (!NativePair(source, target, from, to)) return Failed(ENAMETOOLONG);
  struct stat sourceStat;
  if (const int error = ActionSourceError(from, sourceStat); error != 0) return Failed(error);
  const int renamed = RenameNoReplace(from, to);
  if (renamed != 0) return Failed(renamed);
  SyncFolder(NativeFolderOf(to));
  return Result(eTransfer::kDone);
}

cTransferResult DeleteToTrash(std::u16string_view path,
                              const std::function<bool()>& mayDeleteForGood) {
  std::string name;
  if (!ToNativePath(path, name) || name.empty()) return Failed(ENAMETOOLONG);
  struct stat st;
  if (const int error = ActionSourceError(name, st); error != 0) return Failed(error);
  const cTrashResult trashed = MoveToTrash(name);
  if (trashed.error == 0) {
    cTransferResult done = Result(eTransfer::kDone);
    done.trashedAs = FromNativePath(trashed.trashedAs);
    return done;
  }
  // No trash can take it: deleting for good only when the user says so.
  if (!mayDeleteForGood || !mayDeleteForGood()) return Result(eTransfer::kCancelled);
  if (::unlink(name.c_str()) != 0) return Failed(errno);
  SyncFolder(NativeFolderOf(name));
  return Result(eTransfer::kDone);
}

std::u16string SystemErrorText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return u"Zugriff verweigert.";
    case ENOSPC:
    case EDQUOT:
      return u"Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.";
    case ENOENT:
      return u"Die Datei oder der Ordner ist nicht vorhanden.";
    case EROFS:
      return u"Der Datenträger ist schreibgeschützt.";
    case EEXIST:
      return u"Eine Datei dieses Namens ist bereits vorhanden.";
    case EISDIR:
      return u"Ein Ordner dieses Namens ist vorhanden.";
    case ENAMETOOLONG:
      return u"Der Name ist zu lang.";
    case kNotRegularFile:
      return u"Das ist keine gewöhnliche Datei (etwa ein Gerät oder eine Pipe).";
    case EIO:
      return u"Ein- oder Ausgabefehler.";
    default:
      return u"Systemfehler " + FromUtf8(std::to_string(error)) + u".";
  }
}

}  // namespace lm
