// What the logic of the shell, the scripts and the folder window reach: the settings and the
// services. The program's context (cAppContext) builds on it.
#pragma once

#include <string>

#include "shell/services.h"
#include "shell/settings.h"

struct cShellContext {
  cSettings settings;
  cServices services;
  // The file last chosen in "Bild speichern unter..." in this run (empty at first): the next
  // save starts in its folder.
  std::u16string lastSavedPicture;
};
