// lumora-cli mark: lines for pictures in a mark file, as the X key writes them.
#pragma once

#include "context/appcontext.h"

// The arguments after "mark": "MARKFILE PICTURE... [--relative] [--remark TEXT]
// [--encoding A|C|U]". Opens the mark file for appending, writes one line per picture (its full
// path, relative to the mark file's folder with --relative, with the remark as the input box
// would give it) and closes the file. The encoding is that of new scripts (the settings', or
// the one given). Returns 0 when every line was saved, 1 when writing failed, 2 when the file
// could not be opened or the arguments are wrong. The context's mark file settings are used
// and changed; its messages are printed on stderr.
int RunMarkCommand(cAppContext& context, int argc, char** argv);
