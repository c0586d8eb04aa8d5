// The desktop trash, kept the way every Linux desktop keeps it: a trash folder holds the deleted
// files in files/ and, for each, a note in info/<name>.trashinfo saying where it came from and
// when it went. A file goes to the user's home trash when it lies on the home trash's file
// system; otherwise to the trash at the top of its own file system (.Trash/<uid> in a shared,
// sticky .Trash folder, else .Trash-<uid>). It is never copied to another file system, and no
// trash folder is ever made beside the file unless that folder is the top of its file system.
//
// Paths are the system's own bytes (not necessarily UTF-8). No symbolic link is followed: a link
// is trashed as the link, and a trash folder that is a link is not used.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace lm {

struct cTrashResult {
  int error = 0;          // 0: done; otherwise the system's error number, and nothing changed
  std::string trashedAs;  // where the trash keeps the file now
  std::string infoFile;   // its note in the trash's info/ folder
};

// Moves the file or folder at path (absolute) into the trash of its file system. On failure the
// file stays where it is, and no note is left behind.
cTrashResult MoveToTrash(const std::string& path);

// The pieces MoveToTrash is made of, each usable on its own.

// The user's home trash: $XDG_DATA_HOME/Trash, else $HOME/.local/share/Trash (an XDG_DATA_HOME
// that is not absolute does not count). Empty when no home can be found.
std::string HomeTrashPath();

// The highest folder above path (absolute) that lies on the same file system as the file
// itself: where that file system is mounted. Empty, with error set, when it cannot be found.
std::string MountTop(const std::string& path, int& error);

// Moves the file at path into the trash folder trash, making trash (its parent must exist) and
// its files/ and info/ folders with mode 0700 where they are missing. Each of them must be a
// folder of the user's own and not a link. originalPath is what the note records as the file's
// place (absolute for the home trash, relative to the top for a trash at a file system's top).
cTrashResult MoveIntoTrashFolder(const std::string& path, const std::string& trash,
                                 const std::string& originalPath);

// Moves the file at path, which lies below topdir on the same file system, into the trash at
// topdir for the user uid: topdir/.Trash/<uid> where topdir/.Trash is a real folder with the
// sticky bit, else topdir/.Trash-<uid>. A trash folder that fails its checks is passed over;
// when none serves, the error of the last one is answered.
cTrashResult MoveToTopdirTrash(const std::string& path, const std::string& topdir, uid_t uid);

// A path as the note records it: every byte but the unreserved ones (letters, digits and
// -_.!~*'()) and "/" written as %XX.
std::string PercentEncodePath(std::string_view path);

// The name under which the trash keeps a file called name at the number-th try: name itself,
// then "name.2.ext", "name.3.ext", ... The part before the extension is shortened so that the
// whole stays within maxBytes, without cutting a UTF-8 character in two where it can help it.
std::string TrashEntryName(std::string_view name, unsigned number, size_t maxBytes);

}  // namespace lm
