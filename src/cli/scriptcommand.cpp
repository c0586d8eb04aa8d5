/*
 * Runs the viewer's script routines from the command line. While viewer code runs, both commands
 * swap a scripted message service into the context, restore the previous one afterwards and print
 * what it collected as "Meldung" lines. check loads a script with OpenScriptPath and lists each
 * line with its number, kind, resolved path or command argument, options and deleted mark. create
 * scans a folder with cScriptRunState, marks the lines the chosen encoding cannot hold as deleted
 * and saves the rest. Exit codes are 0 for complete, 1 for a limit or stop, and 2 for failure.
 */
#include "cli/scriptcommand.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/clicommon.h"
#include "scripts/scriptarray.h"
#include "scripts/scriptcreate.h"
#include "scripts/scriptfile.h"
#include "scripts/scriptreadback.h"
#include "support/filesystem.h"
#include "support/textfile.h"
#include "support/utf.h"

namespace {

constexpr const char* kScriptUsage =
    "Aufruf: lumora-cli script check DATEI\n"
    "       lumora-cli script create ORDNER ZIEL [--subfolders] [--mask MASKE] [--max N]\n"
    "                                 [--encoding A|C|U]\n"
    "\n"
    "check liest ein Script wie der Viewer und gibt jede Zeile aus: Nummer, Art, bei\n"
    "Dateizeilen den vollständigen Pfad, die Optionen und die Löschmarke, bei Befehlen ihr\n"
    "Argument; dazu jede Meldung des Einlesens.\n"
    "create erstellt ein Script aus den Bildern im ORDNER wie \"Script erstellen einschl.\n"
    "Unterordner\" und speichert es als ZIEL (Kodierung A ANSI, C UTF-8, U UTF-16). Mit\n"
    "--subfolders, --mask oder --max gelten nur die angegebenen Optionen (Unterordner nur mit\n"
    "--subfolders, höchstens N Bilder, sonst 10.000), mit >path-/>subpath-Befehlen je Ordner.\n";

const char* KindName(int kind) {
  switch (kind) {
    case SCRIPT_LINE_PICTURE:
      return "Bild";
    case SCRIPT_LINE_FILE:
      return "Datei";
    case SCRIPT_LINE_COMMENT:
      return "Kommentar";
    case SCRIPT_LINE_PATH:
      return "Pfad";
    case SCRIPT_LINE_LABEL:
      return "Marke";
    case SCRIPT_LINE_OPTIONS:
      return "Optionen";
    case SCRIPT_LINE_SECTION:
      return "Abschnitt";
    case SCRIPT_LINE_SUBPATH:
      return "Unterpfad";
    default:
      return "Sonstiges";
  }
}

int Check(cAppContext& context, const char* file) {
  cScriptedMessageService messages;
  cMessageService* previous = context.services.SetMessages(&messages);
  cScriptArray script;
  const int result = OpenScriptPath(context, script, lm::FromUtf8(file));
  context.services.SetMessages(previous);
  for (const auto& message : messages.messages)
    std::printf("Meldung: %s: %s\n", TabField(message.caption).c_str(),
                TabField(message.text).c_str());
  // A script cut at the line limit is still listed but returns kReadWithError.
  if (result != SCRIPT_LOAD_OK && result != SCRIPT_LOAD_LINE_LIMIT) return kNothing;

  std::printf("Abschnitte: %zu, Zeilen: %zu, Bilder: %zu\n", script.Sections().size(),
              script.Size(), script.RangePictureCount());
  for (size_t i = 0; i < script.Size(); ++i) {
    const cScriptArrayEntry& entry = script[i];
    std::printf("%zu\t%s", i + 1, KindName(entry.Kind()));
    if (entry.Kind() == SCRIPT_LINE_PICTURE || entry.Kind() == SCRIPT_LINE_FILE) {
      const cScriptLineParts parts = script.LineParts(i);
      std::printf("\t%s", TabField(script.ResolveLine(i)).c_str());
      if (!parts.options.empty()) std::printf("\t%s", TabField(parts.options).c_str());
    } else if (entry.Kind() >= SCRIPT_LINE_PATH) {
      std::printf("\t%s", TabField(ParseScriptCommand(entry.text).argument).c_str());
    }
    if (entry.IsDeleted()) std::printf("\tgelöscht");
    std::printf("\n");
  }
  CloseScript(context.settings, script);
  return result == SCRIPT_LOAD_OK ? kComplete : kReadWithError;
}

bool ParseCount(const char* text, int32_t* value) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  // Accepts 1 to kUnlimitedImages. end == text refuses an empty or non-numeric text, and *end
  // refuses trailing characters.
  if (end == text || *end != '\0' || number < 1 || number > kUnlimitedImages) return false;
  *value = static_cast<int32_t>(number);
  return true;
}

