// lumora-cli list: a folder's list view as the folder window shows it.
#pragma once

#include <cstdio>

// lumora-cli list ORDNER [--sort name|size|date|type] [--desc] [--mask MASKE] [--all]
// argv holds the arguments after the command word. Writes one line per entry of the list view
// in its order: kind, name, size (files only) and date, separated by tabs. Returns 0, or 2 for
// wrong arguments or a folder that is not available.
int RunListCommand(int argc, char** argv, std::FILE* out = stdout);
