/*
 * Drives the picture window's mark-file routines from the command line. Picture paths are made
 * full first, so one bad path stops the command before the mark file is touched. The context's
 * global options are set for appending, with the relative and remark flags, before OpenMarkFile,
 * one WriteMarkLine per picture and CloseMarkFile run in that order. During that span a scripted
 * message service replaces the context's, preloaded with the remark as an input-box answer for
 * each picture. The previous service is restored afterwards and the collected messages are printed
 * on stderr.
 */
#include "cli/markcommand.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/clicommon.h"
#include "fileops/markfile.h"
#include "support/filesystem.h"
#include "support/nativepath.h"
#include "support/utf.h"

namespace {

constexpr const char* kMarkUsage =
    "Aufruf: lumora-cli mark MARKIERUNGSDATEI BILD... [--relative] [--remark TEXT]\n"
    "                        [--encoding A|C|U]\n"
    "\n"
    "Hängt für jedes BILD eine Zeile an die Markierungsdatei an, wie die Taste X im\n"
    "Bildfenster: den vollständigen Pfad, mit --relative relativ zum Ordner der\n"
    "Markierungsdatei, wenn das Bild darin liegt; mit --remark die Bemerkung (höchstens 127\n"
    "Zeichen) als Kommentar, oder als Bildoptionen, wenn sie mit \"/\" beginnt. Eine neue Datei\n"
    "wird in der Kodierung A ANSI, C UTF-8 oder U UTF-16 angelegt (ohne Angabe ANSI); eine\n"
    "bestehende Datei behält ihre Kodierung.\n"
    "Rückgabewert: 0 alle Zeilen geschrieben, 1 Fehler beim Schreiben, 2 Datei nicht zu öffnen\n"
    "oder falsche Argumente.\n";

// The letter's position plus one is the scriptEncoding value, so "--encoding U" finds index 2 and
// gives 3.
constexpr const char kEncodingLetters[] = "ACU";  // scriptEncoding 1, 2, 3

struct cMarkArguments {
  std::u16string markFile;
  std::vector<std::u16string> pictures;
  bool relative = false;
  bool hasRemark = false;
  std::u16string remark;
  int scriptEncoding = 0;  // 0: the settings'
};

bool ParseArguments(int argc, char** argv, cMarkArguments& out) {
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option missing its value falls through to the "--" test below and makes parsing fail.
    const bool hasValue = i + 1 < argc;
    if (argument == "--relative") {
      out.relative = true;
    } else if (argument == "--remark" && hasValue) {
      out.hasRemark = true;
      out.remark = lm::FromUtf8(argv[++i]);
    } else if (argument == "--encoding" && hasValue && std::strlen(argv[i + 1]) == 1 &&
               std::strchr(kEncodingLetters, argv[i + 1][0])) {
      out.scriptEncoding =
          1 + static_cast<int>(std::strchr(kEncodingLetters, argv[++i][0]) - kEncodingLetters);
    } else if (argument.starts_with("--")) {
      return false;
    } else if (out.markFile.empty()) {
      out.markFile = lm::FromNativePath(argument);
    } else {
      out.pictures.push_back(lm::FromNativePath(argument));
    }
  }
  // Parsing succeeds only with a mark file and at least one picture.
  return !out.markFile.empty() && !out.pictures.empty();
}

void PrintMessages(const cScriptedMessageService& messages) {
  for (const auto& message : messages.messages)
    std::fprintf(stderr, "%s: %s\n",
                 lm::ToUtf8(message.caption.empty() ? kApplicationName : message.caption).c_str(),
                 lm::ToUtf8(message.text).c_str());
}

}  // namespace

int RunMarkCommand(cAppContext& context, int argc, char** argv) {
  cMarkArguments arguments;
  if (!ParseArguments(argc, argv, arguments)) return PrintUsage(kMarkUsage);
  for (std::u16string& picture : arguments.pictures) {
    if (!lm::MakeFullPath(picture)) {
      std::fprintf(stderr, "lumora-cli: ungültiger Pfad: %s\n",
                   lm::ToUtf8(lm::DisplayText(picture)).c_str());
      return kNothing;
    }
  }

  cOptions& options = context.settings.globalOptions;
  // The override is written into the context's settings, so it stays for anything else that uses
  // this context.
  if (arguments.scriptEncoding != 0) options.scriptEncoding = arguments.scriptEncoding;
  options.markFile.flags = MARKFILE_APPEND | (arguments.relative ? MARKFILE_RELATIVE : 0) |
                           (arguments.hasRemark ? MARKFILE_ASK_REMARK : 0);
  SetMarkFilePath(context, arguments.markFile);
  // The remark is typed into the input box once per line.
  cScriptedMessageService messages;
  for (size_t i = 0; i < arguments.pictures.size(); ++i)
    messages.inputAnswers.push_back({true, arguments.remark});
  cMessageService* previous = context.services.SetMessages(&messages);
  const bool opened = OpenMarkFile(context);
  if (opened)
    for (const std::u16string& picture : arguments.pictures) WriteMarkLine(context, picture);
  // CloseMarkFile runs even when opening failed. The previous message service is restored before
  // the messages are printed.
  const bool saved = CloseMarkFile(context);
  context.services.SetMessages(previous);
  PrintMessages(messages);
  // A failed open yields kNothing before the save result is looked at.
  if (!opened) return kNothing;
  if (!saved) {
    std::fprintf(stderr, "lumora-cli: Fehler beim Schreiben der Markierungsdatei\n");
    return kReadWithError;
  }
  return kComplete;
}
