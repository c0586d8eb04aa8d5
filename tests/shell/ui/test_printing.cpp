// Printing into PDF files: where margins, centring, fitted and fixed sizes put the picture on
// the page (rendered by pdftoppm), the header and footer text (pdftotext); the print dialog's
// fields, checks and preview offscreen; and the print command from its dialog to the PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "helpers/tempdir.h"
#include "pdfpage.h"
#include "shell/messageservice.h"
#include "shell/printfields.h"
#include "shell/printsettings.h"
#include "shell/shellcontext.h"
#include "shell/ui/dibimage.h"
#include "shell/ui/printdialog.h"
#include "shell/ui/printerchoice.h"
#include "shell/ui/printjob.h"
#include "shell/ui/printrender.h"
#include "shell/ui/qtext.h"

namespace {

namespace fs = std::filesystem;
using lmtest::cCmRect;

// At 72 dpi one point is one pixel, so an A4 page renders 595 x 842 pixels, as checked below, and
// 1 cm is 72 / 2.54 ≈ 28.35 pixels.
constexpr int kDpi = 72;
// A fixed date keeps the footer text predictable; it is expected to print as "03.07.2024".
const cPrintDate kDate{3, 7, 2024};

// Prints the picture into a PDF in the folder; the reason when it failed.
std::u16string PrintPdf(const fs::path& pdf, const cPrintSettings& settings,
                        const lm::cSharedDib& picture,
                        std::u16string_view path = u"/bilder/pic.bmp") {
  // The printer writes a PDF to the given path. Landscape comes from the settings' flag before
  // ApplyChoice sets up the QPrinter. The returned text is empty on success and holds the refusing
  // message otherwise.
  cPrinterChoice choice = PdfPrinterChoice(QString::fromStdString(pdf.string()));
  if (settings.Has(PRINT_LANDSCAPE)) choice.orientation = QPageLayout::Landscape;
  QPrinter printer(QPrinter::HighResolution);
  ApplyChoice(choice, printer);
  return PrintOnePage(printer, settings, DibImage(*picture), path, kDate);
}

// Margins and sizes are hundredths of a centimetre. For example, Settings(0, 200, 300, 500, 400)
// means 2 cm left, 3 cm top and a 5 x 4 cm picture, which the first case expects at {2, 3, 7, 7}.
// The right margin keeps the cPrintSettings default.
cPrintSettings Settings(int32_t flags, int32_t left = 100, int32_t top = 100, int32_t width = 0,
                        int32_t height = 0) {
  cPrintSettings settings;
  settings.flags = flags;
  settings.leftMargin = left;
  settings.topMargin = top;
  settings.width = width;
  settings.height = height;
  return settings;
}

TEST(PrintPdf, PicturePlacedOnTheA4Page) {
  if (!lmtest::HavePoppler()) GTEST_SKIP() << "pdftoppm/pdftotext (poppler-utils) fehlen";
  const int32_t centre = PRINT_CENTER_HORIZONTAL | PRINT_CENTER_VERTICAL;
  const int32_t fit = PRINT_FIT_TO_PAGE;
  const int32_t keep = PRINT_KEEP_ASPECT;
  struct cCase {
    const char* name;
    cPrintSettings settings;
    int32_t pictureWidth, pictureHeight;
    cCmRect where;  // on the 21 x 29,7 cm page (29,7 x 21 in landscape)
  };
  // Worked numbers: centred 5 x 4 cm gives (21 - 5) / 2 = 8 to 13, and 14.85 ± 2 = 12.85 to 16.85.
  // Fitted 60 x 80 with aspect gives 19 cm wide and 19 * 80 / 60 ≈ 25.33 cm high, centred in the
  // 27.7 cm of height. A wide 80 x 20 picture gives 19 x 4.75 cm, so 1 to 5.75. In landscape the
  // area is 27.7 x 19, and 19 cm of height gives 19 * 60 / 80 = 14.25 cm of width.
  const cCase cases[] = {
      {"fixed size at the margins", Settings(0, 200, 300, 500, 400), 60, 80, {2, 3, 7, 7}},
      {"fixed size centred", Settings(centre, 100, 100, 500, 400), 60, 80, {8, 12.85, 13, 16.85}},
      {"fixed size centred across",
       Settings(PRINT_CENTER_HORIZONTAL, 100, 250, 500, 400),
       60,
       80,
       {8, 2.5, 13, 6.5}},
      {"fixed size ignores the aspect", Settings(keep, 100, 100, 1000, 300), 60, 80, {1, 1, 11, 4}},
      {"fitted keeping the aspect",
       Settings(fit | keep | centre),
       60,
       80,
       {1, 1 + (27.7 - 19 * 80 / 60.0) / 2, 20, 1 + (27.7 + 19 * 80 / 60.0) / 2}},
      {"fitted keeping the aspect, wide", Settings(fit | keep), 80, 20, {1, 1, 20, 5.75}},
      {"fitted to the whole area", Settings(fit, 300, 200), 60, 80, {3, 2, 20, 28.7}},
      {"landscape, fitted keeping the aspect",
       Settings(PRINT_LANDSCAPE | fit | keep | centre),
       60,
       80,
       {1 + (27.7 - 14.25) / 2, 1, 1 + (27.7 + 14.25) / 2, 20}},
  };
  for (const cCase& c : cases) {
    // A fresh folder per case, so no PDF from an earlier case is rendered.
    lmtest::cTempDir dir;
    const fs::path pdf = dir.File("seite.pdf");
    ASSERT_EQ(PrintPdf(pdf, c.settings, lmtest::RedOverGreen(c.pictureWidth, c.pictureHeight)), u"")
        << c.name;
    const QImage page = lmtest::RenderPdfPage(pdf, kDpi);
    ASSERT_FALSE(page.isNull()) << c.name;
    const bool landscape = c.settings.Has(PRINT_LANDSCAPE);
    EXPECT_EQ(page.width(), landscape ? 842 : 595) << c.name;
    EXPECT_EQ(lmtest::PictureAt(page, kDpi, c.where), "") << c.name;
  }
}

TEST(PrintPdf, HeaderAndFooterCarryNameAndDate) {
  if (!lmtest::HavePoppler()) GTEST_SKIP() << "pdftoppm/pdftotext (poppler-utils) fehlen";
  lmtest::cTempDir dir;
  const fs::path pdf = dir.File("kopf.pdf");
  // Fitted to the whole area, not centred: the picture starts below the header and ends above
  // the footer.
  const cPrintSettings settings =
      Settings(PRINT_FIT_TO_PAGE | PRINT_HEADER | PRINT_FOOTER | PRINT_FILE_NAME | PRINT_DATE);
  ASSERT_EQ(PrintPdf(pdf, settings, lmtest::RedOverGreen(60, 80)), u"");
  const std::string text = lmtest::PdfText(pdf);
  // The file name must appear twice, once in the header and once in the footer; the folder must
  // not appear, since PRINT_FOLDER_NAME is not set.
  size_t first = text.find("pic.bmp");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("pic.bmp", first + 1), std::string::npos) << text;
  EXPECT_NE(text.find("03.07.2024"), std::string::npos) << text;
  EXPECT_EQ(text.find("bilder"), std::string::npos) << text;  // the folder is not chosen

