/*
 * Prints one page in two ways. Interactively, RunPrintDialog shows cPrintDialog on the saved
 * settings and the run's printer choice, keeps what OK returns, and prints the picture through
 * PrintOnePage. Headless, IsPrintToCall detects the switch before any QApplication exists, and
 * RunPrintTo loads a picture file and writes it into a PDF with the saved settings. Failures go to
 * the message service in the first case and to stderr in the second.
 */
#include "shell/ui/printjob.h"

#include <QApplication>
#include <QPrinter>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/autorotate.h"
#include "image/framework/loadpicture.h"
#include "shell/configfile.h"
#include "shell/messageservice.h"
#include "shell/printsettings.h"
#include "shell/printtexts.h"
#include "shell/ui/dibimage.h"
#include "shell/ui/printdialog.h"
#include "shell/ui/printerchoice.h"
#include "shell/ui/printrender.h"
#include "shell/ui/qtext.h"
#include "support/utf.h"

namespace {

constexpr const char* kPrintToSwitch = "--print-to";

void ReportFailure(cShellContext& context, std::u16string_view reason) {
  context.services.ShowMessage(PrintFailedMessage(reason), MSG_ICON_ERROR);
}

// The printer of the run: the system's default at the first print, in the orientation the
// saved settings ask for.
cPrinterChoice& RunPrinterChoice(cShellContext& context, const cPrintSettings& settings) {
  // The choice is created once per context and shared afterwards, so a printer changed in the
  // dialog is kept for later prints in the run; the saved orientation only seeds it the first
  // time.
  if (!context.printerChoice) {
    context.printerChoice = std::make_shared<cPrinterChoice>(DefaultPrinterChoice());
    context.printerChoice->orientation =
        settings.Has(PRINT_LANDSCAPE) ? QPageLayout::Landscape : QPageLayout::Portrait;
  }
  return *context.printerChoice;
}

void WriteError(std::u16string_view text) {
  std::string line = lm::ToUtf8(text);
  // The message's line ends as the terminal shows them.
  for (size_t i = 0; (i = line.find('\r', i)) != std::string::npos;) line.erase(i, 1);
  std::fprintf(stderr, "lumora: %s\n", line.c_str());
}

}  // namespace

bool RunPrintDialog(cShellContext& context, const lm::cSharedDib& picture, std::u16string_view path,
                    QWidget* owner, const std::function<void(bool busy)>& busy) {
  // A missing bitmap and one that DibImage cannot convert both end as a null image and get the
  // same no-picture message.
  const QImage image = picture ? DibImage(*picture) : QImage();
  if (image.isNull()) {
    ReportFailure(context, kPrintNoPicture);
    return false;
  }
  cWindowState& state = context.settings.windowState;
  cPrinterChoice& choice = RunPrinterChoice(context, LoadPrintSettings(state));
  // The dialog works on its own copy of the settings, loaded a second time; neither the window
  // state nor the choice changes unless the dialog ends with OK.
  cPrintDialog dialog(LoadPrintSettings(state), choice, image, std::u16string(path),
                      context.services, owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  StorePrintSettings(dialog.Settings(), state);
  // The choice is written back before the check below, so even an empty choice replaces the
  // previous one for the rest of the run.
  choice = dialog.Choice();
  if (!choice.IsChosen()) {
    ReportFailure(context, PrintCheckText(ePrintCheck::kNoPrinter));
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  ApplyChoice(choice, printer);
  // busy is optional; when it is given, true and false bracket only the drawing, not the time the
  // dialog is open.
  if (busy) busy(true);
  const std::u16string reason =
      PrintOnePage(printer, dialog.Settings(), image, path, TodayPrintDate());
  if (busy) busy(false);
  if (!reason.empty()) ReportFailure(context, reason);
  return reason.empty();
}

bool IsPrintToCall(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], kPrintToSwitch) == 0) return true;
  return false;
}

int RunPrintTo(int argc, char** argv) {
  // No window is shown: the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<std::string> args(argv, argv + argc);
  std::string out;
  // Only the first occurrence of the switch is used, and the switch and its value are removed so
  // the rest can be read as options and the picture. For example, {lumora, --print-to, a.pdf,
  // b.jpg} becomes {lumora, b.jpg} with out = a.pdf. If the switch comes last there is no value,
  // out stays empty and the usage text follows.
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] != kPrintToSwitch) continue;
    if (i + 1 < args.size()) out = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, args.size())));
    break;
  }
  cShellContext context;
  // Exit code 2 covers both a missing output file and arguments that ConsumeConfigDirArgument
  // rejects.
  if (out.empty() || !ConsumeConfigDirArgument(context.settings, args)) {
    std::fputs("Aufruf: lumora --print-to AUSGABE.pdf [OPTIONEN ...] BILD\n", stderr);
    return 2;
  }
  std::vector<std::u16string> commandLine;
  for (const std::string& a : args) commandLine.push_back(lm::FromUtf8(a));
  const std::u16string path = LoadOptions(context.settings, commandLine);
  if (path.empty()) {
    std::fputs("Aufruf: lumora --print-to AUSGABE.pdf [OPTIONEN ...] BILD\n", stderr);
    return 2;
  }

  cLoadRequest request;
  cAutoRotate autoRotate;
  // Auto-rotation is attached only when the global autoRotate option is non-zero.
  if (context.settings.globalOptions.autoRotate != 0) autoRotate.Attach(request);
  const cLoadResult loaded = LoadPicture(path, request);
  const QImage image = loaded.dib ? DibImage(*loaded.dib) : QImage();
  if (image.isNull()) {
    std::u16string reason(kPrintNoPicture);
    if (!loaded.status.message.empty()) reason += u"\n" + loaded.status.message;
    WriteError(PrintFailedMessage(reason));
    return 1;
  }
  // A picture read only in part is printed as far as it was read, as the viewer shows it.
  if (loaded.status.code != 0) WriteError(loaded.status.message);

  const cPrintSettings settings = LoadPrintSettings(context.settings.windowState);
  // The PDF choice keeps the A4 default and takes its orientation from the saved settings, because
  // no dialog runs here.
  cPrinterChoice choice = PdfPrinterChoice(QString::fromStdString(out));
  choice.orientation =
      settings.Has(PRINT_LANDSCAPE) ? QPageLayout::Landscape : QPageLayout::Portrait;
  QPrinter printer(QPrinter::HighResolution);
  ApplyChoice(choice, printer);
  const std::u16string reason = PrintOnePage(printer, settings, image, path, TodayPrintDate());
  if (!reason.empty()) {
    WriteError(PrintFailedMessage(reason));
    return 1;
  }
  return 0;
}
