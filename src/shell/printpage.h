// The page of a print job laid out without a window: the print rectangle inside the margins and
// the printable area, the header and footer lines, the area left for the picture and the
// picture's rectangle in it, all in device units relative to the printable area. The dialog's
// preview and the printer draw from the same layout.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "image/framework/rect.h"
#include "shell/printsettings.h"

// What the printer tells of its page, in device units.
struct cPrintDevice {
  bool present = false;  // a printer is there to ask
  int32_t dpiX = 0;
  int32_t dpiY = 0;
  // The relative width and height of one device pixel (equal for square pixels).
  int32_t aspectX = 1;
  int32_t aspectY = 1;
  int32_t pageWidth = 0;
  int32_t pageHeight = 0;
  cRect printable;  // the part of the page the printer can print on, in page coordinates
};

// Measures the header and footer line in the printer's font.
class cPrintTextMetrics {
 public:
  virtual ~cPrintTextMetrics() = default;
  virtual int32_t TextWidth(std::u16string_view text) const = 0;
  virtual int32_t TextHeight() const = 0;
  // The internal leading plus twice the external leading; negative when the font tells none.
  virtual int32_t Leading() const = 0;
};

// The outcome of the checks of a layout, the first failing one.
enum class ePrintCheck {
  kOk,
  kNoPrinter,        // "Kein Drucker verfügbar / ausgewählt"
  kPageUndefined,    // "Drucker nicht definiert oder nicht initialisiert"
  kMarginsTooLarge,  // "Ränder zu groß für Papierformat"
  kSizeTooSmall,     // "Bildgröße zu klein"
  kSizeExceedsPage,  // "Bildgröße überschreitet Druckbereich"
  kInvalidInput,     // "Ungültige Eingabewerte"
  kInternal,         // "Interner Fehler"
};
std::u16string_view PrintCheckText(ePrintCheck check);

// The field a failing check concerns.
enum class ePrintField { kNone, kLeft, kRight, kTop, kBottom, kWidth, kHeight };

// The day of the date in the header and footer line.
struct cPrintDate {
  int32_t day = 1;
  int32_t month = 1;
  int32_t year = 1970;
};
// Today by the system's local time.
cPrintDate TodayPrintDate();

// The header and footer text the flags ask for: the full path (file and folder name), the file
// name or the folder; then, with the date, three blanks (only after a text) and "dd.mm.yyyy".
// An empty text becomes one blank; at most 300 characters.
std::u16string PrintLineText(int32_t flags, std::u16string_view path, const cPrintDate& date);

// Shortens a path with "..." until width() of it is at most maxWidth: first folders before the
// file name give way, then the end of the file name. The path itself when it fits; an empty text
// when not even "..." fits.
std::u16string CompactPath(std::u16string_view path, int32_t maxWidth,
                           const std::function<int32_t(std::u16string_view)>& width);

// A length in hundredths of a centimetre in device units at dpi dots per inch.
int32_t CentimetresToDevice(int32_t hundredths, int32_t dpi);
// The inverse, for showing a device length in the dialog's fields.
int32_t DeviceToCentimetres(int32_t units, int32_t dpi);

// A header or footer line as it is drawn: its text and the top-left corner of the text.
struct cPrintLine {
  bool shown = false;
  std::u16string text;
  int32_t x = 0;
  int32_t y = 0;
};

class cPrintPage {
 public:
  // Lays the page out for a picture of pictureWidth x pictureHeight pixels; lineText is the
  // composed header and footer text (PrintLineText). metrics may be null when there is no
  // printer to measure with: the lines then read "???" and take no height.
  void Layout(const cPrintSettings& settings, const cPrintDevice& device, int32_t pictureWidth,
              int32_t pictureHeight, std::u16string_view lineText,
              const cPrintTextMetrics* metrics);

  ePrintCheck Check() const { return check_; }
  ePrintField CheckField() const { return checkField_; }
  const cPrintDevice& Device() const { return device_; }

  // All relative to the printable area.
  const cRect& PrintRect() const { return printRect_; }
  int32_t HeaderHeight() const { return headerHeight_; }
  int32_t FooterHeight() const { return footerHeight_; }
  const cRect& PictureArea() const { return pictureArea_; }
  const cRect& PictureRect() const { return pictureRect_; }
  const cPrintLine& Header() const { return header_; }
  const cPrintLine& Footer() const { return footer_; }

 private:
  void Fail(ePrintCheck check, ePrintField field = ePrintField::kNone);
  void CheckPage(const cPrintSettings& settings, int32_t pictureWidth, int32_t pictureHeight);
  void LayOutLines(const cPrintSettings& settings, std::u16string_view lineText,
                   const cPrintTextMetrics* metrics);
  void PlacePicture(const cPrintSettings& settings, int32_t pictureWidth, int32_t pictureHeight);

  cPrintDevice device_;
  ePrintCheck check_ = ePrintCheck::kOk;
  ePrintField checkField_ = ePrintField::kNone;
  cRect printRect_;
  int32_t headerHeight_ = 0;
  int32_t footerHeight_ = 0;
  cRect pictureArea_;
  cRect pictureRect_;
  cPrintLine header_;
  cPrintLine footer_;
};
