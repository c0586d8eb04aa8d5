/*
 * Decides which location the folder window reads next, and whether it can be reached. Each
 * navigation sets target_, and sets current_ through SetTarget or LocationAvailable.
 * LocationAvailable rewrites current_ on every check, so after a check current_ names the location
 * just tested. A location is reachable when it is "Computer" or its folder exists on a volume that
 * has its medium. When it is not, CheckDriveReady may let the user retry, and FallBackToAncestor
 * shortens the target to a reachable parent. selectKey_ records the entry to select after reading;
 * the listing is only queried here, never changed.
 */
#include "browse/foldernavigator.h"

#include "platform/volumes.h"
#include "shell/messageservice.h"
#include "support/filesystem.h"
#include "support/paths.h"

namespace {

// A name or path as a message shows it: at most a path's length.
std::u16string Quoted(std::u16string_view name) {
  // The name is cut to kMaxPath characters before the quotes are added, so a message never grows
  // past one path's length; "Bilder" becomes "\"Bilder\"".
  return u"\"" + std::u16string(name.substr(0, lm::kMaxPath)) + u"\"";
}

}  // namespace

cFolderNavigator::cFolderNavigator(cFolderListing& listing, cMessageService& messages,
                                   cVolumeSource& volumes)
    : listing_(listing), messages_(messages), volumes_(volumes) {}

// The file system must see the folder, and the volume holding the path must be ready. A path under
// no mounted volume passes on the file system check alone.
bool cFolderNavigator::FolderExists(std::u16string_view path) const {
  if (!lm::FolderExists(path)) return false;
  // A volume whose medium is gone may leave its mount point behind as a folder.
  const std::vector<cVolume> volumes = volumes_.MountedVolumes();
  const cVolume* volume = VolumeOfPath(volumes, path);
  return volume == nullptr || volume->ready;
}

// Side effect: current_ becomes the checked location even when the check fails. Validate relies on
// this to name the missing folder in its message.
bool cFolderNavigator::LocationAvailable(const cLocation& location) {
  current_ = cFolderLocation::Of(location);
  return location.IsComputer() || FolderExists(location.Path());
}

// location is changed in place while walking Parent() upwards. The walk stops at the first
// available ancestor, or stays at the topmost one tried when Parent() runs out.
bool cFolderNavigator::FallBackToAncestor(cLocation& location) {
  if (LocationAvailable(location)) return true;
  // "Computer" is always available, so the walk ends there at the latest.
  while (std::optional<cLocation> parent = location.Parent()) {
    location = *parent;
    if (LocationAvailable(location)) break;
  }
  // Reached only after the original location failed, so false means location may now hold an
  // ancestor rather than the requested folder.
  return false;
}

void cFolderNavigator::SetTarget(const cLocation& location) {
  target_ = location;
  current_ = cFolderLocation::Of(location);
}

// With fellBack the warning also says that an ancestor is shown; without it, an error that the
// folder is unavailable.
void cFolderNavigator::ShowFolderMessage(std::u16string_view name, bool fellBack) {
  if (fellBack) {
    messages_.ShowMessage({},
                          u"Der Ordner " + Quoted(name) +
                              u" ist nicht verfügbar.\n\nDer nächsthöhere verfügbare Ordner "
                              u"wird angezeigt.",
                          MSG_ICON_WARNING, MSG_BUTTONS_OK);
  } else {
    messages_.ShowMessage({}, u"Der Ordner " + Quoted(name) + u" ist nicht verfügbar.\n",
                          MSG_ICON_ERROR, MSG_BUTTONS_OK);
  }
}

// Relative paths are not checked. The volumes are read again on each pass, because a Retry may
// mean the medium was just inserted. retried is false only on the first pass, so ready after one
// Retry gives DRIVE_READY_AFTER_RETRY. A volume that has vanished by the second pass also gives
// that result.
int cFolderNavigator::CheckDriveReady(std::u16string_view path, bool ask) {
  if (!lm::IsAbsolutePath(path)) return DRIVE_NO_VOLUME;
  for (bool retried = false;; retried = true) {
    const std::vector<cVolume> volumes = volumes_.MountedVolumes();
    const cVolume* volume = VolumeOfPath(volumes, path);
    if (volume == nullptr) return retried ? DRIVE_READY_AFTER_RETRY : DRIVE_NO_VOLUME;
    if (volume->ready && lm::FolderExists(volume->root))
      return retried ? DRIVE_READY_AFTER_RETRY : DRIVE_READY;
    // Without ask a missing medium is reported at once; with ask, any answer but Retry ends the
    // loop as not ready.
    if (!ask) return DRIVE_NOT_READY;
    const std::u16string text = u"Auf " + volume->root.substr(0, lm::kMaxPath) +
                                u" kann nicht zugegriffen werden.\n\nDas Gerät ist nicht bereit.";
    if (messages_.ShowMessage({}, text, MSG_ICON_ERROR, MSG_BUTTONS_RETRY_CANCEL) !=
        MSG_ANSWER_RETRY) {
      return DRIVE_NOT_READY;
    }
  }
}