  const QImage page = lmtest::RenderPdfPage(pdf, kDpi);
  ASSERT_FALSE(page.isNull());
  // The header's line lies between the top margin and the picture; left of the centred text it
  // is white.
  EXPECT_TRUE(lmtest::WhiteAt(page, kDpi, 1.5, 1.1));
  EXPECT_TRUE(lmtest::WhiteAt(page, kDpi, 1.5, 28.6));
  EXPECT_FALSE(lmtest::WhiteAt(page, kDpi, 1.5, 2.0));
  EXPECT_FALSE(lmtest::WhiteAt(page, kDpi, 1.5, 27.7));
  // The text itself is black somewhere in the line's middle.
  bool dark = false;
  // At 72 dpi, x 200 to 399 is about 7.1 to 14.1 cm across, and y 28 to 43 is about 1.0 to 1.5 cm
  // down, inside the header band. A grey level below 100 counts as dark.
  for (int x = 200; x < 400 && !dark; ++x)
    for (int y = 28; y < 44 && !dark; ++y) dark = qGray(page.pixel(x, y)) < 100;
  EXPECT_TRUE(dark);
}

TEST(PrintPdf, AFullPathWiderThanThePageIsShortened) {
  if (!lmtest::HavePoppler()) GTEST_SKIP() << "pdftoppm/pdftotext (poppler-utils) fehlen";
  lmtest::cTempDir dir;
  const fs::path pdf = dir.File("pfad.pdf");
  // 232 characters: within the program's path length, far beyond the page's width.
  std::u16string path = u"/anfang";
  // "/anfang" (7) + 9 × "/ordner-mit-langem-namen" (24 each, 216) + "/ende.bmp" (9) = 232
  // characters.
  for (int i = 0; i < 9; ++i) path += u"/ordner-mit-langem-namen";
  path += u"/ende.bmp";
  const cPrintSettings settings =
      Settings(PRINT_FIT_TO_PAGE | PRINT_HEADER | PRINT_FILE_NAME | PRINT_FOLDER_NAME);
  ASSERT_EQ(PrintPdf(pdf, settings, lmtest::RedOverGreen(60, 80), path), u"");
  const std::string text = lmtest::PdfText(pdf);
  // The start of the path is kept, the end follows "...", and the whole text stays under 200
  // characters, so middle folders were dropped.
  EXPECT_EQ(text.find("/anfang/ordner-mit-langem-namen"), 0u) << text;
  EXPECT_NE(text.find(".../ende.bmp"), std::string::npos) << text;
  EXPECT_LT(text.size(), 200u) << text;
}

