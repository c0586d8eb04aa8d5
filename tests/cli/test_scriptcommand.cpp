// lumora-cli script check, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/command.h"
#include "helpers/tempdir.h"
#include "support/utf.h"

namespace {

// Runs lumora-cli with the arguments; standard error joins standard output.
lmtest::cCommandResult Cli(const std::vector<std::string>& arguments) {
  // Appends 2>&1 to the command line, so the shell that RunCommand starts merges the two streams
  // and every message is checked in out.
  return lmtest::RunCommand(lmtest::CommandLine(LUMORA_CLI_PATH, arguments) + " 2>&1");
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(ScriptCommand, PrintsEveryLineAsTheScriptHoldsIt) {
  lmtest::cTempDir dir;
  const std::string folder = dir.Path().string();
  // The byte order mark, the CR LF endings and the // comment after an option must not reach the
  // listing. The fourth script line keeps only /zf:250, and notiz.txt still resolves under
  // /daten/Fotos although >subpath * comes before it.
  dir.Write("s.lmscript", Bytes("\xEF\xBB\xBF// Ferien\r\n>path /daten/Fotos\r\n>section Sommer\r\n"
                                "strand.jpg /zf:250 // schön\r\n>subpath *\r\nnotiz.txt\r\n"));
  const auto run = Cli({"script", "check", folder + "/s.lmscript"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "Abschnitte: 2, Zeilen: 6, Bilder: 1\n"
            "1\tKommentar\n"
            "2\tPfad\t/daten/Fotos\n"
            "3\tAbschnitt\tSommer\n"
            "4\tBild\t/daten/Fotos/strand.jpg\t/zf:250\n"
            "5\tUnterpfad\t*\n"
            "6\tDatei\t/daten/Fotos/notiz.txt\n");
}

TEST(ScriptCommand, FailuresPrintTheMessageAndGiveTwo) {
  lmtest::cTempDir dir;
  const std::string folder = dir.Path().string();
  dir.Write("leer.lmscript", Bytes("// nur Kommentar\r\n"));
  // A script whose only line is a comment is refused with exit code 2 and a message that begins
  // with Meldung: and names the path as given.
  const auto empty = Cli({"script", "check", folder + "/leer.lmscript"});
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_EQ(empty.out, "Meldung: Fehler beim Script Öffnen: Die Datei \"" + folder +
                           "/leer.lmscript\" ist keine Scriptdatei.  Sie enthält keine "
                           "Dateinamen von Bildern.\n");
  // An unknown word after script also gives exit 2, and the usage text it prints contains the
  // check form.
  const auto wrong = Cli({"script", "pruefe"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_NE(wrong.out.find("script check DATEI"), std::string::npos);
}

}  // namespace

namespace {

TEST(ScriptCommand, CreatedScriptReadsBackToEveryPicture) {
  lmtest::cTempDir dir;
  const std::string folder = dir.Path().string();
  for (const char* name : {"Fotos/a.jpg", "Fotos/A/x.png", "Fotos/B/y.gif", "Fotos/B/z.txt"}) {
    std::filesystem::create_directories((dir.Path() / name).parent_path());
    lmtest::WriteFile(dir.Path() / name, {0});
  }
  const auto created =
      Cli({"script", "create", folder + "/Fotos", folder + "/s.lmscript", "--encoding", "U"});
  EXPECT_EQ(created.exitCode, 0);
  // The three folders searched are Fotos, A and B; the four files checked include z.txt, which is
  // left out of the three pictures found.
  EXPECT_EQ(created.out,
            "Scripterstellung beendet.\nOrdner durchsucht: 3, Dateien geprüft: 4, Bilder "
            "gefunden: 3\n");
  const std::vector<uint8_t> bytes = lmtest::ReadFile(dir.Path() / "s.lmscript");
  // At least two bytes are asserted first so the index below stays in range; --encoding U writes
  // UTF-16 little endian, whose byte order mark starts with 0xFF.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);  // UTF-16 little endian
  const auto checked = Cli({"script", "check", folder + "/s.lmscript"});
  // Reading the script back gives no sections; the picture in the top folder comes before the
  // subfolders, and each subfolder is introduced by an Unterpfad line with its name relative to
  // the Pfad line.
  EXPECT_EQ(checked.out,
            "Abschnitte: 0, Zeilen: 6, Bilder: 3\n"
            "1\tPfad\t" +
                folder +
                "/Fotos\n"
                "2\tBild\t" +
                folder +
                "/Fotos/a.jpg\n"
                "3\tUnterpfad\tA\n"
                "4\tBild\t" +
                folder +
                "/Fotos/A/x.png\n"
                "5\tUnterpfad\tB\n"
                "6\tBild\t" +
                folder + "/Fotos/B/y.gif\n");
  // Where the mask finds no pictures no script is made.
  const auto none =
      Cli({"script", "create", folder + "/Fotos", folder + "/t.lmscript", "--mask", "*.txt"});
  EXPECT_EQ(none.exitCode, 2);
  // rfind from position 0 can only match at the start, so this checks that out begins with the
  // message.
  EXPECT_EQ(none.out.rfind("Meldung: Keine Bilddateien: ", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "t.lmscript"));
}

}  // namespace

namespace {

// Names the script format cannot carry and names ANSI cannot hold are left out and counted; the
// lines written name their own pictures.
TEST(ScriptCommand, CreateLeavesOutNamesItCannotWrite) {
  lmtest::cTempDir dir;
  const std::string folder = dir.Path().string();
  // Besides a plain name, one name holds a newline, which a script line cannot carry, and two hold
  // non-ASCII UTF-8 bytes.
  for (const char* name : {"Fotos/b.jpg", "Fotos/a\nb.jpg", "Fotos/\xE6\x97\xA5\xE6\x9C\xAC.bmp",
                           "Fotos/\xC3\xB6.jpg"}) {
    std::filesystem::create_directories((dir.Path() / name).parent_path());
    lmtest::WriteFile(dir.Path() / name, {0});
  }
  const auto created =
      Cli({"script", "create", folder + "/Fotos", folder + "/s.lmscript", "--encoding", "A"});
  EXPECT_EQ(created.exitCode, 0);
  // All four files count as pictures found. The newline name is the one left out, and one of the
  // two non-ASCII names cannot be stored in ANSI, so only two picture lines remain.
  EXPECT_EQ(created.out,
            "Scripterstellung beendet.  1 Dateinamen konnten im Script nicht dargestellt werden "
            "und wurden ausgelassen.  1 Dateinamen können in der Kodierung ANSI nicht gespeichert "
            "werden.\nOrdner durchsucht: 1, Dateien geprüft: 4, Bilder gefunden: 4\n"
            "Nicht gespeichert: 1 Zeilen, die die Kodierung ANSI nicht darstellen kann\n");
  const std::vector<uint8_t> bytes = lmtest::ReadFile(dir.Path() / "s.lmscript");
  // The ANSI file has no byte order mark and quotes the folder on the path line; the kept
  // non-ASCII name is written as the single byte 0xF6 in place of its two UTF-8 bytes.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            ">path \"" + folder + "/Fotos\"\r\nb.jpg\r\n\xF6.jpg\r\n");
  // The same in UTF-8: only the broken name is missing.
  const auto utf8 =
      Cli({"script", "create", folder + "/Fotos", folder + "/u.lmscript", "--encoding", "C"});
  EXPECT_EQ(utf8.exitCode, 0);
  const auto checked = Cli({"script", "check", folder + "/u.lmscript"});
  // In the check listing both non-ASCII names come back as the same UTF-8 bytes as on disk, three
  // pictures in all.
  EXPECT_EQ(checked.out, "Abschnitte: 0, Zeilen: 4, Bilder: 3\n1\tPfad\t" + folder +
                             "/Fotos\n2\tBild\t" + folder + "/Fotos/b.jpg\n3\tBild\t" + folder +
                             "/Fotos/\xC3\xB6.jpg\n4\tBild\t" + folder +
                             "/Fotos/\xE6\x97\xA5\xE6\x9C\xAC.bmp\n");
}

}  // namespace