// Works on target_, which the caller has set. After the first failed check, current_ holds the
// target's folder record, from which the message name is taken. A retry at the device prompt may
// make the target reachable, hence the second check.
NavResult cFolderNavigator::Validate(bool showMessages, bool fallBack) {
  if (!target_) return NavResult::Failed;
  if (LocationAvailable(*target_)) return NavResult::Ok;
  // A location without a path (current_.path empty) is named by its display name instead.
  const std::u16string name = current_.path.empty() ? current_.displayName : current_.path;
  // The device prompt appears only when messages are allowed. A prompt the user cancelled stands
  // in for the folder message.
  if (!current_.path.empty() && CheckDriveReady(current_.path, showMessages) == DRIVE_NOT_READY)
    showMessages = false;  // the user has heard about the device already
  if (LocationAvailable(*target_)) return NavResult::Ok;
  if (fallBack) {
    // target_ is shortened in place. FellBack is returned whatever the walk found, and the message
    // appears only when messages are allowed.
    const bool wasAvailable = FallBackToAncestor(*target_);
    if (!wasAvailable && showMessages) ShowFolderMessage(name, true);
    return NavResult::FellBack;
  }
  if (showMessages) ShowFolderMessage(name, false);
  return NavResult::Failed;
}

// Re-reads the shown folder; with nothing shown it goes to "Computer". mode 3 both shows messages
// and falls back.
NavResult cFolderNavigator::Refresh(int mode) {
  if (!listing_.HasFolder()) return GoDesktop();
  target_ = *listing_.Folder();
  return Validate(mode & NAV_SHOW_MESSAGES, mode & NAV_FALL_BACK);
}

// "Computer" is always reachable, so no check is made; the select key is left as it was.
NavResult cFolderNavigator::GoDesktop() {
  SetTarget(cLocation::Computer());
  return NavResult::Ok;
}

// Builds a folder key from the display name and root of the volume holding path. When no volume
// holds the path it uses the volume holding "/", and when neither exists it returns an empty key.
cEntryKey cFolderNavigator::VolumeKey(std::u16string_view path) {
  const std::vector<cVolume> volumes = volumes_.MountedVolumes();
  const cVolume* volume = VolumeOfPath(volumes, path);
  if (volume == nullptr) volume = VolumeOfPath(volumes, u"/");
  if (volume == nullptr) return {};
  return {EntryType::Folder, volume->displayName, volume->root, {}, nullptr};
}

// Selects the volume of the folder being left, so it is highlighted once "Computer" is read.
NavResult cFolderNavigator::GoDrives() {
  ClearSelectKey();
  selectKey_ = VolumeKey(listing_.FolderPath());
  SetTarget(cLocation::Computer());
  return NavResult::Ok;
}

// Tries the entry's location first. If that fails, it asks for the medium of the entry's full path
// and tries again. Only then does it fall back from the shown folder.
NavResult cFolderNavigator::EnterFolder(const cDirEntry& entry) {
  if (!listing_.HasFolder() || entry.type != EntryType::Folder) return NavResult::Failed;
  const std::optional<cLocation> candidate = listing_.LocationOf(entry);
  if (!candidate) return NavResult::Failed;
  if (LocationAvailable(*candidate)) {
    SetTarget(*candidate);
    ClearSelectKey();
    return NavResult::Ok;
  }
  // Starts as "no volume" so an entry without a full path still gets its message; only a cancelled
  // device prompt suppresses it.
  int ready = DRIVE_NO_VOLUME;
  const std::u16string path = listing_.FullPath(entry);
  if (!path.empty()) {
    ready = CheckDriveReady(path, true);
    if (ready != DRIVE_NOT_READY && LocationAvailable(*candidate)) {
      SetTarget(*candidate);
      ClearSelectKey();
      return NavResult::Ok;
    }
  }
  // Falls back from the folder being shown, not from the entry: the entry's own parent is that
  // folder.
  cLocation shown = *listing_.Folder();
  if (FallBackToAncestor(shown)) {
    // The shown folder is still there: it stays shown, nothing is read.
    if (ready != DRIVE_NOT_READY) ShowFolderMessage(entry.displayName, false);
    // The checks above moved current_; it is set back to the shown folder, which stays shown.
    current_ = cFolderLocation::Of(*listing_.Folder());
    return NavResult::Failed;
  }
  SetTarget(shown);
  ClearSelectKey();
  if (ready != DRIVE_NOT_READY) ShowFolderMessage(entry.displayName, true);
  return NavResult::FellBack;
}

// "." is refused, and a parent link goes up. Every other entry goes to EnterFolder, which refuses
// anything that is not a folder.
NavResult cFolderNavigator::OpenEntry(const cDirEntry& entry) {
  if (entry.displayName == u".") return NavResult::Failed;
  if (entry.type == EntryType::ParentLink) return GoUp();
  return EnterFolder(entry);
}

