/*
 * Builds the text a user reads for a program call and the error messages around starting one, and
 * starts programs through a launcher after checking their working folder. RunProgramInFolder is
 * the entry: it checks the folder, asks the launcher, and on failure passes the call through
 * DescribeProgramCall and ProgramMessage into one error box under kProgramCallCaption. Both
 * message texts are cut twice: first the inserted value, then the whole text.
 */
#include "fileops/programstart.h"

#include "fileops/fileactiontexts.h"
#include "support/filesystem.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

constexpr std::u16string_view kFolderMissing =
    u"Das Programm kann nicht aufgerufen werden, weil der\nStandardordner \"%s\" nicht "
    u"verfügbar ist.";
constexpr std::u16string_view kCallFailed =
    u"Der Programmaufruf\n\n%s\n\nkonnte nicht durchgeführt werden.\n\nMögliche Ursachen: Das "
    u"Programm ist nicht vorhanden\noder nicht im Programmsuchpfad.";
constexpr size_t kMaxValueChars = 260;
constexpr size_t kMaxProgramMessageChars = 519;

// Adds a blank before word unless out is still empty. A word that is empty or holds a blank, tab,
// newline or double quote is wrapped in double quotes. For example, program viewer with arguments
// a b and an empty one gives viewer "a b" "". Quotes inside a word are kept as they are.
void AppendWord(std::u16string& out, std::u16string_view word) {
  if (!out.empty()) out += u' ';
  const bool quote = word.empty() || word.find_first_of(u" \t\n\"") != std::u16string_view::npos;
  if (quote) out += u'"';
  out += word;
  if (quote) out += u'"';
}

}  // namespace

std::u16string DescribeProgramCall(const cProgramCall& call) {
  std::u16string text;
  AppendWord(text, call.program);
  for (const std::u16string& argument : call.arguments) AppendWord(text, argument);
  return text;
}

std::u16string ProgramMessage(std::u16string_view format, std::u16string_view value,
                              size_t maxChars) {
  // The value is cut before it is filled in, so a long path cannot push the rest of the sentence
  // past maxChars. The second cut then bounds the whole text.
  const std::u16string text =
      fileactiontext::Fill(format, {std::u16string(lm::CutText(value, kMaxValueChars))});
  return std::u16string(lm::CutText(text, maxChars));
}

void ReportProgramCallFailure(cServices& services, const cProgramCall& call) {
  services.ShowMessage(
      ProgramMessage(kCallFailed, DescribeProgramCall(call), kMaxProgramMessageChars),
      MSG_ICON_ERROR, MSG_BUTTONS_OK, kProgramCallCaption);
}

bool RunProgramInFolder(cServices& services, cProgramLauncher& launcher, const cProgramCall& call,
                        std::u16string_view folder) {
  // An empty folder skips the existence check and is handed to the launcher as it is.
  if (!folder.empty() && !lm::FolderExists(folder)) {
    services.ShowMessage(ProgramMessage(kFolderMissing, folder, kMaxProgramMessageChars),
                         MSG_ICON_ERROR, MSG_BUTTONS_OK, kProgramCallCaption);
    return false;
  }
  if (launcher.StartProgram(call, folder)) return true;
  ReportProgramCallFailure(services, call);
  return false;
}

std::u16string PathForProgram(std::u16string_view path) {
  std::u16string full(path);
  // MakeFullPath is tried only on non-empty relative paths. When it returns false, the code falls
  // through to the "./" form.
  if (full.empty() || lm::IsAbsolutePath(full) || lm::MakeFullPath(full)) return full;
  // Without a current folder to resolve against, "./" keeps the name and its meaning.
  return u"./" + std::u16string(path);
}
