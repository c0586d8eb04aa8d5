// The printer chosen for the run: taken from the system's default printer at the first print,
// changed in the print dialog (the change counts only when the dialog ends with OK). A QPrinter
// cannot be copied, so the choice keeps what makes one: the printer or the PDF file, the paper
// and the orientation.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

struct cPrinterChoice {
  // A printer of the system, or a PDF file; neither: nothing is chosen.
  QString printerName;
  QString pdfFile;
  QPageSize pageSize{QPageSize::A4};
  QPageLayout::Orientation orientation = QPageLayout::Portrait;

  bool IsChosen() const { return !printerName.isEmpty() || !pdfFile.isEmpty(); }
  bool IsLandscape() const { return orientation == QPageLayout::Landscape; }
};

// The system's default printer, or nothing chosen when there is none.
cPrinterChoice DefaultPrinterChoice();
// A PDF file as the printer.
cPrinterChoice PdfPrinterChoice(const QString& file);
// What a printer is set to.
cPrinterChoice CaptureChoice(const QPrinter& printer);
// Sets a printer up as chosen. A PDF has no unprintable border.
void ApplyChoice(const cPrinterChoice& choice, QPrinter& printer);
// The name in the dialog's "Drucker" group: the printer, the PDF file, or "Kein Drucker
// ausgewählt".
QString ChoiceDisplayName(const cPrinterChoice& choice);
