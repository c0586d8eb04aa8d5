// Whether a script file in an encoding gives its lines back: lines one encoding holds and another
// does not, line breaks and end-of-text characters inside a line, and file lines that a lost
// folder line would move into another folder.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "scripts/scriptreadback.h"
#include "support/textfile.h"
#include "support/utf.h"

namespace {

TEST(ScriptReadBack, EachLineIsTestedInTheFileOfItsEncoding) {
  const struct {
    std::u16string line;
    bool ansi, utf8, utf16;
  } cases[] = {
      {u"a.jpg", true, true, true},
      {u"a\nb.jpg", false, false, false},                      // splits into two lines
      {u"x\x1Ay.jpg", false, false, false},                    // Ctrl-Z ends the text
      {std::u16string(u"n\0ll.jpg", 8), false, false, false},  // the writer stops at 0
      {u"\"  vorn.jpg\"", true, true, true},
      {u"d\r.jpg", true, true, true},  // a CR not before LF stays
      {u"e.jpg\r", true, true, true},  // even at the end of the line
      {u"äß€.jpg", true, true, true},  // all in Windows-1252
      {u"日本.bmp", false, true, true},
      {u"\xD83D\xDE00.jpg", false, true, true},  // beyond 16 bits
      {u"\xD83D.jpg", false, false, true},       // half of a pair, only UTF-16 holds it
  };
  // All lines go into one file per encoding, so the bad ones must be found among the good.
  std::vector<std::u16string_view> lines;
  for (const auto& c : cases) lines.push_back(c.line);
  const std::vector<bool> ansi = LinesReadBackExactly(lines, lm::kEncodingAnsi);
  const std::vector<bool> utf8 = LinesReadBackExactly(lines, lm::kEncodingUtf8);
  const std::vector<bool> utf16 = LinesReadBackExactly(lines, lm::kEncodingUtf16);
  ASSERT_EQ(ansi.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lm::ToUtf8(cases[i].line));
    EXPECT_EQ(ansi[i], cases[i].ansi);
    EXPECT_EQ(utf8[i], cases[i].utf8);
    EXPECT_EQ(utf16[i], cases[i].utf16);
  }
}

// A name with a byte that is no UTF-8 is carried as a lone surrogate U+DC80..U+DCFF. UTF-16 holds
// it, ANSI reads its byte back as a letter; a UTF-8 file holds it exactly when the encoder writes
// it as its byte again (and the reader turns that byte back into the surrogate).
TEST(ScriptReadBack, LoneSurrogateOfAByteFollowsTheEncoder) {
  const std::u16string line = u"\xDCE4.jpg";
  const std::vector<std::u16string_view> lines = {line};
  EXPECT_TRUE(LinesReadBackExactly(lines, lm::kEncodingUtf16)[0]);
  EXPECT_FALSE(LinesReadBackExactly(lines, lm::kEncodingAnsi)[0]);
  const bool byteKept = lm::ToUtf8(line) == "\xE4.jpg";
  EXPECT_EQ(LinesReadBackExactly(lines, lm::kEncodingUtf8)[0], byteKept);
}

TEST(ScriptReadBack, LostFolderLineLosesTheNamesBelowIt) {
  const std::vector<std::u16string> script = {
      u">path /fotos", u"a.jpg", u">subpath 日本", u"b.jpg", u"/fotos/日本/c.jpg",
      u">subpath x",   u"d.jpg", u">subpath *",    u"e.jpg"};
  const std::vector<std::u16string_view> lines(script.begin(), script.end());
  // Without ">subpath 日本", "b.jpg" would name /fotos/b.jpg. The full path is lost itself; the
  // lines after the next folder line are read as before.
  EXPECT_EQ(LinesLostInFile(lines, u"/skripte", lm::kEncodingAnsi), (std::vector<size_t>{2, 3, 4}));
  EXPECT_TRUE(LinesLostInFile(lines, u"/skripte", lm::kEncodingUtf8).empty());
}

TEST(ScriptReadBack, ScriptLinesSkipDeletedOnesAndCountPictures) {
  cScriptArray script;
  script.SetScriptFolder(u"/skripte");
  for (const char16_t* line : {u"a.jpg", u"日本.jpg", u"// 日本", u"ü.txt", u"日本.txt"})
    script.AddLine(line);
  script.ContentChanged();
  EXPECT_EQ(ScriptLinesLostInFile(script, lm::kEncodingAnsi), (std::vector<size_t>{1, 2, 4}));
  EXPECT_EQ(CountPictureLines(script, {1, 2, 4}), 1u);
  script.MarkDeleted(1, true);
  EXPECT_EQ(ScriptLinesLostInFile(script, lm::kEncodingAnsi), (std::vector<size_t>{2, 4}));
}

}  // namespace
