#include "fileops/quickaction.h"

#include "shell/options.h"
#include "support/filesystem.h"
#include "support/paths.h"
#include "support/texts.h"

std::u16string CheckQuickActionTarget(std::u16string_view folder) {
  const std::u16string_view trimmed = lm::TrimView(folder);
  if (trimmed.empty())
    return u"Es wurde kein Zielordner angegeben.\n Für QuickAction ist die Angabe eines "
           u"Zielordners unbedingt erforderlich.";
  if (!lm::IsAbsolutePath(trimmed))
    return u"Es wurde kein gültiger Zielordner angegeben.\nDer Name muss absolut (d.h. mit "
           u"Laufwerksbuchstaben) angegeben werden";
  if (!lm::FolderExists(trimmed))
    return u"Der angegebene Zielordner ist nicht vorhanden oder nicht verfügbar.\n QuickAction "
           u"funktioniert nur mit existierenden und verfügbaren Zielordnern.";
  return {};
}

void StoreQuickAction(bool on, int targetIsDirect, int spaceAction, std::u16string_view folder) {
  cQuickActionOptions& quick = globalOptions.quickAction;
  quick.enabled = on ? 1 : 0;
  if (on) quick.targetVerified = 1;
  quick.targetIsDirect = targetIsDirect;
  quick.spaceAction = spaceAction;
  quick.targetFolder = lm::TrimView(folder);
}
