// lumora-cli exif, run as a user runs it on real camera pictures in both byte orders: the short
// and the full listing, pictures without EXIF data, unreadable files and wrong arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/command.h"

namespace fs = std::filesystem;

namespace {

// Root of the EXIF samples: the tests read its camera and orientation subfolders, and the skip
// macro below checks only camera.
const fs::path kExif = fs::path(LUMORA_TESTDATA_DIR) / "exif";

// Discards standard error in the shell line, so out holds only standard output and the failure
// cases below can expect it empty.
lmtest::cCommandResult Exif(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"exif"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return lmtest::RunCommand(lmtest::CommandLine(LUMORA_CLI_PATH, all) + " 2>/dev/null");
}

// Splits at each newline with getline; a final newline adds no empty last entry, so an output
// ending in one gives exactly one entry per printed line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

#define SKIP_WITHOUT_SAMPLES() \
  if (!fs::exists(kExif / "camera")) GTEST_SKIP() << "no EXIF samples at " << kExif

TEST(ExifCommand, ListsACameraPictureInBothByteOrders) {
  SKIP_WITHOUT_SAMPLES();
  struct cCase {
    const char* file;
    std::vector<std::string> expected;  // values of the EXIF.py dump, as the viewer shows them
  };
  // Only presence is checked: the listing may hold more lines, in any order. Numbers use a decimal
  // comma, as in F 7,1.
  const cCase cases[] = {
      {"Canon_40D.jpg",  // little-endian
       {"Hersteller\tCanon",
        "Modell\tCanon EOS 40D",
        "Datum/Uhrzeit\t2008:07:31 10:38:11",
        "Datum/Uhrzeit Original\t2008:05:30 15:56:01",
        "Belichtungszeit\t1/160 s",
        "Blende\tF 7,1",
        "Belichtungsprogramm\tManuell",
        "Empfindlichkeit\t100 ISO",
        "Belichtungsmessung\tMehrfeld",
        "Blitz\tBlitz benutzt, manuell eingeschaltet",
        "Brennweite original\t135 mm",
        "Exif Version\t2.21",
        "FlashPix Version\t1.0",
        "Weißabgleich\tAutomatisch",
        "Belichtungsmodus\tManuelle Belichtung",
        "Ausrichtung des Bildes\tOben - Links",
        "Farbraum\tsRGB",
        "Bildbreite (JPEG)\t100",
        "Bildhöhe (JPEG)\t68",
        "Software\tGIMP 2.4.5"}},
      {"Fujifilm_FinePix_E500.jpg",  // big-endian
       {"Hersteller\tFUJIFILM", "Belichtungszeit\t1/80 s", "Blende\tF 2,9",
        "Belichtungszeit (APEX)\t1/79 s  (APEX: 6,30)", "Helligkeit (APEX)\tAPEX: 4,78",
        "Belichtungsprogramm\tAutomatik", "Lichtquelle\tUnbekannt",
        "Sensortyp\t1-Chip Color Area Sensor", "Bilderzeugung\tDirekt fotografiertes Bild",
        "Dateiquelle\tDigitalkamera (DSC)", "Exif Version\t2.2", "Bildbreite (JPEG)\t59",
        "Bildhöhe (JPEG)\t100", "Anordnung Farbkomponenten\tY Cb Cr -"}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.file);
    const auto run = Exif({(kExif / "camera" / c.file).string()});
    // ASSERT ends the whole test at the first failing run instead of checking the lines of an
    // output that failed.
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = Lines(run.out);
    for (const std::string& line : c.expected) EXPECT_TRUE(Has(lines, line)) << line;
  }
}

TEST(ExifCommand, FullListingAddsTheTechnicalEntriesInOrder) {
  SKIP_WITHOUT_SAMPLES();
  const std::string file = (kExif / "camera" / "Canon_40D.jpg").string();
  const auto shortRun = Exif({file});
  const auto fullRun = Exif({"--all", file});
  ASSERT_EQ(shortRun.exitCode, 0);
  ASSERT_EQ(fullRun.exitCode, 0);
  const std::vector<std::string> shortLines = Lines(shortRun.out), fullLines = Lines(fullRun.out);
  // The subsecond entry tells the two listings apart: it is absent from the short one and present
  // with --all.
  EXPECT_FALSE(Has(shortLines, "Subsek. Zeit\t00"));
  EXPECT_TRUE(Has(fullLines, "Subsek. Zeit\t00"));
  // Passes only if every short line occurs in the full listing in the same relative order; a short
  // line absent from it maps to end() and makes the check fail.
  EXPECT_TRUE(std::includes(fullLines.begin(), fullLines.end(), shortLines.begin(),
                            shortLines.end(), [&](const std::string& a, const std::string& b) {
                              // Both listings keep one order: compare positions in the full one.
                              const auto pa = std::find(fullLines.begin(), fullLines.end(), a);
                              const auto pb = std::find(fullLines.begin(), fullLines.end(), b);
                              return pa < pb;
                            }));
  EXPECT_GT(fullLines.size(), shortLines.size());
}

TEST(ExifCommand, EveryCameraPictureGivesLabelTabValueLines) {
  SKIP_WITHOUT_SAMPLES();
  int files = 0;
  for (const auto& item : fs::directory_iterator(kExif / "camera")) {
    // The extension test is case-sensitive: a file ending in .JPG, or in any other extension, is
    // neither run nor counted.
    if (item.path().extension() != ".jpg") continue;
    SCOPED_TRACE(item.path().filename().string());
    ++files;
    const auto run = Exif({"--all", item.path().string()});
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
      // Exactly one tab, and not at the start: a non-empty label and one value field, which may
      // itself be empty.
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 1) << line;
      EXPECT_NE(line.find('\t'), 0u) << line;
    }
  }
  // Fails if a sample is added to or removed from the folder, so no file can drop out of the check
  // unnoticed.
  EXPECT_EQ(files, 19);
}

TEST(ExifCommand, ShowsTheOrientationOfEachSample) {
  SKIP_WITHOUT_SAMPLES();
  // names[n - 1] is the text expected for the sample Portrait_n.jpg, n from 1 to 8.
  const char* const names[] = {"Oben - Links", "Oben - Rechts", "Unten - Rechts", "Unten - Links",
                               "Links - Oben", "Rechts - Oben", "Rechts - Unten", "Links - Unten"};
  for (int n = 1; n <= 8; ++n) {
    const auto run =
        Exif({(kExif / "orientation" / ("Portrait_" + std::to_string(n) + ".jpg")).string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Has(Lines(run.out), std::string("Ausrichtung des Bildes\t") + names[n - 1])) << n;
  }
}

// Needs no samples. A readable picture without EXIF data gives 1, with or without --all after it;
// a missing file, a non-picture, no file, only --all or two files give 2.
TEST(ExifCommand, PicturesWithoutExifAndWrongCalls) {
  const fs::path bmp = fs::path(LUMORA_SOURCE_DIR) / "data" / "sample.bmp";
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
  } cases[] = {
      {{bmp.string()}, 1},
      {{bmp.string(), "--all"}, 1},
      {{"/nonexistent/bild.jpg"}, 2},
      {{LUMORA_SOURCE_DIR "/README.md"}, 2},
      {{}, 2},
      {{"--all"}, 2},
      {{bmp.string(), bmp.string()}, 2},
  };
  for (const auto& c : cases) {
    const auto run = Exif(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << (c.arguments.empty() ? "" : c.arguments[0]);
    // Nothing reaches standard output in any of these cases.
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
