// What the logic of the shell, the scripts and the folder window reach: the settings and the
// services. The program's context (cAppContext) builds on it.
#pragma once

#include <memory>
#include <string>

#include "shell/services.h"
#include "shell/settings.h"

// The printer chosen for the run; the print dialog makes and keeps it (windows only).
struct cPrinterChoice;

struct cShellContext {
  cSettings settings;
  cServices services;
  // Null until the first print of the run takes the system's default printer.
  std::shared_ptr<cPrinterChoice> printerChoice;
  // The file last chosen in "Bild speichern unter..." in this run (empty at first): the next
  // save starts in its folder.
  std::u16string lastSavedPicture;
};
