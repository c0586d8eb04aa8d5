// Every change of the shown folder: into a folder of the list, up, to "Computer", to a folder
// chosen in the tree, to a typed or start path, and the refresh. The navigator decides which
// location is read next (the target), checks that it can be reached, asks for a missing medium,
// falls back to the nearest reachable ancestor, and remembers which entry to select after the
// reading. The folder window then reads the target into the listing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "browse/folderlisting.h"

class cMessageService;
class cVolumeSource;

enum class NavResult {
  Failed = 0,        // nothing to read; the user was told if the folder is unavailable
  FellBack = 2,      // the target is the nearest reachable ancestor
  Ok = 3,            // the target is reachable
  AlreadyThere = 4,  // the target is the shown folder and still reachable
};

// Mode bits of Refresh and OpenId.
enum : int {
  NAV_FALL_BACK = 1,
  NAV_SHOW_MESSAGES = 2,
};

// Results of CheckDriveReady.
enum : int {
  DRIVE_NOT_READY = 0,
  DRIVE_NO_VOLUME = 1,  // a path of no volume: nothing to check
  DRIVE_READY_AFTER_RETRY = 2,
  DRIVE_READY = 3,
};

// What the start argument names: the folder to open, the mask, and a file to open in it.
struct cStartPath {
  int code = 0;  // 2 the folder exists, 1 an ancestor of it was taken, 0 nothing to open
  std::u16string folder;
  std::u16string mask = std::u16string(kDefaultMask);
  std::u16string fileName;
};

class cFolderNavigator {
 public:
  // The listing tells which folder is shown; messages go to the given service.
  cFolderNavigator(cFolderListing& listing, cMessageService& messages, cVolumeSource& volumes);

  NavResult Validate(bool showMessages, bool fallBack);
  NavResult Refresh(int mode);
  NavResult GoDesktop();
  NavResult GoDrives();
  NavResult EnterFolder(const cDirEntry& entry);
  NavResult OpenEntry(const cDirEntry& entry);
  NavResult GoUp();
  NavResult OpenPath(std::u16string_view text);
  // No location goes to "Computer" with its drive selected.
  NavResult OpenId(const std::optional<cLocation>& location, int mode);
  NavResult OpenIdUnlessSame(const std::optional<cLocation>& location, int mode);

  // The folder can be listed and its volume has its medium.
  bool FolderExists(std::u16string_view path) const;
  // Whether the volume of an absolute path has its medium; with ask the user is asked to
  // insert it and may retry.
  int CheckDriveReady(std::u16string_view path, bool ask);
  cStartPath ResolveStartPath(std::u16string_view text);

  const std::optional<cLocation>& Target() const { return target_; }
  const cFolderLocation& Current() const { return current_; }
  const cEntryKey& SelectKey() const { return selectKey_; }
  void ClearSelectKey() { selectKey_ = cEntryKey{}; }

 private:
  bool LocationAvailable(const cLocation& location);
  // Shortens location to its nearest available ancestor; true when it was available as it was.
  bool FallBackToAncestor(cLocation& location);
  int CheckFolderWithFallBack(std::u16string& folder);
  void ShowFolderMessage(std::u16string_view name, bool fellBack);
  cEntryKey VolumeKey(std::u16string_view path);
  void SetTarget(const cLocation& location);

  cFolderListing& listing_;
  cMessageService& messages_;
  cVolumeSource& volumes_;
  std::optional<cLocation> target_;
  cFolderLocation current_;
  cEntryKey selectKey_;
};
