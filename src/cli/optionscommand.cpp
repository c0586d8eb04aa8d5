/*
 * Loads the context's settings from option tokens as the viewer does at start, then writes the
 * configuration file's bytes to out instead of to disk. --config-dir is taken out of the tokens
 * first and must be followed by a folder.
 */
#include "cli/optionscommand.h"

#include "shell/configfile.h"
#include "support/utf.h"

int RunOptionsCommand(cAppContext& context, int argc, char** argv, std::FILE* out) {
  cSettings& settings = context.settings;
  std::vector<std::string> args(argv, argv + argc);
  if (!ConsumeConfigDirArgument(settings, args)) {
    std::fputs("lumora-cli: --config-dir erwartet einen Ordner\n", stderr);
    return 2;
  }
  std::vector<std::u16string> commandLine;
  for (const std::string& arg : args) commandLine.push_back(lm::FromUtf8(arg));
  if (commandLine.empty()) commandLine.emplace_back();
  LoadOptions(settings, commandLine);
  ReportUnreadableConfiguration(context);
  const std::string bytes = PreviewConfigurationFile(settings);
  // A short write and a failed flush both count as an output error.
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0) {
    std::fputs("lumora-cli: Fehler beim Schreiben der Ausgabe\n", stderr);
    return 2;
  }
  return 0;
}
