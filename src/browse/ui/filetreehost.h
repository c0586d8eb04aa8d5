// What the folder tree asks of the folder window it sits in.
#pragma once

#include <optional>

#include "platform/location.h"

class cFileTreeHost {
 public:
  virtual ~cFileTreeHost() = default;

  // The folder the window shows; nothing before the first reading.
  virtual std::optional<cLocation> ShownFolder() const = 0;
  // How many folders the listing of the shown folder holds (volumes in "Computer").
  virtual int ShownFolderCount() const = 0;
  // The user chose a folder in the tree: navigate there with messages and without falling back
  // (the navigator's OpenId with NAV_SHOW_MESSAGES) and read it when that is Ok. True when it
  // is shown now; on false the tree keeps its selection on the folder shown before.
  virtual bool OpenTreeFolder(const cLocation& folder) = 0;
  // The tree wants its selected folder shown (after a refresh or a change of the volumes): the
  // navigator's OpenIdUnlessSame with NAV_FALL_BACK | NAV_SHOW_MESSAGES, reading the folder
  // unless it is the one shown and still there.
  virtual void ShowTreeFolder(const cLocation& folder) = 0;
  // A change of the mounted volumes is in the tree now: the window reads "Computer" again
  // (quietly) when it shows it.
  virtual void TreeDevicesChanged() = 0;
  // The tree got the keyboard focus: it is the active pane, the file commands rest.
  virtual void TreeActivated() = 0;
};