int Create(cAppContext& context, int argc, char** argv) {
  if (argc < 2) return PrintUsage(kScriptUsage);
  // The default options are those of creating a script with subfolders from this folder.
  cScriptCreateOptions options = ScriptCreateOptionsWithSubfolders(lm::FromUtf8(argv[0]));
  const std::u16string target = lm::FromUtf8(argv[1]);
  int encoding = context.settings.globalOptions.scriptEncoding;
  bool own = false;  // options given: only they count
  // given starts at 10000 pictures, a path command per folder and the same start folder.
  // --subfolders, --mask or --max each set own, and then given replaces the defaults entirely;
  // --encoding does not.
  cScriptCreateOptions given;
  given.maxImages = 10000;
  given.pathForAllFolders = true;
  given.startFolder = options.startFolder;
  for (int i = 2; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--subfolders") {
      given.includeSubfolders = own = true;
    } else if (argument == "--mask" && hasValue) {
      given.useMask = own = true;
      given.mask = lm::FromUtf8(argv[++i]);
      const std::u16string error = CheckScriptMask(given.mask);
      if (!error.empty()) {
        std::fprintf(stderr, "lumora-cli: %s\n", TabField(error).c_str());
        return kNothing;
      }
    } else if (argument == "--max" && hasValue && ParseCount(argv[i + 1], &given.maxImages)) {
      own = true;
      ++i;
    } else if (argument == "--encoding" && hasValue && std::strlen(argv[i + 1]) == 1 &&
               std::strchr("ACU", argv[i + 1][0])) {
      // Same mapping as the position in "ACU" plus one, so "C" gives 2.
      encoding = 1 + static_cast<int>(std::strchr("ACU", argv[++i][0]) - "ACU");
    } else {
      return PrintUsage(kScriptUsage);
    }
  }
  if (own) options = given;
  // The lines name the folder as the folder window does: in full.
  if (!lm::MakeFullPath(options.startFolder) || !lm::FolderExists(options.startFolder)) {
    std::fprintf(stderr, "lumora-cli: Ordner nicht gefunden: %s\n", argv[0]);
    return kNothing;
  }
  cScriptedMessageService messages;
  cMessageService* previous = context.services.SetMessages(&messages);
  cScriptRunState run(context, options);
  // The encoding is set before the scan. RunHere, SortAndFinish and Complete then run in this
  // order to fill script.
  run.SetScriptEncoding(encoding);
  run.RunHere();
  run.SortAndFinish();
  cScriptArray script;
  const bool created = run.Complete(script, true);
  context.services.SetMessages(previous);
  for (const auto& message : messages.messages)
    std::printf("Meldung: %s: %s\n", TabField(message.caption).c_str(),
                TabField(message.text).c_str());
  std::printf("%s\nOrdner durchsucht: %d, Dateien geprüft: %d, Bilder gefunden: %d\n",
              TabField(run.FinalStatusText()).c_str(), run.FoldersSearched(), run.FilesChecked(),
              run.ImagesFound());
  if (!created) return kNothing;
  // Lines a file in the encoding would lose or misread are not written; nobody is there to be
  // asked for another encoding.
  const int fileEncoding = lm::EncodingOfScriptSetting(encoding);
  const std::vector<size_t> lost = ScriptLinesLostInFile(script, fileEncoding);
  // Lost lines are marked deleted rather than removed, so the indexes in lost stay valid while
  // marking.
  for (size_t index : lost) script.MarkDeleted(index, true);
  if (!lost.empty())
    std::printf("Nicht gespeichert: %zu Zeilen, die die Kodierung %s nicht darstellen kann\n",
                lost.size(), lm::ToUtf8(EncodingName(fileEncoding)).c_str());
  // When marking leaves no picture line, nothing is saved.
  if (script.RangePictureCount() == 0) {
    std::fprintf(stderr, "lumora-cli: keine Bildzeile kann in %s gespeichert werden\n",
                 lm::ToUtf8(EncodingName(fileEncoding)).c_str());
    return kNothing;
  }
  if (script.SaveScript(target, encoding) < 0) {
    std::fprintf(stderr, "lumora-cli: %s kann nicht geschrieben werden\n", argv[1]);
    return kNothing;
  }
  // A script saved after the run stopped early, for example at the maximum, yields kReadWithError.
  return run.StopReason() == SCRIPT_STOP_NONE ? kComplete : kReadWithError;
}

}  // namespace

int RunScriptCommand(cAppContext& context, int argc, char** argv) {
  // check takes exactly one file; create gets every argument after its word.
  if (argc == 2 && std::strcmp(argv[0], "check") == 0) return Check(context, argv[1]);
  if (argc >= 1 && std::strcmp(argv[0], "create") == 0) return Create(context, argc - 1, argv + 1);
  return PrintUsage(kScriptUsage);
}