TEST(PrintPdf, AFailingCheckWritesNoPage) {
  lmtest::cTempDir dir;
  // 15 + 15 cm of margins exceed the 21 cm page width, so the check fails before anything is
  // written.
  cPrintSettings settings = Settings(0, 1500, 100, 1000, 1000);
  settings.rightMargin = 1500;
  EXPECT_EQ(PrintPdf(dir.File("nichts.pdf"), settings, lmtest::RedOverGreen(6, 8)),
            u"Ränder zu groß für Papierformat");
  EXPECT_FALSE(fs::exists(dir.File("nichts.pdf")));
}

TEST(DibImage, EveryDepthTheRightWayUp) {
  // RedOverGreen 3 x 4: the top row must be red and the bottom row green, which shows DibImage
  // does not flip the rows.
  const QImage image = DibImage(*lmtest::RedOverGreen(3, 4));
  ASSERT_EQ(image.size(), QSize(3, 4));
  EXPECT_EQ(image.pixel(2, 0) & 0xFFFFFF, lmtest::kPrintRed);
  EXPECT_EQ(image.pixel(0, 3) & 0xFFFFFF, lmtest::kPrintGreen);
  // Four bits a pixel with a palette: the left pixel in the high half of the byte.
  lm::cDib four(3, 2, 4);
  // The palette entries are in blue, green, red order: {0, 20, 220} matches kPrintRed 0xDC1400,
  // and {40, 170, 0} matches kPrintGreen 0x00AA28.
  four.palette()[1] = {0, 20, 220, 0};  // red
  four.palette()[2] = {40, 170, 0, 0};  // green
  // 0x12 sets pixel 0 to index 1 (red) and pixel 1 to index 2 (green); 0x10 sets pixel 2 to red,
  // and its low half lies past the 3-pixel width. Row 1 does the same with green.
  four.DisplayRow(0)[0] = 0x12;
  four.DisplayRow(0)[1] = 0x10;
  four.DisplayRow(1)[0] = 0x22;
  four.DisplayRow(1)[1] = 0x20;
  const QImage indexed = DibImage(four);
  ASSERT_EQ(indexed.size(), QSize(3, 2));
  EXPECT_EQ(indexed.pixel(0, 0) & 0xFFFFFF, lmtest::kPrintRed);
  EXPECT_EQ(indexed.pixel(1, 0) & 0xFFFFFF, lmtest::kPrintGreen);
  EXPECT_EQ(indexed.pixel(2, 0) & 0xFFFFFF, lmtest::kPrintRed);
  EXPECT_EQ(indexed.pixel(2, 1) & 0xFFFFFF, lmtest::kPrintGreen);
  // One bit a pixel: the leftmost pixel in the highest bit.
  lm::cDib one(9, 1, 1);
  one.palette()[0] = {0, 0, 0, 0};
  one.palette()[1] = {255, 255, 255, 0};
  // Width 9 takes two bytes: 0x80 in byte 0 sets pixel 0, and 0x80 in byte 1 sets pixel 8. Both
  // map to palette entry 1 (white), and pixel 1 stays at entry 0 (black).
  one.DisplayRow(0)[0] = 0x80;
  one.DisplayRow(0)[1] = 0x80;
  const QImage mono = DibImage(one);
  EXPECT_EQ(mono.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(mono.pixel(1, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(mono.pixel(8, 0) & 0xFFFFFF, 0xFFFFFFu);
}

// The dialog over a PDF printer in a folder of the test.
class PrintDialogTest : public testing::Test {
 protected:
  // The dialog's messages go to messages_. TearDown detaches them before the members are
  // destroyed.
  void SetUp() override { services_.SetMessages(&messages_); }
  void TearDown() override { services_.SetMessages(nullptr); }

  // With printer false the dialog gets a default cPrinterChoice, which the tests treat as no
  // printer. The 400 x 300 picture gives a 4 : 3 aspect.
  std::unique_ptr<cPrintDialog> Make(const cPrintSettings& settings, bool printer = true) {
    const cPrinterChoice choice =
        printer ? PdfPrinterChoice(QString::fromStdString(dir_.File("p.pdf").string()))
                : cPrinterChoice();
    auto dialog = std::make_unique<cPrintDialog>(settings, choice, DibImage(*picture_),
                                                 u"/bilder/pic.bmp", services_);
    dialog->show();
    return dialog;
  }
  template <class T>
  static T* Get(cPrintDialog& dialog, int id) {
    return static_cast<T*>(dialog.Control(id));
  }
  static QString Text(cPrintDialog& dialog, int id) { return Get<QLineEdit>(dialog, id)->text(); }
  // Selects the field's contents and types the new text key by key, as a user would.
  static void Type(cPrintDialog& dialog, int id, const QString& text) {
    QLineEdit* field = Get<QLineEdit>(dialog, id);
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  lmtest::cTempDir dir_;
  lm::cSharedDib picture_ = lmtest::RedOverGreen(400, 300);
  cScriptedMessageService messages_;
  cServices services_;
};

TEST_F(PrintDialogTest, ShowsTheSettingsAndTheFittedSize) {
  cPrintSettings settings;  // the defaults: fitted, keeping the aspect, centred
  settings.leftMargin = 250;
  auto dialog = Make(settings);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Drucken"));
  EXPECT_EQ(Text(*dialog, cPrintDialog::IDC_LEFT), QStringLiteral("2,50"));
  EXPECT_EQ(Text(*dialog, cPrintDialog::IDC_RIGHT), QStringLiteral("1,00"));
  EXPECT_TRUE(Get<QRadioButton>(*dialog, cPrintDialog::IDC_PORTRAIT)->isChecked());
  EXPECT_TRUE(Get<QRadioButton>(*dialog, cPrintDialog::IDC_FIT)->isChecked());
  EXPECT_TRUE(Get<QCheckBox>(*dialog, cPrintDialog::IDC_CENTER_H)->isChecked());
  EXPECT_TRUE(Get<QCheckBox>(*dialog, cPrintDialog::IDC_FILE_NAME)->isChecked());
  EXPECT_FALSE(Get<QCheckBox>(*dialog, cPrintDialog::IDC_HEADER)->isChecked());
  EXPECT_EQ(Get<QLabel>(*dialog, cPrintDialog::IDC_PRINTER)->text(),
            QStringLiteral("PDF-Datei: p.pdf"));
  // Fitted: the size fields show the picture's size on the page, 21 - 2,5 - 1 cm wide.
  EXPECT_FALSE(Get<QLineEdit>(*dialog, cPrintDialog::IDC_WIDTH)->isEnabled());
  // (17,50 x 13,13 cm, give or take the rounding to printer dots)
  const auto hundredths = [&](int id) {
    return ParseCentimetres(lm::FromQString(Text(*dialog, id)), 0, kPrintSizeMax).value_or(0);
  };
  EXPECT_NEAR(hundredths(cPrintDialog::IDC_WIDTH), 1750, 1);
  EXPECT_NEAR(hundredths(cPrintDialog::IDC_HEIGHT), 1313, 1);
  EXPECT_EQ(dialog->PreviewBox()->Message(), QString());
  Get<QRadioButton>(*dialog, cPrintDialog::IDC_SPECIAL)->click();
  EXPECT_TRUE(Get<QLineEdit>(*dialog, cPrintDialog::IDC_WIDTH)->isEnabled());
}

TEST_F(PrintDialogTest, KeepingTheAspectFollowsTheFieldTyped) {
  auto dialog = Make(Settings(PRINT_KEEP_ASPECT, 100, 100, 1000, 1000));
  // With the aspect kept, a width of 8 cm gives 8 * 300 / 400 = 6 cm of height, and a height of
  // 1.5 cm gives 2 cm of width.
  Type(*dialog, cPrintDialog::IDC_WIDTH, QStringLiteral("8"));
  EXPECT_EQ(Text(*dialog, cPrintDialog::IDC_HEIGHT), QStringLiteral("6,00"));  // 400 x 300
  Type(*dialog, cPrintDialog::IDC_HEIGHT, QStringLiteral("1,5"));
  EXPECT_EQ(Text(*dialog, cPrintDialog::IDC_WIDTH), QStringLiteral("2,00"));
  // Without the aspect the other field stays; switching it on recomputes from the last one.
  Get<QCheckBox>(*dialog, cPrintDialog::IDC_KEEP_ASPECT)->click();
  Type(*dialog, cPrintDialog::IDC_HEIGHT, QStringLiteral("3"));
  EXPECT_EQ(Text(*dialog, cPrintDialog::IDC_WIDTH), QStringLiteral("2,00"));
  Get<QCheckBox>(*dialog, cPrintDialog::IDC_KEEP_ASPECT)->click();
  // Switching the aspect on again computes from the last typed field, a height of 3 cm, so the
  // width becomes 4 cm. The accepted settings then hold 400 x 300 hundredths.
  EXPECT_EQ(Text(*dialog, cPrintDialog::IDC_WIDTH), QStringLiteral("4,00"));
  Get<QPushButton>(*dialog, cPrintDialog::IDC_OK)->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Settings().width, 400);
  EXPECT_EQ(dialog->Settings().height, 300);
}

TEST_F(PrintDialogTest, OkIsRefusedWhileACheckFails) {
  struct cCase {
    const char* name;
    int field;
    QString text;
    std::u16string message;
    int focus;
  };
  // "too wide": 30 cm exceeds the 19 cm between 1 cm margins. Margins read from 0 to 100 cm and
  // sizes from 0 to 200 cm, as the range messages show.
  const cCase cases[] = {
      {"margins", cPrintDialog::IDC_RIGHT, QStringLiteral("15"), u"Ränder zu groß für Papierformat",
       cPrintDialog::IDC_RIGHT},
      {"too small", cPrintDialog::IDC_WIDTH, QStringLiteral("0"), u"Bildgröße zu klein",
       cPrintDialog::IDC_WIDTH},
      {"too wide", cPrintDialog::IDC_WIDTH, QStringLiteral("30"),
       u"Bildgröße überschreitet Druckbereich", cPrintDialog::IDC_WIDTH},
      {"not a number", cPrintDialog::IDC_TOP, QStringLiteral("x"),
       u"Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0,00 bis 100,00 ein.",
       cPrintDialog::IDC_TOP},
      {"out of range", cPrintDialog::IDC_HEIGHT, QStringLiteral("200,5"),
       u"Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0,00 bis 200,00 ein.",
       cPrintDialog::IDC_HEIGHT},
  };
  for (const cCase& c : cases) {
    cPrintSettings settings = Settings(0, 100, 100, 1000, 1000);
    settings.rightMargin = 1500;  // 15 cm on the left too: only together are they too wide
    settings.leftMargin = 100;
    auto dialog = Make(settings);
    // For the margin case both margins become 15 cm, 30 cm together. The other cases first set the
    // right margin to 1 cm so only their own field fails.
    if (c.field == cPrintDialog::IDC_RIGHT) {
      Type(*dialog, cPrintDialog::IDC_LEFT, QStringLiteral("15"));
      Type(*dialog, cPrintDialog::IDC_RIGHT, c.text);
    } else {
      Type(*dialog, cPrintDialog::IDC_RIGHT, QStringLiteral("1"));
      Type(*dialog, c.field, c.text);
    }
    messages_.messages.clear();
    Get<QPushButton>(*dialog, cPrintDialog::IDC_OK)->click();
    EXPECT_TRUE(dialog->isVisible()) << c.name;
    ASSERT_EQ(messages_.messages.size(), 1u) << c.name;
    EXPECT_EQ(messages_.messages[0].text, c.message) << c.name;
    // A refused OK leaves the dialog open, shows exactly one message, and puts the focus on the
    // field that failed.
    EXPECT_EQ(dialog->focusWidget(), dialog->Control(c.focus)) << c.name;
    // The preview tells the same (or that a value does not read).
    dialog->RefreshNow();
    // A field that does not read shows a general message in the preview; any other failure shows
    // the same text as the message box.
    const QString expected = c.message.starts_with(u"Ungültige Eingabe!")
                                 ? QStringLiteral("Ungültige Eingabewerte")
                                 : lm::ToQString(c.message);
    EXPECT_EQ(dialog->PreviewBox()->Message(), expected) << c.name;
  }
}

// With no printer, both the label and the preview say so. OK then shows an error message and
// leaves the dialog open.
TEST_F(PrintDialogTest, WithoutAPrinterNothingPrints) {
  auto dialog = Make(cPrintSettings(), false);
  EXPECT_EQ(Get<QLabel>(*dialog, cPrintDialog::IDC_PRINTER)->text(),
            QStringLiteral("Kein Drucker ausgewählt"));
  EXPECT_EQ(dialog->PreviewBox()->Message(), QStringLiteral("Kein Drucker ausgewählt"));
  Get<QPushButton>(*dialog, cPrintDialog::IDC_OK)->click();
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text, u"Kein Drucker verfügbar / ausgewählt");
  EXPECT_EQ(messages_.messages[0].icon, MSG_ICON_ERROR);
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintDialogTest, ChangedPrinterAndOrientationComeBackWithOk) {
  auto dialog = Make(cPrintSettings());
  // The other printer is in landscape: the radios follow it.
  const QString other = QString::fromStdString(dir_.File("anders.pdf").string());
  // The chooser is replaced so that no printer dialog opens. It sets another PDF file in landscape
  // and returns true.
  dialog->SetPrinterChooser([&](cPrinterChoice& choice, QWidget*) {
    choice = PdfPrinterChoice(other);
    choice.orientation = QPageLayout::Landscape;
    return true;
  });
  Get<QPushButton>(*dialog, cPrintDialog::IDC_CHANGE_PRINTER)->click();
  EXPECT_TRUE(Get<QRadioButton>(*dialog, cPrintDialog::IDC_LANDSCAPE)->isChecked());
  EXPECT_EQ(Get<QLabel>(*dialog, cPrintDialog::IDC_PRINTER)->text(),
            QStringLiteral("PDF-Datei: anders.pdf"));
  dialog->RefreshNow();
  // RefreshNow rebuilds the page at once, so Device() reflects the orientation chosen last.
  EXPECT_GT(dialog->Page().Device().pageWidth, dialog->Page().Device().pageHeight);
  // Back to portrait by the radio: the page turns with the next preview.
  Get<QRadioButton>(*dialog, cPrintDialog::IDC_PORTRAIT)->click();
  dialog->RefreshNow();
  EXPECT_LT(dialog->Page().Device().pageWidth, dialog->Page().Device().pageHeight);
  Get<QRadioButton>(*dialog, cPrintDialog::IDC_LANDSCAPE)->click();
  Get<QCheckBox>(*dialog, cPrintDialog::IDC_HEADER)->click();
  // OK returns the last radio choice, the header flag and the changed printer through Settings()
  // and Choice().
  Get<QPushButton>(*dialog, cPrintDialog::IDC_OK)->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(dialog->Settings().Has(PRINT_LANDSCAPE));
  EXPECT_TRUE(dialog->Settings().Has(PRINT_HEADER));
  EXPECT_EQ(dialog->Choice().pdfFile, other);
  EXPECT_TRUE(dialog->Choice().IsLandscape());
}

TEST_F(PrintDialogTest, ThePreviewFollowsChangesOnItsTimer) {
  auto dialog = Make(Settings(0, 100, 100, 1000, 1000));
  EXPECT_EQ(dialog->PreviewBox()->Message(), QString());
  // Typing only schedules a rebuild, so the preview keeps its old message until the timer fires.
  // QTRY_COMPARE_WITH_TIMEOUT processes events for up to 2000 ms while it waits.
  Type(*dialog, cPrintDialog::IDC_WIDTH, QStringLiteral("0"));
  // Not at once: the timer rebuilds the preview.
  EXPECT_EQ(dialog->PreviewBox()->Message(), QString());
  QTRY_COMPARE_WITH_TIMEOUT(dialog->PreviewBox()->Message(), QStringLiteral("Bildgröße zu klein"),
                            2000);
  Type(*dialog, cPrintDialog::IDC_WIDTH, QStringLiteral("5"));
  QTRY_COMPARE_WITH_TIMEOUT(dialog->PreviewBox()->Message(), QString(), 2000);
  // Once the width reads 5 cm again, the picture rectangle is expected to be that width in device
  // units.
  EXPECT_EQ(dialog->Page().PictureRect().Width(), CentimetresToDevice(500, 1200));
}

TEST_F(PrintDialogTest, HelpShowsTheTopicOfPrinting) {
  int topic = 0;
  services_.SetHelpHandler([&topic](int t) { topic = t; });
  auto dialog = Make(cPrintSettings());
  Get<QPushButton>(*dialog, cPrintDialog::IDC_HELP)->click();
  EXPECT_EQ(topic, 109);
}

// Calls act on the print dialog once it is shown modally.
void OnPrintDialog(std::function<void(cPrintDialog&)> act) {
  // The zero-delay shot fires once the modal loop of RunPrintDialog runs, so it must be queued
  // before that call. act runs on every visible cPrintDialog.
  QTimer::singleShot(0, [act] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<cPrintDialog*>(widget); dialog && dialog->isVisible())
        act(*dialog);
  });
}

