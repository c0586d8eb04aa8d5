// Reading and writing script files, sections, navigation, paths and deleted lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/tempdir.h"
#include "scripts/scriptarray.h"
#include "support/texts.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;
using lmtest::cTempDir;
using lmtest::U16;

// The string's bytes unchanged, for writing files byte for byte.
std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The lines joined with CR LF after each, as the program writes them.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Byte order mark FF FE, then each code unit low byte first. A character outside the BMP comes out
// as two surrogate units.
std::vector<uint8_t> Utf16Le(const std::u16string& text) {
  std::vector<uint8_t> out = {0xFF, 0xFE};
  for (char16_t c : text) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

// One line of each kind, in the same order as the kinds[] expected by LinesKeepTheirTextAndKind.
const std::vector<std::string> kMixedLines = {
    "// Urlaub",
    "",
    ">path *",
    ">options /zf:250",
    "strand.jpg /pm:f // schön",
    ">section Berge",
    ">subpath gipfel",
    "gipfel.png",
    "liste.txt",
    ">unbekannt x",
    "\"mit blank.tif\"",
};

// Each file is loaded, then saved with the setting paired to its encoding, and the copy must equal
// the input byte for byte. Loading therefore keeps the CR LF ends, and saving writes the byte
// order mark or UTF-8 signature again.
TEST(ScriptFile, EachEncodingRoundTripsByteForByte) {
  cTempDir dir;
  // ANSI with an umlaut and a euro sign (0x80 in Windows-1252).
  const std::string ansiText =
      CrLf({"// Gr\xFC\xDF"
            "e \x80",
            "bild.jpg", ">section M\xE4rz"});
  // The literals are split before "e" because a \x escape takes every hex digit that follows it.
  const std::string utf8Text = "\xEF\xBB\xBF" + CrLf({"// Gr\xC3\xBC\xC3\x9F"
                                                      "e \xE2\x82\xAC \xE6\x97\xA5",
                                                      "bild.jpg"});
  const std::vector<uint8_t> utf16Text =
      Utf16Le(u"// Grüße € 日 \U0001F600\r\nbild.jpg\r\n>section März\r\n");
  struct cCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int setting;
  } cases[] = {
      {"ansi.lmscript", Bytes(ansiText), 1},
      {"utf8.lmscript", Bytes(utf8Text), 2},
      {"utf16.lmscript", utf16Text, 3},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = dir.Write(c.name, c.bytes);
    cScriptArray script;
    ASSERT_EQ(script.LoadScript(path), SCRIPT_LOAD_OK);
    // The first eight characters must match after decoding, whatever the file's encoding.
    EXPECT_EQ(script[0].text.substr(0, 8), u"// Grüße");
    const std::u16string copy = U16(dir.File(std::string("copy-") + c.name));
    // The result must equal Size().
    ASSERT_EQ(script.SaveScript(copy, c.setting), static_cast<int>(script.Size()));
    EXPECT_EQ(lmtest::ReadFile(fs::path(lm::ToUtf8(copy))), c.bytes);
  }
}

TEST(ScriptFile, LinesKeepTheirTextAndKind) {
  cTempDir dir;
  // The last line without its line end still counts.
  std::string text = CrLf(kMixedLines);
  // Cuts the final CR LF, so the last line ends without a line end.
  text.resize(text.size() - 2);
  cScriptArray script;
  ASSERT_EQ(script.LoadScript(dir.Write("a.lmscript", Bytes(text))), SCRIPT_LOAD_OK);
  ASSERT_EQ(script.Size(), kMixedLines.size());
  // Empty lines count as comments. Each known ">" directive has its own kind, and an unknown one
  // is OTHER. The ".txt" line is FILE, while image names and the quoted name are pictures; options
  // after a name do not change its kind.
  const int kinds[] = {SCRIPT_LINE_COMMENT, SCRIPT_LINE_COMMENT, SCRIPT_LINE_PATH,
                       SCRIPT_LINE_OPTIONS, SCRIPT_LINE_PICTURE, SCRIPT_LINE_SECTION,
                       SCRIPT_LINE_SUBPATH, SCRIPT_LINE_PICTURE, SCRIPT_LINE_FILE,
                       SCRIPT_LINE_OTHER,   SCRIPT_LINE_PICTURE};
  for (size_t i = 0; i < script.Size(); ++i) {
    SCOPED_TRACE(kMixedLines[i]);
    EXPECT_EQ(script[i].text, lm::AnsiToWide(kMixedLines[i]));
    EXPECT_EQ(script[i].kind, kinds[i]);
    EXPECT_EQ(script[i].value, 0);
  }
  // Only the ">options" line counts; "/pm:f" after a picture name does not.
  EXPECT_EQ(script.OptionLineCount(), 1);
  EXPECT_EQ(script.ScriptFolder(), U16(dir.Path()));
  // The unnamed section stands before the first named one.
  ASSERT_EQ(script.Sections().size(), 2u);
  EXPECT_EQ(script.Sections()[0].name, u"[unbenannt]");
  // The unnamed section has no header line, hence -1.
  EXPECT_EQ(script.Sections()[0].line, -1);
  EXPECT_EQ(script.Sections()[1].name, u"Berge");
  EXPECT_EQ(script.Sections()[1].line, 5);
  EXPECT_FALSE(script.IsModified());
}

