// The current, previous and next picture of the file being walked: three slots whose roles turn
// as the user steps through the files of a name server, so that a picture read ahead or kept
// becomes current without being read again.
#pragma once

#include <array>
#include <cstdint>

#include "display/picfileslot.h"

class cFileNameServer;
class cMemoryBudget;
struct cFileAction;
struct cOptions;

// What the ring asks of the one who shows its pictures (the picture view controller).
class cPicFileRingClient {
 public:
  virtual ~cPicFileRingClient() = default;
  // A picture is being loaded for the display: navigation is ignored meanwhile.
  virtual bool IsLoading() const = 0;
  // Remembers the view of the picture being left.
  virtual void SaveView() = 0;
  // Shows the current slot.
  virtual void DisplayCurrent() = 0;
  // The full-screen setting no longer matches the window showing the pictures.
  virtual bool WindowVariantChanged() const = 0;
  // Shows the current slot once the other window variant is there.
  virtual void ReloadAfterSwitch() = 0;
  // Shows the current slot read again, keeping the view.
  virtual void ReloadKeepingView() = 0;
  // The current file changed (name or file).
  virtual void FileChanged() = 0;
};

// Navigate flags.
enum : int {
  NAVIGATE_BACKWARD = 1,
  NAVIGATE_KEEP_SECTION = 2,
};

// Navigate results.
enum : int {
  NAVIGATE_NONE = 0,     // no further picture
  NAVIGATE_DONE = 1,     // done, or ignored during a load
  NAVIGATE_SWITCH = 2,   // done; the window variant must be switched
};

class cPicFileRing {
 public:
  // pictureOptions is reset from globalOptions on every step.
  cPicFileRing(cPicFileRingClient& client, cOptions& pictureOptions,
               const cOptions& globalOptions, cMemoryBudget& budget);

  // Walks this name server from now on (forward).
  void Attach(cFileNameServer* server);
  cFileNameServer* Server() const { return server_; }
  // Shows the name server's current file.
  void OpenCurrent();
  // Steps to the next (or with NAVIGATE_BACKWARD the previous) picture.
  int Navigate(int flags);
  // Turns the roles for the direction of the last step.
  void Rotate();
  // Reads the neighbour in the walking direction ahead, once the current picture is read.
  void Prefetch();
  // Reads the current file again (F5).
  void RereadPicture();
  // After a file action on the current file.
  void AfterFileAction(const cFileAction& action);
  // Forgets all three pictures (leaving the picture window).
  void ClearAll();

  cPicFileSlot& Current() { return slots_[current_]; }
  cPicFileSlot& Previous() { return slots_[previous_]; }
  cPicFileSlot& Next() { return slots_[next_]; }
  const cPicFileSlot& Current() const { return slots_[current_]; }
  const cPicFileSlot& Previous() const { return slots_[previous_]; }
  const cPicFileSlot& Next() const { return slots_[next_]; }
  int Direction() const { return direction_; }

 private:
  cPicFileRingClient& client_;
  cOptions& pictureOptions_;
  const cOptions& globalOptions_;
  cMemoryBudget& budget_;
  cFileNameServer* server_ = nullptr;
  cReadEnvironment environment_;
  std::array<cPicFileSlot, 3> slots_;
  // The roles: indexes into slots_; the slots themselves never move.
  int previous_ = 0;
  int current_ = 1;
  int next_ = 2;
  int direction_ = 0;
};
