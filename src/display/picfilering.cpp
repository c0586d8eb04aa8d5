/*
 * Walks the files of a name server with three picture slots whose roles are only indexes, so a
 * picture read ahead or kept becomes current without being read again. Navigate moves the server,
 * resets the picture options from the global ones, and turns the roles with Rotate. It then lets
 * the client show the new current slot or switch the window variant. Prefetch then reads the
 * neighbour in the walking direction. The memory budget decides whether pictures are kept or
 * dropped.
 */
#include "display/picfilering.h"

#include <string>
#include <utility>

#include "browse/filenameserver.h"
#include "display/memorybudget.h"
#include "fileops/fileaction.h"
#include "shell/options.h"

namespace {

// Bit of slideShowFlags that lets a running slide show start again from the first file.
constexpr int32_t kSlideShowRepeat = 1;

}  // namespace

cPicFileRing::cPicFileRing(cPicFileRingClient& client, cOptions& pictureOptions,
                           const cOptions& globalOptions, cMemoryBudget& budget)
    : client_(client),
      pictureOptions_(pictureOptions),
      globalOptions_(globalOptions),
      budget_(budget),
      environment_{&pictureOptions, &budget},
      slots_{cPicFileSlot(environment_), cPicFileSlot(environment_), cPicFileSlot(environment_)} {}

void cPicFileRing::Attach(cFileNameServer* server) {
  server_ = server;
  // A forward direction lets the first Prefetch read the next file ahead.
  direction_ = 1;
}

void cPicFileRing::OpenCurrent() {
  if (!server_) return;
  Current().SetPathIfChanged(server_->CurrentPath());
  client_.FileChanged();
  client_.DisplayCurrent();
}

int cPicFileRing::Navigate(int flags) {
  // An ignored step reports DONE, not NONE, so the caller does not take it for the end of the
  // files.
  if (client_.IsLoading() || !server_) return NAVIGATE_DONE;
  const bool backward = (flags & NAVIGATE_BACKWARD) != 0;
  bool moved = backward ? server_->Previous() : server_->Next();
  bool wrapped = false;
  if (!moved && globalOptions_.slideShowRunning &&
      (globalOptions_.slideShowFlags & kSlideShowRepeat)) {
    moved = server_->FirstShowableFrom(0);
    // After a wrap the walk counts as forward even on a backward step, because the server starts
    // again from the first file.
    wrapped = moved;
  }
  if (!moved) return NAVIGATE_NONE;
  direction_ = backward && !wrapped ? -1 : 1;

  // This must come before Rotate, which reads keepPrevious from the picture options.
  pictureOptions_ = globalOptions_;
  if (flags & NAVIGATE_KEEP_SECTION) pictureOptions_.keepSection = 1;
  server_->Prepare();
  client_.SaveView();
  Rotate();

  if (client_.WindowVariantChanged()) {
    Current().SetPath(server_->CurrentPath());
    client_.ReloadAfterSwitch();
    return NAVIGATE_SWITCH;
  }
  Current().SetPathIfChanged(server_->CurrentPath());
  client_.DisplayCurrent();
  return NAVIGATE_DONE;
}

void cPicFileRing::Rotate() {
  budget_.Refresh(globalOptions_.memoryLimitMb);
  const bool keep = pictureOptions_.keepPrevious != 0;
  if (!keep || static_cast<uint64_t>(Current().MemoryUsed()) > budget_.CacheLimitBytes())
    Current().Clear();
  // Forward the picture being left becomes the previous one and the next one current;
  // backward the same with previous and next exchanged.
  int& behind = direction_ > 0 ? previous_ : next_;
  int& ahead = direction_ > 0 ? next_ : previous_;
  // After ClearAll the direction is 0 and the roles stay as they are.
  if (direction_ == 0) return;
  slots_[behind].Clear();
  // Example, forward with keep: previous 0, current 1, next 2 becomes previous 1 and current 0,
  // then current 2 and next 0. Without keep only current and next swap, so current is 2 and the
  // old current, already cleared, becomes next.
  if (keep) std::swap(behind, current_);
  std::swap(current_, ahead);
  slots_[ahead].Clear();
}

void cPicFileRing::Prefetch() {
  if (!pictureOptions_.prefetchNext || !server_) return;
  // When the current picture alone is over the cache limit, the neighbours are dropped instead of
  // read ahead.
  if (static_cast<uint64_t>(Current().MemoryUsed()) > budget_.CacheLimitBytes()) {
    Previous().Clear();
    Next().Clear();
    return;
  }
  std::u16string name;
  if (direction_ > 0) {
    if (!server_->PeekNext(name)) return;
  } else if (direction_ < 0) {
    if (!server_->PeekPrevious(name)) return;
  } else {
    return;
  }
  if (name.empty()) return;
  cPicFileSlot& neighbour = direction_ > 0 ? Next() : Previous();
  // A neighbour that already holds this name is not read again.
  if (neighbour.path() != name) {
    neighbour.SetPathIfChanged(name);
    neighbour.StartPrefetch();
  }
}

void cPicFileRing::RereadPicture() {
  if (client_.IsLoading() || !server_) return;
  // SetPath rather than SetPathIfChanged, so an unchanged file is read again too.
  Current().SetPath(server_->CurrentPath());
  client_.ReloadKeepingView();
}

void cPicFileRing::AfterFileAction(const cFileAction& action) {
  if (action.result != FILE_ACTION_DONE || !server_) return;
  server_->FileActionDone(action);
  // Only a rename changes the current path; the slot keeps the picture it read.
  if (action.kind == FILE_ACTION_RENAME) {
    Current().RenamePath(server_->CurrentPath());
    client_.FileChanged();
  }
}

void cPicFileRing::ClearAll() {
  // Direction 0 makes Rotate and Prefetch do nothing until Attach or Navigate sets a direction.
  direction_ = 0;
  for (cPicFileSlot& slot : slots_) slot.Clear();
}
