// The program information: its seven lines about the program and the configuration in their
// order, and the facts of the machine and the libraries after them.
#include "shell/programinfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/tempdir.h"
#include "shell/configfile.h"
#include "shell/settings.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

// Splits the text at each CR LF and drops the separators. Text after the last CR LF is never
// returned, so the check below makes a missing final CR LF fail the test instead of silently
// losing a line. An empty text gives no lines and passes, because start stays 0.
std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  // Each pass searches from start, and start then moves two characters past the separator it
  // found.
  for (size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

// Fixed machine and library facts. Every test compares its lines against these values, so a change
// here must be matched in the expected texts.
cProgramFacts SomeFacts() {
  cProgramFacts facts;
  facts.executablePath = u"/opt/lumora/bin/lumora";
  facts.commandLine = u"/opt/lumora/bin/lumora \"/bilder/mit blank.jpg\" /wu:1";
  // Bytes, as shifts. 16384 << 20 is 16384 MB. 131072 << 30 is 131072 GB, which is 134.217.728 MB.
  // 131000 << 30 gives 131000 × 1024 = 134.144.000 MB, as the machine test expects.
  facts.memory = {uint64_t{16384} << 20, uint64_t{6000} << 20, uint64_t{131072} << 30,
                  uint64_t{131000} << 30};
  // Each screen is name, x, y, width, height and bits, in the order the expected lines "Bildschirm
  // n" read them back.
  facts.screens = {{u"HDMI-1", 0, 0, 1920, 1080, 24}, {u"DP-2", 1920, 0, 2560, 1440, 30}};
  facts.qtRuntimeVersion = u"6.4.2";
  facts.qtBuildVersion = u"6.4.1";
  facts.codecs = {{u"libpng", u"1.6.39"}, {u"zlib", u"1.2.13"}};
  facts.helpFolder = u"/opt/lumora/share/lumora/help";
  return facts;
}

// With automatic saving off and the program folder as the place, both the read line and the write
// line name LUMORA.CFG in the installation folder.
TEST(ProgramInformation, WithTheConfigurationInTheProgramFolderAndNoAutomaticSave) {
  lmtest::cTempDir dir;
  cSettings settings;
  // As "NoAuto.cfg" beside the program leaves them.
  settings.globalOptions.autoSave = 0;
  settings.globalOptions.configLocation = 2;
  settings.configPlaces.installationFolder = U16(dir.Path());
  const std::vector<std::u16string> lines =
      Lines(ProgramInformationText(settings, SomeFacts()));
  // Checked first so that indexing the seven lines below cannot run past the end.
  ASSERT_GE(lines.size(), 7u);
  const std::u16string config = U16(dir.File("LUMORA.CFG"));
  EXPECT_EQ(lines[0], u"Programm: /opt/lumora/bin/lumora");
  EXPECT_EQ(lines[1], u"Aufruf: /opt/lumora/bin/lumora \"/bilder/mit blank.jpg\" /wu:1");
  EXPECT_EQ(lines[2], u"Konfigdatei (Lesen): " + config);
  EXPECT_EQ(lines[3], u"Konfigdatei (Schreiben): " + config);
  EXPECT_EQ(lines[4], u"Automatische Sicherung: aus");
  EXPECT_EQ(lines[5], u"Ort für Konfigdatei: Programmordner");
  // Before any measurement: 30 ms for 1024 kilopixels.
  EXPECT_EQ(lines[6], u"Konversionszeit pro Megapixel: 30 ms   (30 ms / 1 MP)");
}

// With the user's folder as the place, the read and write files can differ. Working out the write
// file creates its folder as a side effect of building the text.
TEST(ProgramInformation, LocatingTheFileForWritingMakesTheUsersConfigurationFolder) {
  lmtest::cTempDir dir;
  cSettings settings;
  settings.globalOptions.autoSave = 1;
  settings.globalOptions.configLocation = 1;
  settings.configPlaces.installationFolder = U16(dir.Path() / "bin");
  // Points the user's configuration folder at a folder in the temporary directory that does not
  // exist yet. The is_directory check below relies on that.
  SetConfigDirOverride(settings, U16(dir.Path() / "konfig"));
  cProgramFacts facts = SomeFacts();
  // Both results are cut off, not rounded: 1024 × 120 / 3000 = 40.96 gives 40 ms, and 3000 / 1024
  // = 2.93 gives 2 MP.
  facts.paintKilopixels = 3000;
  facts.paintMilliseconds = 120;
  const std::vector<std::u16string> lines = Lines(ProgramInformationText(settings, facts));
  ASSERT_GE(lines.size(), 7u);
  // Nothing to read in the user's folder: the program folder is read.
  EXPECT_EQ(lines[2], u"Konfigdatei (Lesen): " + U16(dir.Path() / "bin" / "LUMORA.CFG"));
  EXPECT_EQ(lines[3], u"Konfigdatei (Schreiben): " + U16(dir.Path() / "konfig" / "LUMORA.CFG"));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "konfig"));
  EXPECT_EQ(lines[4], u"Automatische Sicherung: an");
  EXPECT_EQ(lines[5], u"Ort für Konfigdatei: Lokale Anwendungsdaten");
  // 1024 × 120 / 3000 ms for a megapixel; 3000 / 1024 whole megapixels measured.
  EXPECT_EQ(lines[6], u"Konversionszeit pro Megapixel: 40 ms   (120 ms / 2 MP)");
}

