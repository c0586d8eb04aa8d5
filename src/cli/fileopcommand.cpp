/*
 * Runs one file action from the command line through RunFileAction. For the length of the call,
 * the context's message, file-dialog and rename-dialog services are replaced. Questions go to
 * stderr and are answered from stdin or by --yes/--no, and both the save target and the new name
 * come from TARGET. The previous services are put back in reverse order, and the result code is
 * printed and returned.
 */
#include "cli/fileopcommand.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fileops/fileactions.h"
#include "support/filesystem.h"
#include "support/utf.h"

namespace {

constexpr const char* kFileOpUsage =
    "Aufruf: lumora-cli fileop copy|move|rename|delete QUELLE [ZIEL] [--yes|--no]\n"
    "\n"
    "Kopiert, verschiebt, benennt um oder löscht eine Datei wie der Viewer. Ohne ZIEL wird in\n"
    "den aktuellen Ordner kopiert oder verschoben; bei rename ist ZIEL der neue Name. Fragen\n"
    "werden auf dem Terminal gestellt (j/n); --yes und --no beantworten alle. Die letzte Zeile\n"
    "ist \"Ergebnis: N\", N ist auch der Rückgabewert.\n";

// Messages on the terminal: the text on stderr, the answer from stdin or fixed.
class cTerminalMessageService : public cStderrMessageService {
 public:
  explicit cTerminalMessageService(int fixed) : fixed_(fixed) {}

  int ShowMessage(std::u16string_view caption, std::u16string_view text, int,
                  int buttons) override {
    std::fprintf(stderr, "%s: %s\n",
                 lm::ToUtf8(caption.empty() ? kApplicationName : caption).c_str(),
                 lm::ToUtf8(text).c_str());
    if (buttons == MSG_BUTTONS_OK) return MSG_ANSWER_OK;
    const bool yes = fixed_ != 0 ? fixed_ > 0 : Ask();
    switch (buttons) {
      case MSG_BUTTONS_OK_CANCEL:
        return yes ? MSG_ANSWER_OK : MSG_ANSWER_CANCEL;
      case MSG_BUTTONS_RETRY_CANCEL:
        return yes ? MSG_ANSWER_RETRY : MSG_ANSWER_CANCEL;
      case MSG_BUTTONS_YES_NO_CANCEL:
      case MSG_BUTTONS_YES_NO:
      default:
        // Yes/no questions and any other button set map a yes to YES and a no to NO. Even with
        // three buttons, a no gives NO, never CANCEL.
        return yes ? MSG_ANSWER_YES : MSG_ANSWER_NO;
    }
  }

 private:
  static bool Ask() {
    std::fputs("[j/n] ", stderr);
    char line[64];
    // End of input or a read error counts as no. Only the first character decides, so "ja" and
    // "yes" are yes and an empty line is no.
    if (!std::fgets(line, sizeof line, stdin)) return false;
    return line[0] == 'j' || line[0] == 'J' || line[0] == 'y' || line[0] == 'Y';
  }
  int fixed_;  // 1 yes to all, -1 no to all, 0 ask
};

// The save dialog's part: the target given on the command line, asked about when it exists.
class cGivenTarget : public cFileDialogService {
 public:
  cGivenTarget(cServices& services, std::u16string target)
      : services_(services), target_(std::move(target)) {}
  std::u16string AskOpenPath(const cFileDialogRequest&) override { return {}; }
  std::u16string AskSavePath(const cFileDialogRequest& request) override {
    // The target is handed out once: the field is emptied, so a second save question gets an empty
    // path.
    std::u16string chosen = std::exchange(target_, std::u16string());
    // An existing file is asked about only when the request wants overwrite confirmation. Any
    // answer but YES returns an empty path instead of the target.
    if (!chosen.empty() && request.confirmOverwrite && lm::FileExists(chosen) &&
        services_.ShowMessage(
            u"\"" + chosen + u"\" ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?",
            MSG_ICON_WARNING, MSG_BUTTONS_YES_NO, request.title) != MSG_ANSWER_YES)
      return {};
    return chosen;
  }

 private:
  cServices& services_;
  std::u16string target_;
};

int Usage() {
  std::fputs(kFileOpUsage, stderr);
  // The result line is printed here too, so the last line matches the exit code even for wrong
  // arguments.
  std::printf("Ergebnis: %d\n", FILE_ACTION_CANCELLED);
  return FILE_ACTION_CANCELLED;
}

}  // namespace

int RunFileOpCommand(cAppContext& context, int argc, char** argv) {
  int fixed = 0;
  std::vector<std::string_view> words;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--yes") == 0)
      fixed = 1;
    else if (std::strcmp(argv[i], "--no") == 0)
      fixed = -1;
    else
      words.push_back(argv[i]);
  }
  static constexpr struct {
    std::string_view word;
    int kind;
  } kKinds[] = {{"copy", FILE_ACTION_COPY},
                {"move", FILE_ACTION_MOVE},
                {"rename", FILE_ACTION_RENAME},
                {"delete", FILE_ACTION_DELETE}};
  // A first word with no match leaves kind at 0, which the check below treats as unknown.
  int kind = 0;
  for (const auto& k : kKinds)
    if (!words.empty() && words[0] == k.word) kind = k.kind;
  const bool needsTarget = kind == FILE_ACTION_RENAME;
  const bool takesTarget = kind != FILE_ACTION_DELETE;
  // Delete takes exactly SOURCE, copy and move take SOURCE and an optional TARGET, and rename
  // needs both. Example: "delete a.jpg b.jpg" has three words and gives the usage.
  if (kind == 0 || words.size() < 2 || words.size() > (takesTarget ? 3u : 2u) ||
      (needsTarget && words.size() != 3))
    return Usage();

  cFileAction action;
  action.kind = kind;
  action.sourcePath = lm::FromUtf8(std::string(words[1]));
  lm::MakeFullPath(action.sourcePath);
  const std::u16string target = words.size() == 3 ? lm::FromUtf8(std::string(words[2])) : u"";

  cServices& services = context.services;
  cTerminalMessageService messages(fixed);
  cMessageService* previousMessages = services.SetMessages(&messages);
  std::u16string fullTarget = target;
  // For rename the target is a bare new name, so only copy and move targets become full paths.
  if (!fullTarget.empty() && kind != FILE_ACTION_RENAME) lm::MakeFullPath(fullTarget);
  cGivenTarget dialog(services, fullTarget);
  cFileDialogService* previousDialogs = services.SetFileDialogs(&dialog);
  cScriptedRenameDialog rename(services);
  if (kind == FILE_ACTION_RENAME) rename.names = {target};
  cRenameDialogService* previousRename = std::exchange(context.renameDialog, &rename);

  int mode = FILE_TARGET_NONE;
  // Without TARGET, copy and move go into the current folder; with it, the target is asked for and
  // cGivenTarget answers. Rename and delete use no target mode.
  if (kind == FILE_ACTION_COPY || kind == FILE_ACTION_MOVE)
    mode = target.empty() ? FILE_TARGET_CURRENT : FILE_TARGET_ASK;
  const int result = RunFileAction(context, action, mode, false);

  context.renameDialog = previousRename;
  services.SetFileDialogs(previousDialogs);
  services.SetMessages(previousMessages);
  if (!action.targetPath.empty() && result == FILE_ACTION_DONE)
    std::printf("Ziel: %s\n", lm::ToUtf8(action.targetPath).c_str());
  std::printf("Ergebnis: %d\n", result);
  return result;
}
