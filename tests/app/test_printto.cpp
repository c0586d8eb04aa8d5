// lumora --print-to OUT.pdf [OPTIONEN ...] BILD run as a user runs it, without a display: the
// page follows the print settings saved in the configuration file; a picture that cannot be
// read ends with a German message and no PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/bmpmaker.h"
#include "helpers/command.h"
#include "helpers/tempdir.h"
#include "shell/ui/pdfpage.h"

namespace {

namespace fs = std::filesystem;

// Red over green, 60 x 80 pixels.
std::vector<uint8_t> RedOverGreenBmp() {
  lmtest::cRgbImage picture(60, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x)
      picture.Set(x, y, y < 40 ? lmtest::cRgb{220, 20, 0} : lmtest::cRgb{0, 170, 40});
  lmtest::cBmpParts parts;
  parts.width = 60;
  parts.height = 80;
  parts.pixels = lmtest::PackRgb24(picture);
  return lmtest::MakeBmp(parts);
}

class PrintTo : public testing::Test {
 protected:
  // Runs the viewer without a display, the configuration in the test's folder.
  lmtest::cCommandResult Run(std::vector<std::string> arguments) {
    // The "-u" pairs make /usr/bin/env unset each display variable before starting the viewer, so
    // it must run without a display; they have to come before the viewer's path, since env reads
    // options only up to the program it starts.
    std::vector<std::string> all = {"-u",
                                    "DISPLAY",
                                    "-u",
                                    "WAYLAND_DISPLAY",
                                    "-u",
                                    "QT_QPA_PLATFORM",
                                    LUMORA_VIEWER_PATH,
                                    "--config-dir",
                                    config_.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return lmtest::RunProgram("/usr/bin/env", all);
  }
  void SaveSettings(const std::string& proLine) {
    fs::create_directories(config_);
    // A single settings line ended with CR LF is the whole configuration file.
    const std::string text = proLine + "\r\n";
    ASSERT_TRUE(
        lmtest::WriteFile(config_ / "LUMORA.CFG", std::vector<uint8_t>(text.begin(), text.end())));
  }

  lmtest::cTempDir dir_;
  // config_ and pdf_ are built from dir_, which works only because members are initialised in
  // declaration order and dir_ is declared first.
  fs::path config_ = dir_.Path() / "config";
  fs::path pdf_ = dir_.File("seite.pdf");
};

TEST_F(PrintTo, PrintsWithTheSavedSettings) {
  // The page is checked by rendering the PDF, so without the poppler tools the test is skipped
  // rather than failed.
  if (!lmtest::HavePoppler()) GTEST_SKIP() << "pdftoppm/pdftotext (poppler-utils) fehlen";
  dir_.Write("bild.bmp", RedOverGreenBmp());
  struct cCase {
    const char* name;
    std::string proLine;
    std::vector<std::string> options;
    int pageWidth;
    lmtest::cCmRect where;
  };
  // Defaults: the 60 x 80 picture fills the 19 cm width between the margins, so it is 19 * 80 / 60
  // ≈ 25.33 cm high and is centred in the 27.7 cm height, spanning about 2.18 to 26.52 cm from the
  // top. Landscape: the 842 pt wide page leaves 19 cm of height, so the width is 19 * 60 / 80 =
  // 14.25 cm, centred in 27.7 cm.
  const cCase cases[] = {
      // Nothing saved: fitted keeping the aspect, centred, 1 cm margins.
      {"defaults",
       "",
       {},
       595,
       {1, 1 + (27.7 - 19 * 80 / 60.0) / 2, 20, 1 + (27.7 + 19 * 80 / 60.0) / 2}},
      // 5 x 4 cm at 2 cm from the left and 3 cm from the top; with an option token beside it.
      {"fixed size", "/$pro0:0,200,300,100,100,500,400,7", {"/zf:200"}, 595, {2, 3, 7, 7}},
      {"landscape",
       "/$pro0:4151,100,100,100,100,1000,1000,7",
       {},
       842,
       {1 + (27.7 - 14.25) / 2, 1, 1 + (27.7 + 14.25) / 2, 20}},
  };
  for (const cCase& c : cases) {
    // Every case starts with no configuration and no PDF, so a file left by an earlier case cannot
    // let this one pass.
    fs::remove_all(config_);
    fs::remove(pdf_);
    // An empty line writes no file at all, so the defaults case runs without any configuration.
    if (!c.proLine.empty()) SaveSettings(c.proLine);
    std::vector<std::string> arguments = {"--print-to", pdf_.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(dir_.File("bild.bmp").string());
    const lmtest::cCommandResult result = Run(arguments);
    ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
    // Rendered at 72 dpi, one pixel is one point: 595 for A4 portrait, 842 for landscape.
    const QImage page = lmtest::RenderPdfPage(pdf_, 72);
    ASSERT_FALSE(page.isNull()) << c.name;
    EXPECT_EQ(page.width(), c.pageWidth) << c.name;
    EXPECT_EQ(lmtest::PictureAt(page, 72, c.where), "") << c.name;
  }
}

TEST_F(PrintTo, APictureThatCannotBeReadWritesNoPdf) {
  // The bytes open like a BMP but end after the signature. The second name is never written, so a
  // damaged file and a missing one must give the same messages.
  dir_.Write("kaputt.bmp", {'B', 'M', 1, 2, 3});
  for (const char* name : {"kaputt.bmp", "fehlt.bmp"}) {
    const lmtest::cCommandResult result =
        Run({"--print-to", pdf_.string(), dir_.File(name).string()});
    EXPECT_NE(result.exitCode, 0) << name;
    EXPECT_NE(result.err.find("Das Bild konnte nicht gedruckt werden!"), std::string::npos)
        << name << ": " << result.err;
    EXPECT_NE(result.err.find("Die Datei enthält keine gültigen Bildaten"), std::string::npos)
        << name << ": " << result.err;
    EXPECT_FALSE(fs::exists(pdf_)) << name;
  }
}

TEST_F(PrintTo, SettingsThatDoNotFitThePageAreRefused) {
  dir_.Write("bild.bmp", RedOverGreenBmp());
  // 30 cm is wider than the 21 cm of an A4 portrait page.
  SaveSettings("/$pro0:0,100,100,100,100,3000,2000,7");  // 30 x 20 cm on A4 portrait
  const lmtest::cCommandResult result =
      Run({"--print-to", pdf_.string(), dir_.File("bild.bmp").string()});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.err.find("Bildgröße überschreitet Druckbereich"), std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(pdf_));
}

TEST_F(PrintTo, WithoutAPictureOrOutputItTellsHowToCallIt) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--print-to", pdf_.string()},
        std::vector<std::string>{"--print-to"}}) {
    const lmtest::cCommandResult result = Run(arguments);
    // A call without a picture or without an output file must end with exactly 2. The failures
    // above only need an exit code other than 0.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("Aufruf: lumora --print-to AUSGABE.pdf"), std::string::npos)
        << result.err;
  }
}

}  // namespace