TEST(PrintCommand, WithoutAPictureTellsWhy) {
  cScriptedMessageService messages;
  cShellContext context;
  context.services.SetMessages(&messages);
  // With no picture, RunPrintDialog returns false at once and explains why with an error message
  // whose lines are separated by \r\n.
  EXPECT_FALSE(RunPrintDialog(context, nullptr, u"/x/kaputt.bmp", nullptr));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text,
            u"Das Bild konnte nicht gedruckt werden!\r\n\r\nDie Datei enthält keine gültigen "
            u"Bildaten");
  EXPECT_EQ(messages.messages[0].icon, MSG_ICON_ERROR);
  context.services.SetMessages(nullptr);
}

TEST(PrintCommand, PrintsAfterOkAndKeepsSettingsAndPrinter) {
  lmtest::cTempDir dir;
  cScriptedMessageService messages;
  cShellContext context;
  context.services.SetMessages(&messages);
  const QString pdf = QString::fromStdString(dir.File("druck.pdf").string());
  // The shared printer choice makes the dialog start on the PDF printer in this folder.
  context.printerChoice = std::make_shared<cPrinterChoice>(PdfPrinterChoice(pdf));
  std::vector<bool> busy;
  // Cancel changes nothing.
  OnPrintDialog([](cPrintDialog& dialog) {
    static_cast<QPushButton*>(dialog.Control(cPrintDialog::IDC_CANCEL))->click();
  });
  // Cancel returns false, marks no print settings as kept and writes no file.
  EXPECT_FALSE(RunPrintDialog(context, lmtest::RedOverGreen(60, 80), u"/b/pic.bmp", nullptr));
  EXPECT_FALSE(context.settings.windowState.printSettingsValid);
  EXPECT_FALSE(fs::exists(dir.File("druck.pdf")));

  OnPrintDialog([](cPrintDialog& dialog) {
    static_cast<QRadioButton*>(dialog.Control(cPrintDialog::IDC_SPECIAL))->click();
    // The size fields showed the fitted size until now.
    static_cast<QLineEdit*>(dialog.Control(cPrintDialog::IDC_WIDTH))->setText(QStringLiteral("5"));
    static_cast<QLineEdit*>(dialog.Control(cPrintDialog::IDC_HEIGHT))
        ->setText(QStringLiteral("10"));
    static_cast<QPushButton*>(dialog.Control(cPrintDialog::IDC_OK))->click();
  });
  EXPECT_TRUE(RunPrintDialog(context, lmtest::RedOverGreen(60, 80), u"/b/pic.bmp", nullptr,
                             [&busy](bool on) { busy.push_back(on); }));
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
  ASSERT_TRUE(context.settings.windowState.printSettingsValid);
  const cPrintSettings kept = LoadPrintSettings(context.settings.windowState);
  EXPECT_FALSE(kept.Has(PRINT_FIT_TO_PAGE));
  EXPECT_EQ(kept.width, 500);
  EXPECT_TRUE(fs::exists(dir.File("druck.pdf")));
  if (lmtest::HavePoppler()) {
    // 5 x 10 cm centred on the page.
    EXPECT_EQ(lmtest::PictureAt(lmtest::RenderPdfPage(dir.File("druck.pdf"), kDpi), kDpi,
                                {8, 9.85, 13, 19.85}),
              "");
  }
  context.services.SetMessages(nullptr);
}

}  // namespace