// The limits are checked at exactly the maximum and one past it. For lines: exactly
// kMaxScriptLines loads, and one more fails but keeps the first kMaxScriptLines lines. For length:
// kMaxScriptLineChars - 4 plus ".jpg" is exactly the maximum; one character more fails with no
// lines.
TEST(ScriptFile, LimitsAndBadContentEndTheReading) {
  cTempDir dir;
  std::vector<std::string> limitLines(kMaxScriptLines, "bild.jpg");
  const std::string exactly = CrLf(limitLines);
  const std::string oneMore = exactly + "zuviel.jpg\r\n";
  const std::string longest = CrLf({std::string(kMaxScriptLineChars - 4, 'a') + ".jpg"});
  const std::string tooLong = CrLf({std::string(kMaxScriptLineChars - 3, 'a') + ".jpg"});
  std::string nul = CrLf({"bild.jpg", "b"});
  // "bild.jpg\r\n" fills bytes 0 to 9, so byte 10 is the first byte of the second line.
  nul[10] = '\0';
  struct cCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int result;
    size_t lines;
  } cases[] = {
      {"exactly", Bytes(exactly), SCRIPT_LOAD_OK, kMaxScriptLines},
      {"one-more", Bytes(oneMore), SCRIPT_LOAD_LINE_LIMIT, kMaxScriptLines},
      {"longest", Bytes(longest), SCRIPT_LOAD_OK, 1},
      {"too-long", Bytes(tooLong), SCRIPT_LOAD_LINE_TOO_LONG, 0},
      {"nul", Bytes(nul), SCRIPT_LOAD_NUL_CHARACTER, 0},
      {"comments", Bytes(CrLf({"// a", "", ">path x"})), SCRIPT_LOAD_NO_PICTURES, 0},
      {"empty", {}, SCRIPT_LOAD_NO_PICTURES, 0},
      // An odd byte at the end of a UTF-16 file is no character.
      {"odd-utf16",
       [] {
         auto bytes = Utf16Le(u"bild.jpg\r\n");
         bytes.push_back(0x41);
         return bytes;
       }(),
       SCRIPT_LOAD_OK, 1},
      // Invalid UTF-8 is read as replacement characters, not refused.
      {"bad-utf8",
       Bytes("\xEF\xBB\xBF"
             "b\xC3ild.jpg\r\n\xFF\xFE\r\n"),
       SCRIPT_LOAD_OK, 2},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cScriptArray script;
    EXPECT_EQ(script.LoadScript(dir.Write(c.name, c.bytes)), c.result);
    EXPECT_EQ(script.Size(), c.lines);
    // A load that keeps no lines leaves no script folder set.
    if (c.lines == 0) {
      EXPECT_TRUE(script.ScriptFolder().empty());
    }
  }
  cScriptArray script;
  EXPECT_EQ(script.LoadScript(U16(dir.File("missing"))), SCRIPT_LOAD_CANNOT_OPEN);
}

// Loads the lines as a script in dir.
void LoadLines(cScriptArray& script, const cTempDir& dir, const std::vector<std::string>& lines) {
  // An ASSERT in a void helper returns only from the helper, so the calling test continues after a
  // failed load.
  ASSERT_EQ(script.LoadScript(dir.Write("s.lmscript", Bytes(CrLf(lines)))), SCRIPT_LOAD_OK);
}

