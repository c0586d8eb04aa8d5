// The mark file: the lines X writes (relative and absolute paths, remarks), the bytes of each
// encoding, appending and replacing, reading the file back as a script, and the failures.
#include "fileops/markfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fileops/fileopscontext.h"
#include "helpers/tempdir.h"
#include "scripts/scriptarray.h"
#include "shell/filedialogs.h"
#include "shell/messageservice.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

// Checks the mark file, a script into which picture paths are written one line each. MarkLineText
// builds a line from the mark file's path, the flags, the picture and a remark. OpenMarkFile,
// WriteMarkLine and CloseMarkFile work on one shared cFileOpsContext: its settings hold the path
// and flags in globalOptions and pictureOptions, and its markFile member holds the open text file
// and lastPath. The fixture links the context to scripted message and dialog services, which
// answer remark prompts from a queue and record each prompt and message. Each test closes the file
// before comparing its bytes.
std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// One MarkLineText row: a name printed on failure, the inputs, and the expected line, which
// carries no line end.
struct cLineCase {
  const char* name;
  std::u16string markFile;
  int32_t flags;
  std::u16string picture;
  std::u16string remark;
  std::u16string expected;
};

// The short form needs MARKFILE_RELATIVE and a picture below the mark file's folder, with the same
// case and a "/" after it. "/daten/Bilder2/a.jpg" shares the text "/daten/Bilder" yet is quoted in
// full. A remark is appended verbatim. If it starts with "/" after its blanks, it follows one
// space, so "  /zf:200" gives three blanks. Any other remark follows " // ", so " schön" leaves
// two blanks after "//". Blanks alone are dropped.
TEST(MarkLine, PathsRelativeBelowTheFolderAndRemarks) {
  const std::u16string mark = u"/daten/Bilder/liste.lmscript";
  const int32_t relative = MARKFILE_RELATIVE;
  const std::vector<cLineCase> cases = {
      {"darunter", mark, relative, u"/daten/Bilder/Urlaub/b.jpg", u"", u"Urlaub/b.jpg"},
      // Names differing in case are other names here: written in full.
      {"andere Schreibung", mark, relative, u"/daten/bilder/Urlaub/b.jpg", u"",
       u"\"/daten/bilder/Urlaub/b.jpg\""},
      {"anderer Ordner", mark, relative, u"/andere/a.jpg", u"", u"\"/andere/a.jpg\""},
      {"Ordner mit gleichem Anfang", mark, relative, u"/daten/Bilder2/a.jpg", u"",
       u"\"/daten/Bilder2/a.jpg\""},
      {"nicht relativ", mark, 0, u"/daten/Bilder/a.jpg", u"", u"\"/daten/Bilder/a.jpg\""},
      {"Markierungsdatei im Wurzelordner", u"/liste.lmscript", relative, u"/Bilder/a.jpg", u"",
       u"Bilder/a.jpg"},
      // A relative name that the script reader would otherwise read differently is quoted.
      {"Leerzeichen am Rand", mark, relative, u"/daten/Bilder/ rand .jpg", u"", u"\" rand .jpg\""},
      {"Leerzeichen vor Schrägstrich", mark, relative, u"/daten/Bilder/a /b.jpg", u"",
       u"\"a /b.jpg\""},
      {"Kommentar", mark, relative, u"/daten/Bilder/a.jpg", u"Sonnenuntergang",
       u"a.jpg // Sonnenuntergang"},
      {"Bildoptionen", mark, relative, u"/daten/Bilder/a.jpg", u"/zm:a", u"a.jpg /zm:a"},
      {"Bildoptionen nach Leerzeichen", mark, relative, u"/daten/Bilder/a.jpg", u"  /zf:200",
       u"a.jpg   /zf:200"},
      {"Kommentar nach Leerzeichen", mark, relative, u"/daten/Bilder/a.jpg", u" schön",
       u"a.jpg //  schön"},
      {"nur Leerzeichen", mark, relative, u"/daten/Bilder/a.jpg", u" \t ", u"a.jpg"},
  };
  for (const cLineCase& c : cases)
    EXPECT_EQ(MarkLineText(c.markFile, c.flags, c.picture, c.remark), c.expected) << c.name;
}

