// The print page without a printer: settings kept in the window state and the configuration
// file, the header and footer text, shortening a path, the centimetre fields, the checks and the
// layout of print rectangle, lines and picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/tempdir.h"
#include "shell/configfile.h"
#include "shell/messageservice.h"
#include "shell/printfields.h"
#include "shell/printpage.h"
#include "shell/printsettings.h"
#include "shell/shellcontext.h"

namespace {

// Every character 10 units wide, 20 high, with 4 units of leading.
class cFixedMetrics : public cPrintTextMetrics {
 public:
  int32_t TextWidth(std::u16string_view text) const override {
    return static_cast<int32_t>(text.size()) * 10;
  }
  int32_t TextHeight() const override { return 20; }
  int32_t Leading() const override { return leading; }
  // A test sets this to -1 to show how the header height is found when the font gives no leading.
  int32_t leading = 4;
};

// An A4 page at 254 dots per inch: one device unit is a tenth of a millimetre, so 100 hundredths
// of a centimetre are 100 units.
cPrintDevice A4(cRect printable = {0, 0, 2100, 2970}) {
  cPrintDevice device;
  // Layout reports kNoPrinter unless present is set, and ChecksInTheirOrder clears it for that
  // case.
  device.present = true;
  device.dpiX = device.dpiY = 254;
  device.pageWidth = 2100;
  device.pageHeight = 2970;
  device.printable = printable;
  return device;
}

cPrintSettings Settings(int32_t flags) {
  // Only the flags change; margins and sizes keep the cPrintSettings defaults that the layout
  // tests rely on.
  cPrintSettings settings;
  settings.flags = flags;
  return settings;
}

TEST(PrintSettings, DefaultsAndTheWindowStateRoundTrip) {
  // A default window state holds no print line, so loading gives the built-in defaults. Margins
  // and sizes are in hundredths of a centimetre, so 100 is 1 cm.
  const cPrintSettings defaults = LoadPrintSettings(cWindowState());
  EXPECT_EQ(defaults.flags, 4147);
  EXPECT_EQ(defaults.flags, PRINT_CENTER_HORIZONTAL | PRINT_CENTER_VERTICAL | PRINT_FIT_TO_PAGE |
                                PRINT_KEEP_ASPECT | PRINT_FILE_NAME);
  EXPECT_EQ(defaults.leftMargin, 100);
  EXPECT_EQ(defaults.bottomMargin, 100);
  EXPECT_EQ(defaults.width, 1000);
  EXPECT_EQ(defaults.height, 1000);
  EXPECT_EQ(defaults.fontSize, 120);
  EXPECT_EQ(defaults.fontName, u"Arial");

  cPrintSettings changed;
  changed.flags = PRINT_LANDSCAPE | PRINT_HEADER | PRINT_DATE;
  changed.leftMargin = 1;
  changed.topMargin = 2;
  changed.rightMargin = 3;
  changed.bottomMargin = 4;
  changed.width = 5;
  changed.height = 6;
  changed.fontSize = 90;  // the font is not kept
  cWindowState state;
  // The flags and six sizes are packed into the seven numbers of the state. The font is not part
  // of them, so the loaded fontSize is the default 120, and equality only holds once it is put
  // back.
  StorePrintSettings(changed, state);
  EXPECT_TRUE(state.printSettingsValid);
  EXPECT_EQ(state.printSettings, (std::array<int32_t, 7>{0x4104, 1, 2, 3, 4, 5, 6}));
  cPrintSettings back = LoadPrintSettings(state);
  EXPECT_EQ(back.fontSize, 120);
  back.fontSize = 90;
  EXPECT_EQ(back, changed);
}

TEST(PrintSettings, SavedAsProLineAndReadBackAtTheNextStart) {
  lmtest::cTempDir temp;
  cScriptedMessageService messages;
  cShellContext context;
  context.services.SetMessages(&messages);
  // The overrides send the configuration and install folders into the temporary directory, and
  // LoadOptions sets up the settings before anything is saved.
  SetConfigDirOverride(context.settings, lmtest::U16(temp.Path() / "config"));
  SetInstallDirOverride(context.settings, lmtest::U16(temp.Path() / "install"));
  LoadOptions(context.settings, {u"lumora"});
  cPrintSettings settings;
  settings.flags = PRINT_HEADER | PRINT_FOOTER | PRINT_FOLDER_NAME | PRINT_KEEP_ASPECT;
  settings.leftMargin = 250;
  settings.topMargin = 0;
  settings.rightMargin = 1234;
  settings.bottomMargin = 99;
  settings.width = 20000;
  settings.height = 1;
  StorePrintSettings(settings, context.settings.windowState);
  ASSERT_TRUE(SaveOptions(context));
  const std::vector<uint8_t> bytes = lmtest::ReadFile(temp.Path() / "config" / "LUMORA.CFG");
  const std::string file(bytes.begin(), bytes.end());
  // The file uses CRLF line ends, and the print line ends with 7, the count of numbers before it
  // that ReadWindowStateLine requires.
  EXPECT_NE(file.find("\r\n/$pro0:8992,250,0,1234,99,20000,1,7\r\n"), std::string::npos) << file;

  cShellContext next;
  SetConfigDirOverride(next.settings, lmtest::U16(temp.Path() / "config"));
  SetInstallDirOverride(next.settings, lmtest::U16(temp.Path() / "install"));
  LoadOptions(next.settings, {u"lumora"});
  // A second context loads the same folder, so the settings pass through the file and back.
  EXPECT_EQ(LoadPrintSettings(next.settings.windowState), settings);
  // The scripted message service must have shown nothing during either load or the save.
  EXPECT_TRUE(messages.messages.empty());
}

TEST(PrintLineText, ComposesPathPartsAndDate) {
  const std::u16string path = u"/home/anna/Bilder/urlaub.jpg";
  const cPrintDate date{3, 7, 2024};
  struct cCase {
    int32_t flags;
    std::u16string expected;
  };
  // Folder and name together give the whole path. The date is day.month.year with two digits for
  // day and month, and it is joined by three blanks. With no flag set the text is a single blank.
  const cCase cases[] = {
      {PRINT_FILE_NAME | PRINT_FOLDER_NAME, path},
      {PRINT_FILE_NAME, u"urlaub.jpg"},
      {PRINT_FOLDER_NAME, u"/home/anna/Bilder"},
      {PRINT_FILE_NAME | PRINT_DATE, u"urlaub.jpg   03.07.2024"},
      {PRINT_FILE_NAME | PRINT_FOLDER_NAME | PRINT_DATE, path + u"   03.07.2024"},
      {PRINT_DATE, u"03.07.2024"},
      {0, u" "},
  };
  for (const cCase& c : cases) EXPECT_EQ(PrintLineText(c.flags, path, date), c.expected) << c.flags;
  // The composed text holds at most 300 characters.
  const std::u16string longPath = u"/" + std::u16string(400, u'x');
  // Even with a 401-character path the composed text is cut to 300 characters.
  EXPECT_EQ(PrintLineText(PRINT_FILE_NAME | PRINT_FOLDER_NAME | PRINT_DATE, longPath, date).size(),
            300u);
}

TEST(PrintLineText, TodayIsADateOfTheCalendar) {
  // The date comes from the clock, so only plausible ranges are checked.
  const cPrintDate today = TodayPrintDate();
  EXPECT_GE(today.year, 2024);
  EXPECT_GE(today.month, 1);
  EXPECT_LE(today.month, 12);
  EXPECT_GE(today.day, 1);
  EXPECT_LE(today.day, 31);
}

TEST(CompactPath, ShortensFoldersFirstThenTheName) {
  // Each character counts as width 1 here, so a width limit is a character limit.
  const auto chars = [](std::u16string_view t) { return static_cast<int32_t>(t.size()); };
  const std::u16string path = u"/home/anna/Bilder/urlaub.jpg";  // 28 characters
  EXPECT_EQ(CompactPath(path, 28, chars), path);
  // The folders are shortened first: the end of the folder part is cut and "..." is put before the
  // last separator, keeping the name whole. At 14 the folders are replaced entirely, and below
  // that the name itself is cut with "..." at its end. Under 3 nothing fits.
  EXPECT_EQ(CompactPath(path, 27, chars), u"/home/anna/Bi.../urlaub.jpg");
  EXPECT_EQ(CompactPath(path, 14, chars), u".../urlaub.jpg");
  EXPECT_EQ(CompactPath(path, 13, chars), u"urlaub.jp...");
  EXPECT_EQ(CompactPath(path, 3, chars), u"...");
  EXPECT_EQ(CompactPath(path, 2, chars), u"");
  EXPECT_EQ(CompactPath(u"ohne-ordner.bmp", 10, chars), u"ohne-or...");
}

TEST(PrintFields, CentimetreTextsAndTheirRanges) {
  // Values are hundredths of a centimetre, shown with a decimal comma and always two decimals.
  EXPECT_EQ(FormatCentimetres(100), u"1,00");
  EXPECT_EQ(FormatCentimetres(5), u"0,05");
  EXPECT_EQ(FormatCentimetres(0), u"0,00");
  EXPECT_EQ(FormatCentimetres(20000), u"200,00");
  // Parsing takes a comma or a point and skips leading blanks. A third decimal is cut, so 1,239
  // gives 123. Anything negative, non-numeric, empty or above the maximum gives nullopt; the
  // margin maximum takes 100,00 but refuses 100,01.
  EXPECT_EQ(ParseCentimetres(u"1,5", 0, kPrintMarginMax), 150);
  EXPECT_EQ(ParseCentimetres(u" 2.25", 0, kPrintMarginMax), 225);
  EXPECT_EQ(ParseCentimetres(u"1,239", 0, kPrintMarginMax), 123);  // two decimals count
  EXPECT_EQ(ParseCentimetres(u"100,00", 0, kPrintMarginMax), 10000);
  EXPECT_EQ(ParseCentimetres(u"100,01", 0, kPrintMarginMax), std::nullopt);
  EXPECT_EQ(ParseCentimetres(u"-1", 0, kPrintMarginMax), std::nullopt);
  EXPECT_EQ(ParseCentimetres(u"abc", 0, kPrintMarginMax), std::nullopt);
  EXPECT_EQ(ParseCentimetres(u"", 0, kPrintMarginMax), std::nullopt);
  EXPECT_EQ(CentimetreRangeMessage(0, kPrintSizeMax),
            u"Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0,00 bis 200,00 ein.");
  // The other side of a kept aspect ratio, at least 1.
  EXPECT_EQ(AspectHeight(1000, 400, 300), 750);
  EXPECT_EQ(AspectWidth(750, 400, 300), 1000);
  EXPECT_EQ(AspectHeight(1, 1000, 10), 1);
  EXPECT_EQ(AspectWidth(0, 10, 10), 1);
}

TEST(PrintPage, ChecksInTheirOrder) {
  struct cCase {
    const char* name;
    cPrintSettings settings;
    bool printer;
    int32_t pictureWidth;
    ePrintCheck check;
    ePrintField field;
    std::u16string_view text;
  };
  // The checks run in a fixed order: printer, margins, sizes too small, sizes beyond the page,
  // then an internal check on the picture size. Only the first failure is reported, together with
  // the input field it belongs to.
  cPrintSettings wideMargins;  // 15 cm on either side of a 21 cm page
  wideMargins.leftMargin = wideMargins.rightMargin = 1500;
  cPrintSettings tallMargins;
  tallMargins.bottomMargin = 2900;
  cPrintSettings zeroWidth = Settings(PRINT_KEEP_ASPECT);
  zeroWidth.width = 0;
  cPrintSettings zeroHeight = Settings(0);
  zeroHeight.height = 0;
  cPrintSettings tooWide = Settings(0);  // 30 x 20 cm on A4 portrait with 1 cm margins
  tooWide.width = 3000;
  tooWide.height = 2000;
  // With the default 1 cm margins the page leaves 2970 - 200 = 2770 hundredths of height, so 2771
  // fails and 2770 passes.
  cPrintSettings tooHigh = Settings(0);  // 19 x 27,71 cm: just beyond the 27,70 cm there is
  tooHigh.width = 1900;
  tooHigh.height = 2771;
  cPrintSettings fitsExactly = tooHigh;
  fitsExactly.height = 2770;
  const cCase cases[] = {
      {"no printer", cPrintSettings(), false, 10, ePrintCheck::kNoPrinter, ePrintField::kNone,
       u"Kein Drucker verfügbar / ausgewählt"},
      {"wide margins", wideMargins, true, 10, ePrintCheck::kMarginsTooLarge, ePrintField::kLeft,
       u"Ränder zu groß für Papierformat"},
      {"tall margins", tallMargins, true, 10, ePrintCheck::kMarginsTooLarge, ePrintField::kTop,
       u"Ränder zu groß für Papierformat"},
      {"zero width", zeroWidth, true, 10, ePrintCheck::kSizeTooSmall, ePrintField::kWidth,
       u"Bildgröße zu klein"},
      {"zero height", zeroHeight, true, 10, ePrintCheck::kSizeTooSmall, ePrintField::kHeight,
       u"Bildgröße zu klein"},
      {"too wide", tooWide, true, 10, ePrintCheck::kSizeExceedsPage, ePrintField::kWidth,
       u"Bildgröße überschreitet Druckbereich"},
      {"too high", tooHigh, true, 10, ePrintCheck::kSizeExceedsPage, ePrintField::kHeight,
       u"Bildgröße überschreitet Druckbereich"},
      {"fits exactly", fitsExactly, true, 10, ePrintCheck::kOk, ePrintField::kNone, u""},
      {"no picture", cPrintSettings(), true, 0, ePrintCheck::kInternal, ePrintField::kNone,
       u"Interner Fehler"},
  };
  const cFixedMetrics metrics;
  for (const cCase& c : cases) {
    cPrintDevice device = A4();
    // A fresh full-page device each time; only whether a printer is present varies.
    device.present = c.printer;
    cPrintPage page;
    page.Layout(c.settings, device, c.pictureWidth, 10, u"x", &metrics);
    EXPECT_EQ(page.Check(), c.check) << c.name;
    EXPECT_EQ(page.CheckField(), c.field) << c.name;
    EXPECT_EQ(PrintCheckText(page.Check()), c.text) << c.name;
  }
  cPrintPage undefined;
  // An empty printable rectangle gives its own message, separate from a missing printer.
  undefined.Layout(cPrintSettings(), A4(cRect{}), 10, 10, u"x", &metrics);
  EXPECT_EQ(PrintCheckText(undefined.Check()), u"Drucker nicht definiert oder nicht initialisiert");
}

TEST(PrintPage, PrintRectangleIsTheMarginsWithinThePrintableArea) {
  // The printer prints from 5 mm left and 4 mm top to 5 mm right and 4 mm bottom of the page.
  const cRect printable{50, 40, 2050, 2930};
  cPrintSettings settings;
  cPrintPage page;
  page.Layout(settings, A4(printable), 10, 10, u"x", nullptr);
  // The default 1 cm margins are measured from the page edge: left 100 - 50 = 50, top 100 - 40 =
  // 60, right 2100 - 100 - 50 = 1950, bottom 2970 - 100 - 40 = 2830.
  EXPECT_EQ(page.PrintRect(), (cRect{50, 60, 1950, 2830}));
  // Margins narrower than the printer's own are the printer's.
  settings.leftMargin = 0;
  settings.topMargin = 20;
  settings.rightMargin = 300;
  settings.bottomMargin = 0;
  page.Layout(settings, A4(printable), 10, 10, u"x", nullptr);
  // Left 0 and bottom 0 fall back to the printer's own 50 and 40, which become 0 and 2970 - 40 -
  // 40 = 2890. Right 300 gives 2100 - 300 - 50 = 1750.
  EXPECT_EQ(page.PrintRect(), (cRect{0, 0, 1750, 2890}));
}

TEST(PrintPage, PictureSizeAndPlace) {
  struct cCase {
    const char* name;
    int32_t flags;
    int32_t width, height;  // the special size
    int32_t pictureWidth, pictureHeight;
    cRect expected;
  };
  const int32_t fit = PRINT_FIT_TO_PAGE;
  const int32_t keep = PRINT_KEEP_ASPECT;
  const int32_t centre = PRINT_CENTER_HORIZONTAL | PRINT_CENTER_VERTICAL;
  // The picture area is (100, 100) to (2000, 2870): 1900 x 2770.
  const cCase cases[] = {
      {"fit, aspect, centred", fit | keep | centre, 0, 0, 200, 100, {100, 1010, 2000, 1960}},
      {"fit, aspect, tall", fit | keep | centre, 0, 0, 100, 400, {703, 100, 1396, 2870}},
      {"fit, aspect, top left", fit | keep, 0, 0, 200, 100, {100, 100, 2000, 1050}},
      {"fit, whole area", fit | centre, 0, 0, 200, 100, {100, 100, 2000, 2870}},
      {"fixed, top left", 0, 500, 300, 7, 3, {100, 100, 600, 400}},
      {"fixed, centred", centre, 500, 300, 7, 3, {800, 1335, 1300, 1635}},
      {"fixed, across only", PRINT_CENTER_HORIZONTAL, 500, 300, 7, 3, {800, 100, 1300, 400}},
      {"fixed, down only", PRINT_CENTER_VERTICAL, 500, 300, 7, 3, {100, 1335, 600, 1635}},
      {"fixed with aspect is kept as typed", keep, 400, 300, 100, 100, {100, 100, 500, 400}},
  };
  for (const cCase& c : cases) {
    cPrintSettings settings = Settings(c.flags);
    settings.width = c.width;
    settings.height = c.height;
    cPrintPage page;
    page.Layout(settings, A4(), c.pictureWidth, c.pictureHeight, u"x", nullptr);
    ASSERT_EQ(page.Check(), ePrintCheck::kOk) << c.name;
    EXPECT_EQ(page.PictureArea(), (cRect{100, 100, 2000, 2870})) << c.name;
    EXPECT_EQ(page.PictureRect(), c.expected) << c.name;
  }
}

TEST(PrintPage, AspectFollowsTheShapeOfTheDevicePixels) {
  // 600 dots per inch across, 300 down: a square picture is twice as many dots wide as high.
  cPrintDevice device = A4();
  device.dpiX = 600;
  device.dpiY = 300;
  device.aspectX = 300;
  device.aspectY = 600;
  device.pageWidth = 4961;
  device.pageHeight = 3508;
  device.printable = {0, 0, 4961, 3508};
  cPrintPage page;
  page.Layout(Settings(PRINT_FIT_TO_PAGE | PRINT_KEEP_ASPECT), device, 50, 50, u"x", nullptr);
  ASSERT_EQ(page.Check(), ePrintCheck::kOk);
  EXPECT_NEAR(page.PictureRect().Width(), 2 * page.PictureRect().Height(), 2);
  EXPECT_EQ(page.PictureRect().Width(), page.PictureArea().Width());
  // The special size is in centimetres on either axis.
  cPrintSettings fixed = Settings(0);
  fixed.width = 254;
  fixed.height = 254;
  page.Layout(fixed, device, 50, 50, u"x", nullptr);
  // 254 hundredths of a centimetre is one inch, so the fixed size becomes 600 dots across and 300
  // down.
  EXPECT_EQ(page.PictureRect().Width(), 600);
  EXPECT_EQ(page.PictureRect().Height(), 300);
}

TEST(PrintPage, HeaderAndFooterTakeTheirHeight) {
  cFixedMetrics metrics;
  // Both on, no content: a single blank each, still 20 + 4 units high.
  cPrintPage page;
  // The header and footer each take text height plus leading, 20 + 4 = 24, off the picture area,
  // so it runs from 124 to 2846.
  page.Layout(Settings(PRINT_FIT_TO_PAGE | PRINT_HEADER | PRINT_FOOTER), A4(), 10, 10,
              PrintLineText(0, u"/a/b.bmp", {}), &metrics);
  ASSERT_EQ(page.Check(), ePrintCheck::kOk);
  EXPECT_EQ(page.HeaderHeight(), 24);
  EXPECT_EQ(page.FooterHeight(), 24);
  EXPECT_EQ(page.Header().text, u" ");
  EXPECT_EQ(page.Footer().text, u" ");
  EXPECT_EQ(page.PictureArea(), (cRect{100, 124, 2000, 2846}));
  // Centred across the print rectangle; the footer ends at its bottom.
  EXPECT_EQ(page.Header().x, 100 + (1900 - 10) / 2);
  EXPECT_EQ(page.Header().y, 100);
  EXPECT_EQ(page.Footer().y, 2870 - 20);

  // Centring down takes the larger height off at both ends; without leading a quarter of the
  // text height stands in for it.
  metrics.leading = -1;
  page.Layout(Settings(PRINT_FIT_TO_PAGE | PRINT_CENTER_VERTICAL | PRINT_HEADER), A4(), 10, 10,
              u"Kopf", &metrics);
  EXPECT_EQ(page.HeaderHeight(), 25);
  EXPECT_EQ(page.FooterHeight(), 0);
  EXPECT_FALSE(page.Footer().shown);
  EXPECT_EQ(page.PictureArea(), (cRect{100, 125, 2000, 2845}));

  // Without anything to measure with the lines read "???".
  page.Layout(Settings(PRINT_FIT_TO_PAGE | PRINT_HEADER), A4(), 10, 10, u"Kopf", nullptr);
  EXPECT_EQ(page.Header().text, u"???");
}

TEST(PrintPage, ALineWiderThanThePageIsShortenedAsAPath) {
  const cFixedMetrics metrics;
  // 1900 units hold 190 characters.
  const std::u16string path =
      u"/" + std::u16string(150, u'o') + u"/" + std::u16string(100, u'u') + u"/bild.jpg";
  cPrintPage page;
  page.Layout(Settings(PRINT_FIT_TO_PAGE | PRINT_HEADER | PRINT_FOOTER), A4(), 10, 10, path,
              &metrics);
  const std::u16string& text = page.Header().text;
  EXPECT_EQ(text.size(), 190u);
  // First cut to 259 characters, then to the width: the path's beginning, "...", the name.
  EXPECT_EQ(text, path.substr(0, 178) + u".../bild.jpg");
  EXPECT_EQ(page.Footer().text, text);
  EXPECT_EQ(page.Header().x, 100);
}

}  // namespace
