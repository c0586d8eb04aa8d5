// What the file actions, QuickAction and the undo of its moves reach: the settings and services
// of the shell, the rename dialog, the undo ring, the folder the save dialog was last used in,
// the mark file and the launcher that starts other programs. The program's context
// (cAppContext) builds on it.
#pragma once

#include <string>

#include "fileops/markfile.h"
#include "fileops/renamedialogservice.h"
#include "fileops/undoring.h"
#include "platform/programlauncher.h"
#include "shell/shellcontext.h"

struct cFileOpsContext : cShellContext {
  // The rename dialog (not owned); without one every rename is cancelled.
  cRenameDialogService* renameDialog = nullptr;
  cUndoRing undoRing;
  // The folder the save dialog was last used in, for the program's run (empty at first).
  std::u16string lastTargetFolder;
  // The mark file of the program's run: the open file and the path proposed next.
  cMarkFileState markFile;
  // Starts other programs (not owned); without one nothing is started and every start is
  // reported as failed.
  cProgramLauncher* launcher = nullptr;
};
