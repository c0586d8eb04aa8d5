/*
 * Lays a printed page out in device units relative to the printable area. Layout resets the page,
 * rejects a missing or undescribed printer, intersects the margins with the printable area into
 * the print rectangle, then runs CheckPage, LayOutLines and PlacePicture in that order, because
 * the lines' heights shrink the area left for the picture. Fail keeps only the first failing check
 * and its field. Free helpers compose the header and footer text, shorten a path to a width, and
 * convert between hundredths of a centimetre and device units.
 */
#include "shell/printpage.h"

#include <algorithm>
#include <ctime>

#include "support/numbers.h"
#include "support/paths.h"

namespace {

// Longer composed text is cut to this many characters without an ellipsis.
constexpr size_t kMaxLineText = 300;
constexpr std::u16string_view kEllipsis = u"...";

// Only the last two decimal digits are written: 7 gives "07" and 123 gives "23".
void AppendTwoDigits(std::u16string& text, int32_t value) {
  text += static_cast<char16_t>(u'0' + value / 10 % 10);
  text += static_cast<char16_t>(u'0' + value % 10);
}

// The fitted size of a picture of w x h pixels in an area, corrected by the device's pixel shape.
void FitKeepingAspect(const cPrintDevice& d, int32_t w, int32_t h, int32_t areaWidth,
                      int32_t areaHeight, int32_t& outWidth, int32_t& outHeight) {
  // The full width is tried first, with the height following from the picture's proportions
  // corrected by the device's pixel aspect; if that height does not fit, the height is pinned and
  // the width derived instead. A 400 x 300 picture with square pixels in a 1000 x 1000 area gets
  // 1000 x 750.
  outWidth = areaWidth;
  outHeight = lm::MulMulDivRound(areaWidth, h, d.aspectX, w, d.aspectY);
  if (outHeight > areaHeight) {
    outHeight = areaHeight;
    outWidth = lm::MulMulDivRound(areaHeight, w, d.aspectY, h, d.aspectX);
  }
  // Rounding can give 0 for a very flat or narrow picture; at least one unit keeps the rectangle
  // from being empty.
  outWidth = std::max(outWidth, 1);
  outHeight = std::max(outHeight, 1);
}

}  // namespace

// kOk has an empty text; kInternal and any value outside the listed ones reach the internal-error
// text.
std::u16string_view PrintCheckText(ePrintCheck check) {
  switch (check) {
    case ePrintCheck::kOk:
      return u"";
    case ePrintCheck::kNoPrinter:
      return u"Kein Drucker verfügbar / ausgewählt";
    case ePrintCheck::kPageUndefined:
      return u"Drucker nicht definiert oder nicht initialisiert";
    case ePrintCheck::kMarginsTooLarge:
      return u"Ränder zu groß für Papierformat";
    case ePrintCheck::kSizeTooSmall:
      return u"Bildgröße zu klein";
    case ePrintCheck::kSizeExceedsPage:
      return u"Bildgröße überschreitet Druckbereich";
    case ePrintCheck::kInvalidInput:
      return u"Ungültige Eingabewerte";
    case ePrintCheck::kInternal:
      break;
  }
  return u"Interner Fehler";
}

cPrintDate TodayPrintDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When local time cannot be had, the date falls back to cPrintDate's defaults, 1.1.1970.
  if (!localtime_r(&now, &local)) return {};
  // tm_mon counts months from 0 and tm_year counts years from 1900.
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::u16string PrintLineText(int32_t flags, std::u16string_view path, const cPrintDate& date) {
  const bool file = (flags & PRINT_FILE_NAME) != 0;
  const bool folder = (flags & PRINT_FOLDER_NAME) != 0;
  std::u16string text;
  // Neither name flag leaves the text empty, so only the date is shown if it is asked for.
  if (file && folder)
    text = path;
  else if (file)
    text = lm::FileNamePart(path);
  else if (folder)
    text = lm::DirectoryPart(path);
  if (flags & PRINT_DATE) {
    if (!text.empty()) text += u"   ";
    AppendTwoDigits(text, date.day);
    text += u'.';
    AppendTwoDigits(text, date.month);
    text += u'.';
    // Always exactly four digits: a year of 987 prints as "0987".
    for (int32_t divisor : {1000, 100, 10, 1})
      text += static_cast<char16_t>(u'0' + date.year / divisor % 10);
  }
  if (text.empty()) text = u" ";
  if (text.size() > kMaxLineText) text.resize(kMaxLineText);
  return text;
}

std::u16string CompactPath(std::u16string_view path, int32_t maxWidth,
                           const std::function<int32_t(std::u16string_view)>& width) {
  if (width(path) <= maxWidth) return std::u16string(path);
  // Only the last separator counts; everything before it is the folder part, which is shortened
  // from its end.
  const size_t slash = path.rfind(lm::kPathSeparator);
  const std::u16string_view name =
      slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  std::u16string candidate;
  if (slash != std::u16string_view::npos) {
    // The beginning of the folder as far as it fits, "..." for the rest of it, the file name.
    for (size_t keep = slash; keep-- > 0;) {
      candidate.assign(path.substr(0, keep));
      candidate += kEllipsis;
      candidate += path.substr(slash);
      if (width(candidate) <= maxWidth) return candidate;
    }
  }
  // Not even "..." and the file name: the file name's beginning and "...".
  for (size_t keep = name.size(); keep-- > 0;) {
    candidate.assign(name.substr(0, keep));
    candidate += kEllipsis;
    if (width(candidate) <= maxWidth) return candidate;
  }
  return std::u16string();
}