// MarkFileWritable needs only a non-empty path, whatever the flags. MarkFileUsesSpaceKey needs the
// path and MARKFILE_SPACE_WRITES together.
TEST(MarkLine, WritableAndSpaceKeyFollowThePathAndFlag) {
  cOptions options;
  options.markFile.flags = MARKFILE_SPACE_WRITES;
  EXPECT_FALSE(MarkFileWritable(options));
  EXPECT_FALSE(MarkFileUsesSpaceKey(options));
  options.markFile.path = u"/m.lmscript";
  EXPECT_TRUE(MarkFileWritable(options));
  EXPECT_TRUE(MarkFileUsesSpaceKey(options));
  options.markFile.flags = MARKFILE_APPEND | MARKFILE_ASK_REMARK | MARKFILE_RELATIVE;
  EXPECT_TRUE(MarkFileWritable(options));
  EXPECT_FALSE(MarkFileUsesSpaceKey(options));
}

class MarkFile : public ::testing::Test {
 protected:
  // The services are linked before any open, so failures and remark prompts reach them. The
  // pictures are never created; only their paths are written.
  void SetUp() override {
    context.services.SetMessages(&messages);
    context.services.SetFileDialogs(&dialogs);
    fs::create_directories(dir.Path() / "Bilder" / "Urlaub");
  }
  // Sets the mark file and opens it.
  bool Open(const char* name, int32_t flags, int scriptEncoding = 1) {
    // OpenMarkFile reads path, flags and encoding from globalOptions, so all three are set before
    // the call.
    globalOptions.markFile.path = U16(dir.File(name));
    globalOptions.markFile.flags = flags;
    globalOptions.scriptEncoding = scriptEncoding;
    return OpenMarkFile(context);
  }
  std::u16string Picture(const std::string& relative) const { return U16(dir.File(relative)); }
  std::vector<uint8_t> Content(const char* name) const { return lmtest::ReadFile(dir.File(name)); }

  lmtest::cTempDir dir;
  cScriptedMessageService messages;
  cScriptedFileDialogService dialogs;
  cFileOpsContext context;
  // A reference, so options set here are the ones the code reads, and paths it clears are seen
  // here.
  cOptions& globalOptions = context.settings.globalOptions;
};

struct cEncodingCase {
  int scriptEncoding;
  std::string bytes;
};

TEST_F(MarkFile, EachEncodingWithCrLf) {
  // "ä" and the line end in the three encodings of new scripts.
  const std::vector<cEncodingCase> cases = {
      {1, "B\xE4r.jpg\r\n"},
      {2,
       "\xEF\xBB\xBF"
       "B\xC3\xA4r.jpg\r\n"},
      {3, std::string("\xFF\xFE"
                      "B\0\xE4\0r\0.\0j\0p\0g\0\r\0\n\0",
                      20)},
      {0, "B\xE4r.jpg\r\n"},  // anything else is ANSI
  };
  // Without MARKFILE_APPEND each pass replaces the previous file, so the bytes hold one line. The
  // UTF-16 length of 20 must be given because the bytes contain zeros: 2 for the byte-order mark
  // plus 9 two-byte units (B, ä, r, ., j, p, g, CR, LF).
  for (const cEncodingCase& c : cases) {
    ASSERT_TRUE(Open("Bilder/liste.lmscript", MARKFILE_RELATIVE, c.scriptEncoding));
    EXPECT_TRUE(WriteMarkLine(context, Picture("Bilder/B\xC3\xA4r.jpg")));
    EXPECT_TRUE(CloseMarkFile(context));
    EXPECT_EQ(Content("Bilder/liste.lmscript"), Bytes(c.bytes)) << c.scriptEncoding;
  }
}

