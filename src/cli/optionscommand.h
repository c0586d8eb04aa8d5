// lumora-cli options: the configuration as the viewer would load and save it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "context/appcontext.h"
#include "shell/configfile.h"  // ConsumeConfigDirArgument

// lumora-cli options [--config-dir ORDNER] [OPTIONEN ...]
// argv[0] is the command word, the rest are option tokens as on the viewer's command line. Loads
// the settings as the viewer does at start with these tokens as its command line and writes to
// out the configuration file exactly as saving it would write it, without writing the file.
// Returns 0, or 2 for wrong arguments. The settings loaded are the context's.
int RunOptionsCommand(cAppContext& context, int argc, char** argv, std::FILE* out = stdout);