// ">subpath *" clears the subpath and ">path *" returns to the script folder. A relative path is
// taken below the script folder, and an absolute subpath stands alone. A backslash becomes '/', a
// quoted absolute name ignores path and subpath, and an index past the end gives "".
TEST(ScriptPaths, LinesResolveAgainstPathAndSubpath) {
  cTempDir dir;
  cScriptArray script;
  LoadLines(script, dir,
            {
                "x.jpg",                            // 0: the script's folder
                ">path /daten/Fotos",               // 1
                ">subpath 2016",                    // 2
                "y.jpg",                            // 3
                ">subpath *",                       // 4
                "z.jpg",                            // 5
                ">path *",                          // 6
                "unter\\bild.jpg",                  // 7: a Windows separator
                ">path alben",                      // 8: relative to the script's folder
                ">subpath /anderswo",               // 9
                "\"/abs/mit blank/c.jpg\" /zf:50",  // 10
                "w.jpg",                            // 11
            });
  const std::u16string folder = U16(dir.Path());
  EXPECT_EQ(script.ResolveLine(0), folder + u"/x.jpg");
  EXPECT_EQ(script.ResolveLine(3), u"/daten/Fotos/2016/y.jpg");
  EXPECT_EQ(script.ResolveLine(5), u"/daten/Fotos/z.jpg");
  EXPECT_EQ(script.ResolveLine(7), folder + u"/unter/bild.jpg");
  EXPECT_EQ(script.ResolveLine(10), u"/abs/mit blank/c.jpg");
  EXPECT_EQ(script.ResolveLine(11), u"/anderswo/w.jpg");
  EXPECT_EQ(script.ResolveLine(99), u"");
}

// The folder is 241 bytes. "/kurz.jpg" makes 250 and still resolves; "/ein-langer-name.jpg" makes
// 261 and resolves to nothing.
TEST(ScriptPaths, PathsBeyondTheLimitResolveToNothing) {
  cTempDir dir;
  cScriptArray script;
  const std::string longFolder = "/" + std::string(240, 'o');
  LoadLines(script, dir, {">path " + longFolder, "kurz.jpg", "ein-langer-name.jpg"});
  EXPECT_EQ(script.ResolveLine(1), lm::FromUtf8(longFolder + "/kurz.jpg"));
  EXPECT_EQ(script.ResolveLine(2), u"");
}

// Lines added with AddLine are saved and reloaded in all three settings. Each must come back as a
// picture line resolving to the same absolute path with spaces and non-ASCII characters.
TEST(ScriptPaths, AbsoluteQuotedPathsRoundTrip) {
  cTempDir dir;
  const std::u16string folder = U16(dir.Path());
  cScriptArray script;
  script.SetScriptFolder(folder);
  const std::vector<std::u16string> pictures = {folder + u"/Fotos 2016/strand.jpg",
                                                folder + u"/x /y.png", u"/tmp/ä ö/ü.gif"};
  for (const std::u16string& picture : pictures) script.AddLine(u"\"" + picture + u"\"");
  const std::u16string path = U16(dir.File("abs.lmscript"));
  for (int setting : {1, 2, 3}) {
    SCOPED_TRACE(setting);
    ASSERT_EQ(script.SaveScript(path, setting), 3);
    cScriptArray loaded;
    ASSERT_EQ(loaded.LoadScript(path), SCRIPT_LOAD_OK);
    for (size_t i = 0; i < pictures.size(); ++i) {
      EXPECT_EQ(loaded[i].kind, SCRIPT_LINE_PICTURE);
      EXPECT_EQ(loaded.ResolveLine(i), pictures[i]);
    }
  }
}

TEST(ScriptSections, RangesAndNavigationFollowTheSelection) {
  cTempDir dir;
  cScriptArray script;
  LoadLines(script, dir,
            {
                "a.jpg",          // 0
                "b.txt",          // 1
                ">section Eins",  // 2
                "c.jpg",          // 3
                "d.jpg",          // 4
                ">section",       // 5: no name, no section
                "e.jpg",          // 6
                ">section Zwei",  // 7
                "f.jpg",          // 8
            });
  ASSERT_EQ(script.Sections().size(), 3u);
  EXPECT_EQ(script.RangeLineCount(), 9u);
  EXPECT_EQ(script.RangePictureCount(), 5u);

  script.SelectSection(1);
  EXPECT_EQ(script.RangeStart(), 3u);
  EXPECT_EQ(script.RangeEnd(), 7u);
  EXPECT_EQ(script.RangePictureCount(), 3u);
  EXPECT_EQ(script.NextPictureLine(-1), 0);  // c.jpg, counted from the range start
  EXPECT_EQ(script.NextPictureLine(1), 3);   // e.jpg
  EXPECT_EQ(script.NextPictureLine(3), -1);
  EXPECT_EQ(script.PreviousPictureLine(3), 1);
  EXPECT_EQ(script.PreviousPictureLine(0), -1);
  // An index past the range gives the last picture in it.
  EXPECT_EQ(script.PreviousPictureLine(100), 3);

  script.SelectSection(0);  // the unnamed section before the first
  EXPECT_EQ(script.RangeStart(), 0u);
  EXPECT_EQ(script.RangeEnd(), 2u);
  script.SelectSection(50);  // past the end: the last
  EXPECT_EQ(script.SelectedSection(), 2);
  EXPECT_EQ(script.RangeStart(), 8u);
  EXPECT_EQ(script.RangeEnd(), 9u);
  // -1 selects the whole script again.
  script.SelectSection(-1);
  EXPECT_EQ(script.RangeEnd(), 9u);

  // Deleted lines are skipped.
  EXPECT_EQ(script.MarkDeleted(3, true), SCRIPT_LINE_PICTURE);
  EXPECT_EQ(script.MarkDeleted(3, true), 0);
  EXPECT_TRUE(script.IsModified());
  EXPECT_EQ(script.NextPictureLine(0), 4);
  EXPECT_EQ(script.PreviousPictureLine(4), 0);
}

