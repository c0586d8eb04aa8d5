// Creating a script as the user starts it: with the options dialog ("Script erstellen mit
// Optionen...") or with the fixed options of "Script erstellen einschl. Unterordner", then the
// progress dialog, and the new script in place of the open one.
#pragma once

#include <QWidget>
#include <string_view>

#include "context/appcontext.h"
#include "scripts/scriptarray.h"
#include "scripts/scriptcreate.h"

// Asks about unsaved changes of the open script first (Cancel stops). True when a new script
// was created; it then replaces the open one. startFolder is the folder the folder window shows.
// The choices of the options dialog are kept in the context for the rest of the run.
// The options the run used go to used when given (for running it again).
bool CreateScript(cAppContext& context, QWidget* owner, cScriptArray& script,
                  std::u16string_view startFolder, bool withOptionsDialog,
                  cScriptCreateOptions* used = nullptr);
// Runs the creation again with the options of an earlier run (after the question about unsaved
// changes), with its progress dialog; true when the new script replaced the open one.
bool RunScriptCreation(cAppContext& context, QWidget* owner, cScriptArray& script,
                       const cScriptCreateOptions& options);
