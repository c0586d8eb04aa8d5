// lumora-cli: the picture pipeline without windows, for scripting, checks and benchmarks.
#include <cstdio>
#include <string_view>

#include "cli/clicommon.h"
#include "cli/convertcommand.h"
#include "cli/exifcommand.h"
#include "cli/fileopcommand.h"
#include "cli/framescommand.h"
#include "cli/hexcommand.h"
#include "cli/infocommand.h"
#include "cli/listcommand.h"
#include "cli/markcommand.h"
#include "cli/optionscommand.h"
#include "cli/rendercommand.h"
#include "cli/scriptcommand.h"
#include "cli/thumbscommand.h"
#include "cli/zoomcommand.h"
#include "context/appcontext.h"
#include "shell/errors.h"

namespace {

int Main(int argc, char** argv) {
  if (argc < 2) return PrintUsage();
  // What the program shares (settings, services, the undo ring ...), for the commands that use it.
  cAppContext context;
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(Overview(), stdout);
    return kComplete;
  }
  if (command == "info") return argc == 3 ? RunInfoCommand(argv[2]) : PrintUsage();
  if (command == "convert") return RunConvertCommand(argc - 2, argv + 2);
  if (command == "zoom") return RunZoomCommand(argc - 2, argv + 2);
  if (command == "frames") return RunFramesCommand(argc - 2, argv + 2);
  if (command == "script") return RunScriptCommand(context, argc - 2, argv + 2);
  if (command == "fileop") return RunFileOpCommand(context, argc - 2, argv + 2);
  if (command == "exif") return RunExifCommand(argc - 2, argv + 2);
  if (command == "options") return RunOptionsCommand(context, argc - 1, argv + 1);
  if (command == "list") return RunListCommand(argc - 2, argv + 2);
  if (command == "render") return RunRenderCommand(argc - 2, argv + 2);
  if (command == "thumbs") return RunThumbsCommand(context, argc - 2, argv + 2);
  if (command == "hex") return RunHexCommand(argc - 2, argv + 2);
  if (command == "mark") return RunMarkCommand(context, argc - 2, argv + 2);
  return PrintUsage();
}

}  // namespace

// Anything unexpected ends in the critical-error report on stderr and exit code 64.
int main(int argc, char** argv) {
  return RunGuarded([&] { return Main(argc, argv); });
}