// With MARKFILE_APPEND the existing file's encoding wins over the requested one; without it, the
// file is replaced in the requested encoding. Opening the UTF-16 file closes the open ANSI one.
// That is why the ANSI line is saved, though CloseMarkFile runs once.
TEST_F(MarkFile, AppendContinuesTheFileInItsEncodingCreateReplacesIt) {
  lmtest::WriteFile(dir.File("ansi.lmscript"), Bytes("// alt\r\n"));
  lmtest::WriteFile(dir.File("utf16.lmscript"), Bytes(std::string("\xFF\xFEx\0\r\0\n\0", 8)));
  // UTF-8 asked for: the ANSI file stays ANSI, the UTF-16 file UTF-16.
  ASSERT_TRUE(Open("ansi.lmscript", MARKFILE_APPEND | MARKFILE_RELATIVE, 2));
  WriteMarkLine(context, Picture("\xC3\xA4.jpg"));
  ASSERT_TRUE(Open("utf16.lmscript", MARKFILE_APPEND | MARKFILE_RELATIVE, 2));
  WriteMarkLine(context, Picture("\xC3\xA4.jpg"));
  CloseMarkFile(context);
  EXPECT_EQ(Content("ansi.lmscript"), Bytes("// alt\r\n\xE4.jpg\r\n"));
  EXPECT_EQ(Content("utf16.lmscript"),
            Bytes(std::string("\xFF\xFEx\0\r\0\n\0\xE4\0.\0j\0p\0g\0\r\0\n\0", 22)));

  ASSERT_TRUE(Open("ansi.lmscript", MARKFILE_RELATIVE, 3));
  WriteMarkLine(context, Picture("neu.jpg"));
  CloseMarkFile(context);
  EXPECT_EQ(Content("ansi.lmscript"),
            Bytes(std::string("\xFF\xFEn\0e\0u\0.\0j\0p\0g\0\r\0\n\0", 20)));
}

// lastPath is set as soon as the file opens. c.jpg lies above Bilder, so it is quoted in full.
TEST_F(MarkFile, LinesCollectUntilTheFileIsClosed) {
  ASSERT_TRUE(Open("Bilder/liste.lmscript", MARKFILE_APPEND | MARKFILE_RELATIVE));
  EXPECT_EQ(context.markFile.lastPath, U16(dir.File("Bilder/liste.lmscript")));
  EXPECT_TRUE(WriteMarkLine(context, Picture("Bilder/Urlaub/b.jpg")));
  EXPECT_TRUE(WriteMarkLine(context, Picture("c.jpg")));
  CloseMarkFile(context);
  EXPECT_EQ(Content("Bilder/liste.lmscript"),
            Bytes("Urlaub/b.jpg\r\n\"" + dir.File("c.jpg").string() + "\"\r\n"));
  EXPECT_TRUE(messages.inputs.empty());
  EXPECT_TRUE(messages.messages.empty());
}

// Each WriteMarkLine prompts once and takes the next queued answer. A cancel returns false and
// writes nothing, and a blank remark leaves the bare path, so four prompts yield three lines. The
// prompt's label is the full picture path and its text starts empty.
TEST_F(MarkFile, RemarkIsAskedForEachLineAndCancelWritesNothing) {
  ASSERT_TRUE(Open("m.lmscript", MARKFILE_ASK_REMARK | MARKFILE_RELATIVE));
  messages.inputAnswers = {
      {true, u"Sonnenuntergang"}, {false, u"verworfen"}, {true, u"   "}, {true, u"/zf:200"}};
  const std::u16string picture = Picture("Bilder/a.jpg");
  EXPECT_TRUE(WriteMarkLine(context, picture));
  EXPECT_FALSE(WriteMarkLine(context, picture));
  EXPECT_TRUE(WriteMarkLine(context, picture));
  EXPECT_TRUE(WriteMarkLine(context, picture));
  CloseMarkFile(context);
  EXPECT_EQ(Content("m.lmscript"),
            Bytes("Bilder/a.jpg // Sonnenuntergang\r\nBilder/a.jpg\r\nBilder/a.jpg /zf:200\r\n"));
  ASSERT_EQ(messages.inputs.size(), 4u);
  EXPECT_EQ(messages.inputs[0].title, u"Schreiben Markierungsdatei");
  EXPECT_EQ(messages.inputs[0].label, picture);
  EXPECT_EQ(messages.inputs[0].text, u"");
  EXPECT_EQ(messages.inputs[0].maxLength, kInputBoxMaxChars);
}

