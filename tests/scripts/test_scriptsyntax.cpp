// The syntax of script lines: parts of file lines, commands and the kind of every line.
#include <gtest/gtest.h>

#include <string>

#include "scripts/scriptentry.h"
#include "scripts/scriptsyntax.h"
#include "support/utf.h"

namespace {

struct cPartsCase {
  std::u16string line;
  std::u16string file, options, comment;
};

TEST(ScriptSyntax, FileLinesSplitIntoFileOptionsAndComment) {
  const cPartsCase cases[] = {
      {u"C:\\Bilder\\a.jpg /zm:a // Wort", u"C:\\Bilder\\a.jpg", u"/zm:a", u"Wort"},
      {u"a.jpg // ein Text", u"a.jpg", u"", u"ein Text"},
      {u"\"mein bild.jpg\"", u"mein bild.jpg", u"", u""},
      {u"  bild.png   ", u"bild.png", u"", u""},
      {u"bild.png\t/zf:250 /pm:f", u"bild.png", u"/zf:250 /pm:f", u""},
      {u"bild.png /zf:250   //   Notiz  ", u"bild.png", u"/zf:250", u"Notiz"},
      // A quoted path keeps a blank before a separator; the options follow the closing quote.
      {u"\"/home/a/Fotos /2016/b.jpg\" /zf:50", u"/home/a/Fotos /2016/b.jpg", u"/zf:50", u""},
      // Without its closing quote the line is cut at the first blank and slash.
      {u"\"/home/a /b.jpg", u"/home/a", u"/b.jpg", u""},
      {u"// nur ein Kommentar", u"", u"", u"nur ein Kommentar"},
      {u"/zf:250 a.jpg", u"", u"", u""},
      {u"", u"", u"", u""},
  };
  for (const cPartsCase& c : cases) {
    SCOPED_TRACE(lm::ToUtf8(c.line));
    const cScriptLineParts parts = SplitScriptFileLine(c.line);
    EXPECT_EQ(parts.file, c.file);
    EXPECT_EQ(parts.options, c.options);
    EXPECT_EQ(parts.comment, c.comment);
  }
}

struct cKindCase {
  std::u16string line;
  int kind;
  std::u16string argument;  // of commands
};

TEST(ScriptSyntax, EveryLineKindIsRecognised) {
  const cKindCase cases[] = {
      {u"bild.jpg", SCRIPT_LINE_PICTURE, u""},
      {u"Bild.JPEG /zf:10", SCRIPT_LINE_PICTURE, u""},
      {u"unter/ordner/bild.tif", SCRIPT_LINE_PICTURE, u""},
      {u"notizen.txt", SCRIPT_LINE_FILE, u""},
      {u"ohne_endung", SCRIPT_LINE_FILE, u""},
      {u"ordner.jpg/datei", SCRIPT_LINE_FILE, u""},  // the dot belongs to a folder
      {u"", SCRIPT_LINE_COMMENT, u""},
      {u"   ", SCRIPT_LINE_COMMENT, u""},
      {u"  // Kommentar", SCRIPT_LINE_COMMENT, u""},
      {u"/zf:250", SCRIPT_LINE_OTHER, u""},
      {u">path D:\\Fotos", SCRIPT_LINE_PATH, u"D:\\Fotos"},
      {u">PATH \"/home/a/Meine Fotos\"", SCRIPT_LINE_PATH, u"/home/a/Meine Fotos"},
      {u">Path * // zurück", SCRIPT_LINE_PATH, u"*"},
      {u">subpath 2016", SCRIPT_LINE_SUBPATH, u"2016"},
      {u">subpath /daten/Fotos /zf:1", SCRIPT_LINE_SUBPATH, u"/daten/Fotos"},
      {u">section  Urlaub 2016  // Sommer", SCRIPT_LINE_SECTION, u"Urlaub 2016"},
      {u">label Start", SCRIPT_LINE_LABEL, u"Start"},
      {u">options /zf:250 /pm:f", SCRIPT_LINE_OPTIONS, u"/zf:250 /pm:f"},
      {u">path", SCRIPT_LINE_OTHER, u""},
      {u">path   ", SCRIPT_LINE_OTHER, u""},
      {u">path // nur Kommentar", SCRIPT_LINE_OTHER, u""},
      {u">pfad x", SCRIPT_LINE_OTHER, u""},
      {u">pathx y", SCRIPT_LINE_OTHER, u""},
      // A command starts in the first column.
      {u" >path x", SCRIPT_LINE_FILE, u""},
  };
  for (const cKindCase& c : cases) {
    SCOPED_TRACE(lm::ToUtf8(c.line));
    EXPECT_EQ(ClassifyScriptLine(c.line), c.kind);
    if (!c.line.empty() && c.line.front() == u'>') {
      EXPECT_EQ(ParseScriptCommand(c.line).argument, c.argument);
    }
  }
}

}  // namespace
