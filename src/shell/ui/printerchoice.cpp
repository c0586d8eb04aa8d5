/*
 * Converts between cPrinterChoice and QPrinter. DefaultPrinterChoice and PdfPrinterChoice build a
 * choice, ApplyChoice writes a choice into a printer, CaptureChoice reads one back from a printer,
 * and ChoiceDisplayName turns it into the text the dialog shows.
 */
#include "shell/ui/printerchoice.h"

#include <QFileInfo>
#include <QMarginsF>
#include <QPrinterInfo>

cPrinterChoice DefaultPrinterChoice() {
  cPrinterChoice choice;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  // With no default printer both names stay empty, so IsChosen is false, and the A4 portrait
  // defaults are kept.
  if (info.isNull()) return choice;
  choice.printerName = info.printerName();
  const QPageSize size = info.defaultPageSize();
  // An invalid default page size is skipped, which leaves the struct's A4 default in place.
  if (size.isValid()) choice.pageSize = size;
  return choice;
}

cPrinterChoice PdfPrinterChoice(const QString& file) {
  cPrinterChoice choice;
  choice.pdfFile = file;
  return choice;
}

cPrinterChoice CaptureChoice(const QPrinter& printer) {
  cPrinterChoice choice;
  // Only one of pdfFile and printerName is filled, so ApplyChoice later selects the same output
  // format again.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    choice.pdfFile = printer.outputFileName();
  else
    choice.printerName = printer.printerName();
  choice.pageSize = printer.pageLayout().pageSize();
  choice.orientation = printer.pageLayout().orientation();
  return choice;
}

void ApplyChoice(const cPrinterChoice& choice, QPrinter& printer) {
  // A non-empty pdfFile selects PDF output even when printerName is also set.
  if (!choice.pdfFile.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(choice.pdfFile);
  } else {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(choice.printerName);
  }
  printer.setPageSize(choice.pageSize);
  printer.setPageOrientation(choice.orientation);
  // PDF output gets zero margins, so the whole sheet is printable; a native printer keeps the
  // margins it reports.
  if (!choice.pdfFile.isEmpty()) printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

QString ChoiceDisplayName(const cPrinterChoice& choice) {
  if (!choice.printerName.isEmpty()) return choice.printerName;
  if (!choice.pdfFile.isEmpty())
    return QStringLiteral("PDF-Datei: ") + QFileInfo(choice.pdfFile).fileName();
  return QStringLiteral("Kein Drucker ausgewählt");
}
