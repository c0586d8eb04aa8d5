// The one context a program shares: the settings and services of the shell, the file actions'
// rename dialog, undo ring and last target folder, the folder window's active listing, the
// choices of the script creation dialog and the open script. The viewer's main() and each
// lumora-cli command make one and hand it on to the logic, the windows and the dialogs; the
// logic takes the narrower context its layer knows (cShellContext, cFileOpsContext, the settings
// alone).
#pragma once

#include "browse/activelisting.h"
#include "fileops/fileopscontext.h"
#include "scripts/scriptarray.h"
#include "scripts/scriptcreate.h"

struct cAppContext : cFileOpsContext {
  cActiveListing activeListing;
  // The choices of the script creation's options dialog, kept for the rest of the run.
  cScriptCreateOptions scriptCreateOptions;
  // The open script: the one the script window shows and its name server walks.
  cScriptArray script;
};