// Round trip: loading the written file finds one line per picture, in order, each resolving to its
// absolute path. The names cover blanks at either end, a leading ">", a folder differing only in
// case, and inner quotes. The remark "x // y" comes back whole as the comment.
TEST_F(MarkFile, WrittenFileReadsBackAsAScriptOfThePictures) {
  ASSERT_TRUE(Open("Bilder/liste.lmscript", MARKFILE_RELATIVE | MARKFILE_ASK_REMARK, 2));
  const std::vector<std::u16string> pictures = {
      Picture("Bilder/Urlaub/b.jpg"),   Picture("Bilder/ Rand /x.png "),
      Picture("Bilder/>pfeil.gif"),     Picture("bilder/anders.jpg"),
      Picture("a /b/quote\"d .tif"),    Picture("Bilder/mit \"Anf\xC3\xBChrung\".jpg"),
      Picture("Bilder/Urlaub/c d.bmp"), Picture("Bilder/ vorn.jpg"),
  };
  const std::vector<std::u16string> remarks = {u"/zf:250", u"Kommentar", u"", u"/zm:a",
                                               u"",        u"x // y",    u"", u""};
  // One answer per picture is queued first, since every write prompts.
  for (const std::u16string& remark : remarks) messages.inputAnswers.push_back({true, remark});
  for (const std::u16string& picture : pictures) ASSERT_TRUE(WriteMarkLine(context, picture));
  ASSERT_TRUE(CloseMarkFile(context));

  cScriptArray script;
  ASSERT_EQ(script.LoadScript(U16(dir.File("Bilder/liste.lmscript"))), SCRIPT_LOAD_OK);
  ASSERT_EQ(script.Size(), pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    // A name ending in a blank has no picture extension: a file line, read back all the same.
    EXPECT_EQ(script[i].Kind(), pictures[i].back() == u' ' ? SCRIPT_LINE_FILE : SCRIPT_LINE_PICTURE)
        << i;
    EXPECT_EQ(script.ResolveLine(i), pictures[i]) << i;
  }
  EXPECT_EQ(script.LineParts(0).options, u"/zf:250");
  EXPECT_EQ(script.LineParts(1).comment, u"Kommentar");
  EXPECT_EQ(script.LineParts(3).options, u"/zm:a");
  EXPECT_EQ(script.LineParts(5).comment, u"x // y");
}

// A path in a missing folder and a path naming a folder both fail. Each gives one error, clears
// both stored paths, keeps the failed path in lastPath and leaves no file open.
TEST_F(MarkFile, FileThatCannotBeOpenedIsToldAndForgotten) {
  globalOptions.markFile.flags = MARKFILE_APPEND;
  for (const char* name : {"fehlt/m.lmscript", "Bilder"}) {
    messages.messages.clear();
    const std::u16string path = U16(dir.File(name));
    globalOptions.markFile.path = path;
    context.settings.pictureOptions.markFile.path = path;
    EXPECT_FALSE(OpenMarkFile(context)) << name;
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, u"Markierungsdatei konnte nicht geöffnet werden!");
    EXPECT_EQ(messages.messages[0].icon, MSG_ICON_ERROR);
    EXPECT_EQ(messages.messages[0].caption, u"");  // the application's name
    EXPECT_EQ(globalOptions.markFile.path, u"");
    EXPECT_EQ(context.settings.pictureOptions.markFile.path, u"");
    EXPECT_EQ(context.markFile.lastPath, path);
    EXPECT_FALSE(context.markFile.textFile.IsOpen());
  }
  // Opening creates no missing folders.
  EXPECT_FALSE(fs::exists(dir.File("fehlt")));
  // Without a path there is nothing to open and nothing to say.
  messages.messages.clear();
  EXPECT_FALSE(OpenMarkFile(context));
  EXPECT_TRUE(messages.messages.empty());
}

// SetMarkFilePath closes the open file, saving its line, then makes the path absolute and stores
// it without opening. The next write finds no open file and clears the path. It returns false,
// creates nothing and says nothing, and later writes keep failing.
TEST_F(MarkFile, PathSetWithoutOpeningIsClearedByTheFirstLine) {
  ASSERT_TRUE(Open("erste.lmscript", MARKFILE_RELATIVE | MARKFILE_SPACE_WRITES));
  WriteMarkLine(context, Picture("a.jpg"));
  // The key wx: the open file is closed (its line saved), the path taken in full, not opened.
  const fs::path previous = fs::current_path();
  // The current folder is switched so the relative name resolves inside the temporary folder. It
  // is switched back at once so later tests are unaffected.
  fs::current_path(dir.Path());
  SetMarkFilePath(context, u"Bilder/zweite.lmscript");
  fs::current_path(previous);
  EXPECT_EQ(Content("erste.lmscript"), Bytes("a.jpg\r\n"));
  EXPECT_EQ(globalOptions.markFile.path, U16(dir.File("Bilder/zweite.lmscript")));
  EXPECT_EQ(context.settings.pictureOptions.markFile.path, globalOptions.markFile.path);
  EXPECT_TRUE(MarkFileUsesSpaceKey(context.settings.pictureOptions));
  EXPECT_FALSE(context.markFile.textFile.IsOpen());

  EXPECT_FALSE(WriteMarkLine(context, Picture("Bilder/b.jpg")));
  EXPECT_EQ(globalOptions.markFile.path, u"");
  EXPECT_FALSE(MarkFileUsesSpaceKey(context.settings.pictureOptions));
  EXPECT_FALSE(fs::exists(dir.File("Bilder/zweite.lmscript")));
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_FALSE(WriteMarkLine(context, Picture("Bilder/b.jpg")));
}

