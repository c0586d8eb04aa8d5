// lumora-cli fileop: copy, move, rename or delete one file as the viewer does it, with its
// questions asked on the terminal.
#pragma once

#include "context/appcontext.h"

// The arguments after "fileop": "copy|move|rename|delete SOURCE [TARGET] [--yes|--no]". Copy and
// move go into the current folder, or to TARGET (a path, asked about when it exists); rename
// takes TARGET as the new name. Questions are read from standard input ("j"/"n"); --yes and
// --no answer all of them. Prints "Ergebnis: N" last and exits with N (2 also for wrong
// arguments). The questions, the target and the new name go through the context's services and
// rename dialog while the command runs; those of before are put back.
int RunFileOpCommand(cAppContext& context, int argc, char** argv);
