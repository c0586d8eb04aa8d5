// Creating a script as the user starts it: with the options dialog ("Script erstellen mit
// Optionen...") or with the fixed options of "Script erstellen einschl. Unterordner", then the
// progress dialog, and the new script in place of the open one.
#pragma once

#include <QWidget>
#include <string_view>

#include "scripts/scriptarray.h"
#include "scripts/scriptcreate.h"

// The choices of the options dialog, kept for the rest of the run of the program.
cScriptCreateOptions& RememberedScriptCreateOptions();

// Asks about unsaved changes of the open script first (Cancel stops). True when a new script
// was created; it then replaces the open one. startFolder is the folder the folder window shows.
bool CreateScript(QWidget* owner, cScriptArray& script, std::u16string_view startFolder,
                  bool withOptionsDialog);