// Values the text has no word for, an automatic-save value of 7 and a place of 0, are shown as "?"
// rather than refused.
TEST(ProgramInformation, UnknownSettingsShowAQuestionMark) {
  lmtest::cTempDir dir;
  cSettings settings;
  settings.globalOptions.autoSave = 7;
  settings.globalOptions.configLocation = 2;
  settings.configPlaces.installationFolder = U16(dir.Path());
  const std::vector<std::u16string> lines =
      Lines(ProgramInformationText(settings, SomeFacts()));
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[4], u"Automatische Sicherung: ?");
  settings.globalOptions.configLocation = 0;
  // A second text built after changing only the place. Index 5 is read without a size check here.
  EXPECT_EQ(Lines(ProgramInformationText(settings, SomeFacts()))[5], u"Ort für Konfigdatei: ?");
}

// Each expected line is wrapped in CR LF on both sides, so it must appear as a whole line of its
// own, not just as part of a longer one. The numbers use a point to group thousands.
TEST(ProgramInformation, NamesTheMachineTheLibrariesAndTheHelpPages) {
  lmtest::cTempDir dir;
  cSettings settings;
  settings.globalOptions.configLocation = 2;
  settings.globalOptions.memoryLimitMb = 512;
  settings.configPlaces.installationFolder = U16(dir.Path());
  const std::u16string text = ProgramInformationText(settings, SomeFacts());
  for (const char16_t* expected : {
           u"\r\nArbeitsspeicher: 16.384 MB, davon frei 6.000 MB\r\n",
           u"\r\nAdressraum: 134.217.728 MB, davon frei 134.144.000 MB\r\n",
           u"\r\nSpeicher für Bilder: 256 MB\r\n",
           u"\r\nBildschirme: 2\r\n",
           u"\r\nBildschirm 1: 1920 x 1080 Pixel, 24 Bit, Position 0,0 (HDMI-1)\r\n",
           u"\r\nBildschirm 2: 2560 x 1440 Pixel, 30 Bit, Position 1920,0 (DP-2)\r\n",
           u"\r\nQt: 6.4.2 (übersetzt mit 6.4.1)\r\n",
           u"\r\nlibpng: 1.6.39\r\n",
           u"\r\nzlib: 1.2.13\r\n",
           u"\r\nHilfeseiten: /opt/lumora/share/lumora/help\r\n",
       })
    EXPECT_NE(text.find(expected), std::u16string::npos) << lm::ToUtf8(expected);
  // An empty help folder gives "nicht gefunden" in place of the path.
  cProgramFacts noHelp = SomeFacts();
  noHelp.helpFolder.clear();
  EXPECT_NE(ProgramInformationText(settings, noHelp).find(u"\r\nHilfeseiten: nicht gefunden\r\n"),
            std::u16string::npos);
}

// Asks the libraries actually linked into the program, not fixed facts. The first entry may carry
// either JPEG library name, but the order of all four is fixed.
TEST(CodecVersions, NameTheFourLibrariesWithTheirVersionNumbers) {
  const std::vector<cCodecVersion> codecs = CodecLibraryVersions();
  ASSERT_EQ(codecs.size(), 4u);
  EXPECT_TRUE(codecs[0].library == u"libjpeg-turbo" || codecs[0].library == u"libjpeg");
  EXPECT_EQ(codecs[1].library, u"libpng");
  EXPECT_EQ(codecs[2].library, u"zlib");
  EXPECT_EQ(codecs[3].library, u"libtiff");
  for (const cCodecVersion& codec : codecs) {
    // Asserted first so the digit check reads a real character of the version.
    ASSERT_FALSE(codec.version.empty());
    // A number first, and nothing of the libraries' copyright lines.
    EXPECT_TRUE(codec.version[0] >= u'0' && codec.version[0] <= u'9');
    EXPECT_EQ(codec.version.find(u'\n'), std::u16string::npos);
  }
}

}  // namespace
