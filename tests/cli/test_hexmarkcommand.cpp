// lumora-cli hex and mark, run as a user runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/command.h"
#include "helpers/tempdir.h"

namespace {

lmtest::cCommandResult Cli(const std::vector<std::string>& arguments) {
  return lmtest::RunProgram(LUMORA_CLI_PATH, arguments);
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(HexCommand, PrintsTheTextOfTheView) {
  lmtest::cTempDir dir;
  const std::string folder = dir.Path().string();
  // Twenty bytes: a full row of 16 and a last row of 4.
  dir.Write("kopf.gif", {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x20, 0x03, 0x58, 0x02,
                         0xF7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01});
  const auto run = Cli({"hex", folder + "/kopf.gif"});
  EXPECT_EQ(run.exitCode, 0);
  // Rows are the offset, 16 bytes in halves of 8 split by a dash, then the text with dots for
  // unprintable bytes. The short row is padded: 4 bytes fill 11 of 49 hex columns, so 38 plus the
  // 2 separator spaces makes 40, and its 4 text characters get 12 more to reach 16.
  EXPECT_EQ(run.out,
            "00000000:  47 49 46 38 39 61 20 03 - 58 02 F7 00 00 00 00 00  GIF89a .X.......\n"
            "00000010:  21 F9 04 01" +
                std::string(40, ' ') + "!..." + std::string(12, ' ') +
                "\n\nAngezeigt : 20 Bytes\nDateigröße: 20 Bytes\n");
  EXPECT_EQ(run.err, "");
}

TEST(HexCommand, ReadFailureIsInTheTextAndTheExitCode) {
  lmtest::cTempDir dir;
  const auto missing = Cli({"hex", dir.Path().string() + "/fehlt.bin"});
  // A file that cannot be opened gives 1, with the error text on standard output and both counts
  // at 0.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out,
            "\nFehler!!!\nDie Datei konnte nicht geöffnet werden!\n\nAngezeigt : 0 Bytes\n"
            "Dateigröße: 0 Bytes\n");
  const auto wrong = Cli({"hex"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_NE(wrong.err.find("lumora-cli hex DATEI"), std::string::npos);
}

TEST(MarkCommand, AppendsTheLinesTheXKeyWrites) {
  lmtest::cTempDir dir;
  const std::string folder = dir.Path().string();
  dir.Write("liste.lmscript", Bytes("// Auswahl\r\n"));
  // With --relative the picture under the list's folder is written as a bare relative path, while
  // the one elsewhere stays full and quoted; each line gets the remark and the CRLF ending.
  const auto run = Cli({"mark", folder + "/liste.lmscript", folder + "/Urlaub/a.jpg",
                        "/anderswo/b.png", "--relative", "--remark", "Sonne"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(lmtest::ReadFile(dir.File("liste.lmscript")),
            Bytes("// Auswahl\r\nUrlaub/a.jpg // Sonne\r\n\"/anderswo/b.png\" // Sonne\r\n"));

  // A new file in UTF-16, options as the remark, full paths.
  const auto utf16 = Cli({"mark", folder + "/neu.lmscript", "/x/\xC3\xA4.jpg", "--encoding", "U",
                          "--remark", "/zf:200"});
  EXPECT_EQ(utf16.exitCode, 0);
  // The length is given because the bytes hold NULs: a 2-byte mark plus 20 units of two bytes each
  // makes 42. \0000 is the three-digit escape for NUL followed by the digit 0.
  const std::string expected(
      "\xFF\xFE\"\0/\0x\0/\0\xE4\0.\0j\0p\0g\0\"\0 \0/\0z\0f\0:\0"
      "2\0000\0000\0\r\0\n\0",
      42);
  EXPECT_EQ(lmtest::ReadFile(dir.File("neu.lmscript")), Bytes(expected));

  // The file read back as a script gives the pictures.
  const auto checked = Cli({"script", "check", folder + "/liste.lmscript"});
  // The relative line is read back resolved against the list's folder.
  EXPECT_EQ(checked.out, "Abschnitte: 0, Zeilen: 3, Bilder: 2\n1\tKommentar\n2\tBild\t" + folder +
                             "/Urlaub/a.jpg\n3\tBild\t/anderswo/b.png\n");
}

TEST(MarkCommand, FileThatCannotBeOpenedAndWrongArguments) {
  lmtest::cTempDir dir;
  const std::string folder = dir.Path().string();
  const auto failed = Cli({"mark", folder + "/fehlt/m.lmscript", "/a.jpg"});
  EXPECT_EQ(failed.exitCode, 2);
  EXPECT_EQ(failed.err, "Lumora: Markierungsdatei konnte nicht geöffnet werden!\n");
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"mark", folder + "/m.lmscript"},
           {"mark", folder + "/m.lmscript", "/a.jpg", "--x"},
           {"mark", folder + "/m.lmscript", "/a.jpg", "--encoding", "O"}}) {
    const auto wrong = Cli(arguments);
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("lumora-cli mark MARKIERUNGSDATEI"), std::string::npos);
  }
  // No call left any file behind.
  EXPECT_EQ(lmtest::SortedNames(dir.Path()), std::vector<std::string>{});
}

}  // namespace
