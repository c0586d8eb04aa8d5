/*
 * Starts a script creation. CreateScript asks about unsaved changes, then takes the options either
 * from the options dialog, keeping the choices in the context, or from the fixed subfolder
 * options. RunScriptCreation then shows the progress dialog over a run state and lets that run
 * complete into the script.
 */
#include "scripts/ui/createscript.h"

#include "scripts/scriptfile.h"
#include "scripts/ui/scriptcreatedialog.h"
#include "scripts/ui/scriptrundialog.h"

bool RunScriptCreation(cAppContext& context, QWidget* owner, cScriptArray& script,
                       const cScriptCreateOptions& options) {
  cScriptRunState run(context, options);
  cScriptRunDialog progress(run, owner);
  // Complete is told whether the progress dialog was accepted, and its result says whether the
  // script was replaced.
  const bool withOk = progress.exec() == QDialog::Accepted;
  return run.Complete(script, withOk);
}

bool CreateScript(cAppContext& context, QWidget* owner, cScriptArray& script,
                  std::u16string_view startFolder, bool withOptionsDialog,
                  cScriptCreateOptions* used) {
  if (!ConfirmScriptChanges(context, script, startFolder)) return false;
  cScriptCreateOptions options;
  if (withOptionsDialog) {
    cScriptCreateOptions& remembered = context.scriptCreateOptions;
    // The folder and autoClose are set on the remembered options before every showing, so the
    // dialog shows the current folder with auto-close off. A Cancel still leaves these two values
    // changed.
    remembered.startFolder = startFolder;
    remembered.autoClose = false;
    cScriptCreateDialog dialog(context, remembered, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    remembered = dialog.Options();
    options = remembered;
  } else {
    options = ScriptCreateOptionsWithSubfolders(startFolder);
  }
  if (used) *used = options;
  return RunScriptCreation(context, owner, script, options);
}