int32_t CentimetresToDevice(int32_t hundredths, int32_t dpi) {
  // 254 hundredths of a centimetre make one inch: 100 (1 cm) at 600 dpi gives 60000 / 254 = 236
  // units after rounding.
  return lm::MulDivRound(hundredths, dpi, 254);
}

int32_t DeviceToCentimetres(int32_t units, int32_t dpi) {
  // 236 units at 600 dpi give 236 * 254 / 600 = 99.9, which rounds to 100.
  return lm::MulDivRound(units, 254, dpi);
}

void cPrintPage::Fail(ePrintCheck check, ePrintField field) {
  // The first failure wins, so later checks cannot replace the reported check or field.
  if (check_ != ePrintCheck::kOk) return;
  check_ = check;
  checkField_ = field;
}

void cPrintPage::Layout(const cPrintSettings& settings, const cPrintDevice& device,
                        int32_t pictureWidth, int32_t pictureHeight, std::u16string_view lineText,
                        const cPrintTextMetrics* metrics) {
  *this = cPrintPage();
  // The page has just been reset, so an early return leaves every rectangle empty and drops the
  // last layout's outcome; the device is kept so that Device() shows the one that failed.
  device_ = device;
  if (!device.present) {
    Fail(ePrintCheck::kNoPrinter);
  } else if (device.dpiX <= 0 || device.dpiY <= 0 || device.aspectX <= 0 || device.aspectY <= 0 ||
             device.printable.IsEmpty()) {
    // Resolution or pixel aspect that is not positive would break the unit conversions and the
    // aspect correction, so they are rejected before any arithmetic.
    Fail(ePrintCheck::kPageUndefined);
  }
  if (check_ != ePrintCheck::kOk) return;

  const cRect& p = device.printable;
  // Margins are measured from the page edges in page coordinates, like printable: 1 cm margins at
  // 600 dpi on a page 4960 units wide give left 236 and right 4960 - 236 = 4724.
  const cRect marginRect{
      CentimetresToDevice(settings.leftMargin, device.dpiX),
      CentimetresToDevice(settings.topMargin, device.dpiY),
      device.pageWidth - CentimetresToDevice(settings.rightMargin, device.dpiX),
      device.pageHeight - CentimetresToDevice(settings.bottomMargin, device.dpiY)};
  // The parts of the margin rectangle that the printer cannot reach are cut off. When the
  // intersection is empty, printRect_ stays empty, and CheckPage's margin tests then fail.
  const cRect onPage = marginRect.Intersect(p);
  // Shifted so that the printable area's top-left corner is 0,0.
  if (!onPage.IsEmpty())
    printRect_ = {onPage.left - p.left, onPage.top - p.top, onPage.right - p.left,
                  onPage.bottom - p.top};
  // Every check runs, but only the first failure and its field are kept.
  CheckPage(settings, pictureWidth, pictureHeight);
  if (check_ != ePrintCheck::kOk) return;
  // The lines must be laid out first, because PlacePicture subtracts their heights.
  LayOutLines(settings, lineText, metrics);
  PlacePicture(settings, pictureWidth, pictureHeight);
}

void cPrintPage::CheckPage(const cPrintSettings& settings, int32_t pictureWidth,
                           int32_t pictureHeight) {
  const cRect& p = device_.printable;
  const int32_t left = CentimetresToDevice(settings.leftMargin, device_.dpiX);
  const int32_t right = CentimetresToDevice(settings.rightMargin, device_.dpiX);
  const int32_t top = CentimetresToDevice(settings.topMargin, device_.dpiY);
  const int32_t bottom = CentimetresToDevice(settings.bottomMargin, device_.dpiY);
  // A margin must leave part of the printable area and of the page between itself and the
  // opposite one.
  if (left >= p.right || left >= device_.pageWidth - right || device_.pageWidth - right <= p.left)
    Fail(ePrintCheck::kMarginsTooLarge, ePrintField::kLeft);
  if (top >= p.bottom || top >= device_.pageHeight - bottom || device_.pageHeight - bottom <= p.top)
    Fail(ePrintCheck::kMarginsTooLarge, ePrintField::kTop);
  // With fit to page the typed size is not used, so its fields are not checked.
  if (!settings.Has(PRINT_FIT_TO_PAGE)) {
    const int32_t width = CentimetresToDevice(settings.width, device_.dpiX);
    const int32_t height = CentimetresToDevice(settings.height, device_.dpiY);
    if (width <= 0) Fail(ePrintCheck::kSizeTooSmall, ePrintField::kWidth);
    if (height <= 0) Fail(ePrintCheck::kSizeTooSmall, ePrintField::kHeight);
    // The size is compared with the page between the margins; a size that passes but exceeds the
    // smaller picture area is fitted later by PlacePicture instead of failing.
    if (width > device_.pageWidth - left - right)
      Fail(ePrintCheck::kSizeExceedsPage, ePrintField::kWidth);
    if (height > device_.pageHeight - top - bottom)
      Fail(ePrintCheck::kSizeExceedsPage, ePrintField::kHeight);
  }
  // Without a positive picture size the proportions used for fitting cannot be had.
  if (pictureWidth <= 0 || pictureHeight <= 0) Fail(ePrintCheck::kInternal);
}

