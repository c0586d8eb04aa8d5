// What the logic of the shell, the scripts and the folder window reach: the settings and the
// services. The program's context (cAppContext) builds on it.
#pragma once

#include "shell/services.h"
#include "shell/settings.h"

struct cShellContext {
  cSettings settings;
  cServices services;
};