// Any shown location other than "Computer" is taken to have a parent. The parent may itself be
// unreachable, in which case the target becomes a further ancestor and nothing is selected.
NavResult cFolderNavigator::GoUp() {
  if (!listing_.HasFolder() || listing_.Folder()->IsComputer()) return NavResult::Failed;
  const cLocation left = *listing_.Folder();
  cLocation candidate = *left.Parent();
  const bool found = FallBackToAncestor(candidate);
  SetTarget(candidate);
  if (!found) {
    ClearSelectKey();
    return NavResult::FellBack;
  }
  // On success the folder just left is selected in its parent. When going up from a volume root
  // the parent is "Computer", so the volume's key is used; otherwise a folder key is built from
  // the left folder's display name and the parent's path.
  if (candidate.IsComputer()) {
    // The root left behind is selected among the volumes.
    selectKey_ = VolumeKey(left.Path());
  } else {
    const std::u16string name = left.DisplayName();
    selectKey_ = {EntryType::Folder, name, name, candidate.Path(), nullptr};
  }
  return NavResult::Ok;
}

// Empty or unparsable text goes to "Computer". Any other path is validated with messages and
// fallback.
NavResult cFolderNavigator::OpenPath(std::u16string_view text) {
  ClearSelectKey();
  const std::optional<cLocation> location = text.empty() ? std::nullopt : cLocation::FromPath(text);
  if (!location) return GoDrives();
  target_ = *location;
  return Validate(true, true);
}

// "Computer" is taken without a check; other locations are validated as the mode bits say.
NavResult cFolderNavigator::OpenId(const std::optional<cLocation>& location, int mode) {
  ClearSelectKey();
  if (!location) return GoDrives();
  if (location->IsComputer()) return GoDesktop();
  target_ = *location;
  return Validate(mode & NAV_SHOW_MESSAGES, mode & NAV_FALL_BACK);
}

// A request for the folder already shown, which is still reachable, only resets target_ and
// reports AlreadyThere. A shown folder that has become unreachable goes through OpenId and its
// validation.
NavResult cFolderNavigator::OpenIdUnlessSame(const std::optional<cLocation>& location, int mode) {
  if (location && listing_.HasFolder() && *location == *listing_.Folder()) {
    if (LocationAvailable(*location)) {
      target_ = *location;
      return NavResult::AlreadyThere;
    }
  }
  return OpenId(location, mode);
}

// Returns 2 when the folder is usable as named, possibly after a Retry at the device prompt.
// Returns 0 when the prompt was cancelled. Otherwise the fallback warning is shown and folder is
// shortened in place by lm::WalkUpToExistingFolder: 1 when that finds a folder, 0 when not.
int cFolderNavigator::CheckFolderWithFallBack(std::u16string& folder) {
  if (FolderExists(folder)) return 2;
  const int ready = CheckDriveReady(folder, true);
  if (ready == DRIVE_NOT_READY) return 0;
  if (ready == DRIVE_READY_AFTER_RETRY && FolderExists(folder)) return 2;
  ShowFolderMessage(folder, true);
  return lm::WalkUpToExistingFolder(folder) ? 1 : 0;
}

// Splits the start text into folder, mask and file. A trailing separator appends the default mask,
// so "/fotos/" becomes "/fotos/" plus the mask. If MakeFullPath fails, the text is used as given.
cStartPath cFolderNavigator::ResolveStartPath(std::u16string_view text) {
  cStartPath result;
  if (text.empty()) return result;
  std::u16string path(text);
  if (path.back() == lm::kPathSeparator) path += kDefaultMask;
  if (!lm::MakeFullPath(path)) path = std::u16string(text);

  enum class Kind { Folder, ExistingFile, File } kind;
  const std::u16string name(lm::FileNamePart(path));
  lm::cPathStat data;
  if (lm::HasMaskChars(name)) {
    result.mask = name;
    path = lm::DirectoryPart(path);
    kind = Kind::Folder;
  } else if (lm::StatPath(path, data) && !data.isDirectory) {
    kind = Kind::ExistingFile;
  } else if (FolderExists(path)) {
    kind = Kind::Folder;
  } else {
    // A path that does not exist is guessed from its last part: "urlaub.jpg" is taken as a file,
    // "urlaub" as a folder.
    kind = name.find(u'.') != std::u16string::npos ? Kind::File : Kind::Folder;
  }

  std::u16string folder = kind == Kind::Folder ? path : lm::DirectoryPart(path);
  result.code = CheckFolderWithFallBack(folder);
  // A file name or a file warning is given only when the folder was found as named; after a
  // fallback the file is dropped silently.
  if (result.code == 2) {
    if (kind == Kind::ExistingFile) {
      std::u16string spelled = path;
      lm::FixCase(spelled);
      result.fileName = std::u16string(lm::FileNamePart(spelled));
    } else if (kind == Kind::File) {
      messages_.ShowMessage({}, u"Die Datei " + Quoted(path) + u" ist nicht verfügbar.",
                            MSG_ICON_WARNING, MSG_BUTTONS_OK);
    }
  }
  // With code 0 the folder stays empty and nothing is opened.
  if (result.code == 0) return result;
  lm::FixCase(folder);
  result.folder = folder;
  return result;
}