TEST(ScriptSections, FirstSectionOnTheFirstLineNeedsNoUnnamedOne) {
  cTempDir dir;
  cScriptArray script;
  LoadLines(script, dir, {">section Anfang", "a.jpg"});
  ASSERT_EQ(script.Sections().size(), 1u);
  EXPECT_EQ(script.Sections()[0].name, u"Anfang");
}

TEST(ScriptDeletion, DeletedLinesAreNotWrittenButStayUntilReloaded) {
  cTempDir dir;
  cScriptArray script;
  LoadLines(script, dir, {"a.jpg", "b.jpg", "c.jpg"});
  const std::u16string path = U16(dir.File("s.lmscript"));
  script.MarkDeleted(1, true);
  // The result is 3, the line count of the array, although only two lines reach the file.
  ASSERT_EQ(script.SaveScript(path, 1), 3);
  EXPECT_FALSE(script.IsModified());
  EXPECT_EQ(script.Size(), 3u);
  EXPECT_EQ(lmtest::ReadFile(dir.File("s.lmscript")), Bytes(CrLf({"a.jpg", "c.jpg"})));
  // Restoring counts as a change, too.
  EXPECT_EQ(script.MarkDeleted(1, false), SCRIPT_LINE_PICTURE);
  EXPECT_TRUE(script.IsModified());
}

TEST(ScriptDeletion, MissingFilesAndFoldersAreMarked) {
  cTempDir dir;
  lmtest::WriteFile(dir.File("da.jpg"), {1});
  fs::create_directory(dir.File("ordner.jpg"));
  cScriptArray script;
  LoadLines(script, dir, {"da.jpg", "fehlt.jpg", "ordner.jpg", "notiz.txt"});
  // Marks picture lines whose file is missing or is a folder. "notiz.txt" is no picture line, so
  // it stays unmarked. The count is of newly marked lines, so a second call returns 0.
  EXPECT_EQ(script.MarkMissingFiles(), 2);
  EXPECT_FALSE(script[0].IsDeleted());
  EXPECT_TRUE(script[1].IsDeleted());
  EXPECT_TRUE(script[2].IsDeleted());
  EXPECT_FALSE(script[3].IsDeleted());
  EXPECT_TRUE(script.IsModified());
  EXPECT_EQ(script.MarkMissingFiles(), 0);
}

TEST(ScriptDeletion, FailedSaveLeavesFileAndModifiedFlag) {
  cTempDir dir;
  cScriptArray script;
  LoadLines(script, dir, {"a.jpg", "b.jpg"});
  script.MarkDeleted(0, true);
  const std::vector<uint8_t> before = lmtest::ReadFile(dir.File("s.lmscript"));
  // The file's place is taken by a folder with content: it cannot be replaced.
  fs::create_directories(dir.File("besetzt.lmscript") / "inhalt");
  // Fails on a name taken by a non-empty folder and on a missing parent folder. Neither failure
  // clears the modified flag, leaves a ".tmp" file or touches the loaded script file.
  EXPECT_EQ(script.SaveScript(U16(dir.File("besetzt.lmscript")), 2), -1);
  EXPECT_EQ(script.SaveScript(U16(dir.File("fehlt") / "s.lmscript"), 2), -1);
  EXPECT_TRUE(script.IsModified());
  EXPECT_TRUE(fs::is_directory(dir.File("besetzt.lmscript") / "inhalt"));
  EXPECT_FALSE(fs::exists(dir.File("besetzt.lmscript.tmp")));
  EXPECT_EQ(lmtest::ReadFile(dir.File("s.lmscript")), before);
}

}  // namespace