void cPrintPage::LayOutLines(const cPrintSettings& settings, std::u16string_view lineText,
                             const cPrintTextMetrics* metrics) {
  header_.shown = settings.Has(PRINT_HEADER);
  footer_.shown = settings.Has(PRINT_FOOTER);
  std::u16string text = u"???";
  int32_t lineHeight = 0;
  int32_t textHeight = 0;
  if (metrics) {
    const auto measure = [metrics](std::u16string_view t) { return metrics->TextWidth(t); };
    const int32_t available = printRect_.Width();
    // A print rectangle narrower than one unit gets no text at all.
    if (available < 1) {
      text.clear();
    } else if (measure(lineText) > available) {
      // A first pass cut by character count to at most kMaxPath means the measured pass starts
      // from a bounded length; only the second pass uses the printer font's widths.
      const std::u16string limited =
          CompactPath(lineText, static_cast<int32_t>(lm::kMaxPath),
                      [](std::u16string_view t) { return static_cast<int32_t>(t.size()); });
      text = CompactPath(limited, available, measure);
    } else {
      text = lineText;
    }
    textHeight = metrics->TextHeight();
    const int32_t leading = metrics->Leading();
    // A font that reports no leading gets a quarter of its text height: a 40-unit text height
    // gives a 50-unit line.
    lineHeight = textHeight + (leading >= 0 ? leading : textHeight / 4);
  }
  const int32_t textWidth = metrics ? metrics->TextWidth(text) : 0;
  // Centred in the print rectangle; text wider than the rectangle starts at its left edge instead
  // of at a negative offset.
  const int32_t x =
      std::max(printRect_.left, printRect_.left + (printRect_.Width() - textWidth) / 2);
  if (header_.shown) {
    headerHeight_ = lineHeight;
    header_ = {true, text, x, printRect_.top};
  }
  if (footer_.shown) {
    footerHeight_ = lineHeight;
    // The footer's text sits textHeight above the bottom, so its leading lies above the text while
    // footerHeight_ reserves the full line.
    footer_ = {true, text, x, printRect_.bottom - textHeight};
  }
}

void cPrintPage::PlacePicture(const cPrintSettings& settings, int32_t pictureWidth,
                              int32_t pictureHeight) {
  pictureArea_ = printRect_;
  // Vertical centring reserves the larger line height at both ends, so the area's middle stays at
  // the print rectangle's middle even with only a header or only a footer.
  if (settings.Has(PRINT_CENTER_VERTICAL)) {
    const int32_t both = std::max(headerHeight_, footerHeight_);
    pictureArea_.top += both;
    pictureArea_.bottom -= both;
  } else {
    pictureArea_.top += headerHeight_;
    pictureArea_.bottom -= footerHeight_;
  }
  // Lines that take up the whole print rectangle are reported as an internal error.
  if (pictureArea_.IsEmpty()) {
    Fail(ePrintCheck::kInternal);
    return;
  }
  const int32_t areaWidth = pictureArea_.Width();
  const int32_t areaHeight = pictureArea_.Height();
  int32_t width = areaWidth;
  int32_t height = areaHeight;
  bool fit = settings.Has(PRINT_FIT_TO_PAGE);
  if (!fit) {
    width = CentimetresToDevice(settings.width, device_.dpiX);
    height = CentimetresToDevice(settings.height, device_.dpiY);
    // A typed size larger than the area left beside the lines falls back to fitting.
    fit = width > areaWidth || height > areaHeight;
  }
  if (fit) {
    width = areaWidth;
    height = areaHeight;
    // Without keep-aspect, fitting stretches the picture over the whole area.
    if (settings.Has(PRINT_KEEP_ASPECT))
      FitKeepingAspect(device_, pictureWidth, pictureHeight, areaWidth, areaHeight, width, height);
  }
  int32_t x = pictureArea_.left;
  int32_t y = pictureArea_.top;
  // An area 1000 wide with a picture 750 wide moves x by 125.
  if (settings.Has(PRINT_CENTER_HORIZONTAL)) x += (areaWidth - width) / 2;
  if (settings.Has(PRINT_CENTER_VERTICAL)) y += (areaHeight - height) / 2;
  x = std::max(x, printRect_.left);
  y = std::max(y, printRect_.top);
  pictureRect_ = {x, y, x + width, y + height};
}
