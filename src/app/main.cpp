// lumora: the picture viewer.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <cstdio>
#include <string>
#include <vector>

#include "app/mainframe.h"
#include "context/appcontext.h"
#include "fileops/markfile.h"
#include "fileops/ui/renamedialog.h"
#include "picwin/timingtrace.h"
#include "platform/desktoplauncher.h"
#include "shell/configfile.h"
#include "shell/errors.h"
#include "shell/optiontext.h"
#include "shell/ui/errorguard.h"
#include "shell/ui/help.h"
#include "shell/ui/printjob.h"
#include "shell/ui/qtfiledialogs.h"
#include "shell/ui/qtmessageservice.h"
#include "support/utf.h"

namespace {

// The screen areas the window geometry option is measured against.
cScreenAreas QtScreenAreas() {
  cScreenAreas areas{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}};
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect work = screen->availableGeometry(), all = screen->virtualGeometry();
    areas.workArea = {work.x(), work.y(), work.width(), work.height()};
    areas.boundingArea = QGuiApplication::screens().size() > 1
                             ? cScreenArea{all.x(), all.y(), all.width(), all.height()}
                             : areas.workArea;
  }
  return areas;
}

}  // namespace

int main(int argc, char** argv) {
  // Printing a picture into a PDF needs neither the windows nor a display.
  if (IsPrintToCall(argc, argv)) return RunPrintTo(argc, argv);
  cGuardedApplication app(argc, argv);
  TraceTiming("start");
  QApplication::setApplicationName(QStringLiteral("Lumora"));
  // Qt has taken its own arguments out by now; the rest is ours.
  std::vector<std::string> args(argv, argv + argc);
  // The one context of the run: everything below reaches the settings and services through it.
  cAppContext context;
  if (!ConsumeConfigDirArgument(context.settings, args)) {
    std::fputs("lumora: --config-dir erwartet einen Ordner\n", stderr);
    return 2;
  }
  SetScreenAreaProvider(QtScreenAreas);
  std::vector<std::u16string> commandLine;
  for (const std::string& a : args) commandLine.push_back(lm::FromUtf8(a));
  const std::u16string startArgument = LoadOptions(context.settings, commandLine);
  const QString path = !startArgument.empty()
                           ? QString::fromStdU16String(startArgument)
                           : QDir(QApplication::applicationDirPath()).filePath("sample.bmp");
  cMainFrame window(context);
  // Messages of the logic appear as message boxes owned by the main window.
  cQtMessageService messages(&window);
  context.services.SetMessages(&messages);
  // So are the file dialogs and the rename dialog.
  cQtFileDialogService fileDialogs(&window);
  context.services.SetFileDialogs(&fileDialogs);
  cQtRenameDialogService renameDialog(context, &window);
  context.renameDialog = &renameDialog;
  // Other programs start through the desktop.
  cDesktopLauncher launcher;
  context.launcher = &launcher;
  // The help pages in their window, found beside the program or in its data folder.
  const std::unique_ptr<cInstalledHelp> help = InstallHelp(context, &window);
  ReportUnreadableConfiguration(context);
  window.show();
  window.Open(path);
  const int exitCode = RunGuarded([&context] {
    const int result = QApplication::exec();
    SaveOptionsAtExit(context);
    CloseMarkFile(context);
    return result;
  });
  context.launcher = nullptr;
  context.renameDialog = nullptr;
  context.services.SetFileDialogs(nullptr);
  context.services.SetMessages(nullptr);
  return exitCode;
}