// Both filters come from the extension passed in. The start is choices.path if set, else
// choices.lastPath, else the folder passed in.
TEST_F(MarkFile, FileDialogRequestOfDateiOeffnen) {
  cMarkFileChoices choices;
  cFileDialogRequest request = MarkFileDialogRequest(choices, u"lst", u"/daten/Ordner");
  EXPECT_EQ(request.title, u"Markierungsdatei zum Schreiben öffnen");
  ASSERT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filters[0].label, u"Lumora Script (*.lst)");
  EXPECT_EQ(request.filters[0].pattern, u"*.lst");
  EXPECT_EQ(request.filters[1].label, u"Alle Dateien (*.*)");
  EXPECT_EQ(request.filters[1].pattern, u"*.*");
  EXPECT_EQ(request.defaultExtension, u"lst");
  EXPECT_TRUE(request.confirmOverwrite);
  EXPECT_EQ(request.start, u"/daten/Ordner");
  choices.lastPath = u"/alt/m.lst";
  EXPECT_EQ(MarkFileDialogRequest(choices, u"lst", u"/daten/Ordner").start, u"/alt/m.lst");
  choices.path = u"/neu/m.lst";
  EXPECT_EQ(MarkFileDialogRequest(choices, u"lst", u"/daten/Ordner").start, u"/neu/m.lst");
}

TEST_F(MarkFile, ChoicesOpenCloseAndKeepAsRequested) {
  ASSERT_TRUE(Open("alt.lmscript", MARKFILE_RELATIVE));
  WriteMarkLine(context, Picture("a.jpg"));
  // Only the flags are changed: the file stays open and takes further lines.
  cMarkFileChoices choices = MarkFileChoicesOf(context);
  choices.flags = MARKFILE_RELATIVE | MARKFILE_SPACE_WRITES;
  ApplyMarkFileChoices(context, choices);
  EXPECT_TRUE(context.markFile.textFile.IsOpen());
  EXPECT_TRUE(MarkFileUsesSpaceKey(context.settings.pictureOptions));
  WriteMarkLine(context, Picture("b.jpg"));

  // Another file chosen: the open one is closed, the new one created.
  choices = MarkFileChoicesOf(context);
  // RequestMarkFileClose copies the current path into lastPath, and TakeChosenMarkFile with a path
  // sets openRequested. Applying closes the old file, writing its two lines, opens the new one and
  // resets both requests.
  RequestMarkFileClose(choices);
  EXPECT_EQ(choices.lastPath, U16(dir.File("alt.lmscript")));
  TakeChosenMarkFile(choices, U16(dir.File("neu.lmscript")));
  EXPECT_TRUE(choices.openRequested);
  ApplyMarkFileChoices(context, choices);
  EXPECT_EQ(Content("alt.lmscript"), Bytes("a.jpg\r\nb.jpg\r\n"));
  EXPECT_TRUE(context.markFile.textFile.IsOpen());
  EXPECT_EQ(globalOptions.markFile.path, U16(dir.File("neu.lmscript")));
  EXPECT_FALSE(context.markFile.openRequested);
  EXPECT_FALSE(context.markFile.closeRequested);

  // Closed: no path, the last one proposed next time.
  choices = MarkFileChoicesOf(context);
  RequestMarkFileClose(choices);
  // An empty choice after a close request closes the file and leaves no path. lastPath keeps the
  // name for the next dialog. The file exists because opening created it.
  TakeChosenMarkFile(choices, u"");  // a cancelled file dialog
  ApplyMarkFileChoices(context, choices);
  EXPECT_FALSE(context.markFile.textFile.IsOpen());
  EXPECT_EQ(globalOptions.markFile.path, u"");
  EXPECT_EQ(context.markFile.lastPath, U16(dir.File("neu.lmscript")));
  EXPECT_TRUE(fs::exists(dir.File("neu.lmscript")));
}

}  // namespace
