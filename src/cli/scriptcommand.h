// lumora-cli script: reads scripts as the viewer does and creates them from folder trees.
#pragma once

#include "context/appcontext.h"

// The arguments after "script": "check FILE". Prints every line as the script holds it (number,
// kind, for file lines the resolved path, options and the deleted mark, for commands their
// argument) and every message the reading showed. Returns 0 when the script was read
// completely, 1 when it was read with a warning (line limit), 2 when it could not be read or the
// arguments are wrong.
//
// "create FOLDER TARGET [--subfolders] [--mask MASK] [--max N] [--encoding A|C|U]" creates a
// script as "Script erstellen einschl. Unterordner" does, or with only the given options, and
// saves it; prints the final status and the counters. Returns 0 when created, 1 when created
// after the maximum was reached, 2 when no script was created or written.
//
// The settings are the context's; the messages are collected through its services while the
// command runs and printed.
int RunScriptCommand(cAppContext& context, int argc, char** argv);
