/*
 * Checks text files written, appended and read in four encodings: the ANSI and OEM code pages
 * without a byte-order mark, UTF-8 and UTF-16 little-endian with one. cTextFile picks a cTextOutW
 * writer on Create or Append, and WriteLine sends each line through it with every line end turned
 * into CR LF. Files are compared byte for byte only after Close. Reading goes through
 * OpenForReading, which picks the decoding from the mark alone and turns CR LF back into LF.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "helpers/tempdir.h"
#include "support/textfile.h"
#include "support/utf.h"

namespace {

using lmtest::cTempDir;
using lmtest::ReadFile;
using lmtest::U16;
using Bytes = std::vector<uint8_t>;

// Keeps each char as one byte, so an escape such as \xE4 stays a single byte rather than becoming
// UTF-8.
Bytes B(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

const Bytes kUtf8Bom = {0xEF, 0xBB, 0xBF};
const Bytes kUtf16Bom = {0xFF, 0xFE};

// Writes each 16-bit unit low byte first, so € (0x20AC) gives 0xAC, 0x20; a character beyond 16
// bits arrives as two surrogate units and so as four bytes.
Bytes Utf16Le(std::u16string_view text) {
  Bytes out;
  for (char16_t c : text) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

// Two lines, each with a character of Windows-1252 only, one of code page 850 only, one of both
// and one beyond 16 bits; the second line holds a line end of its own.
const std::u16string kLine1 = u"Bild ä€─\U0001F600";
// Its own \n must come out as CR LF too, so one WriteLine gives two lines in the file.
const std::u16string kLine2 = u"x\ny";

struct EncodingCase {
  int encoding;
  Bytes expected;
};

// The code-page files carry no mark and put one '?' for each character their page lacks, the one
// beyond 16 bits included; the Unicode files start with their mark.
std::vector<EncodingCase> WrittenFiles() {
  return {
      {lm::kEncodingOem, B("Bild \x84?\xC4?\r\nx\r\ny\r\n")},
      {lm::kEncodingAnsi, B("Bild \xE4\x80??\r\nx\r\ny\r\n")},
      {lm::kEncodingUtf8,
       Cat({kUtf8Bom, B("Bild \xC3\xA4\xE2\x82\xAC\xE2\x94\x80\xF0\x9F\x98\x80\r\nx\r\ny\r\n")})},
      {lm::kEncodingUtf16, Cat({kUtf16Bom, Utf16Le(u"Bild ä€─\U0001F600\r\nx\r\ny\r\n")})},
  };
}

TEST(TextFileWrite, LinesInEachEncodingByteForByte) {
  for (const EncodingCase& c : WrittenFiles()) {
    SCOPED_TRACE(c.encoding);
    cTempDir temp;
    const std::u16string path = U16(temp.File("out.txt"));
    lm::cTextFile file;
    ASSERT_TRUE(file.Create(path, c.encoding));
    EXPECT_TRUE(file.WriteLine(kLine1));
    EXPECT_TRUE(file.WriteLine(kLine2));
    // The bytes are read from disk right after, so Close must have flushed them.
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadFile(temp.File("out.txt")), c.expected);
  }
}

TEST(TextFileWrite, WriteCharOfLineEndGivesCrLfInEveryEncoding) {
  struct Case {
    int encoding;
    int charResult;
    Bytes expected;
  };
  const Case cases[] = {{lm::kEncodingOem, 1, B("a\r\n")},
                        {lm::kEncodingAnsi, 1, B("a\r\n")},
                        {lm::kEncodingUtf8, '\n', Cat({kUtf8Bom, B("a\r\n")})},
                        {lm::kEncodingUtf16, '\n', Cat({kUtf16Bom, Utf16Le(u"a\r\n")})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    cTempDir temp;
    lm::cTextFile file;
    ASSERT_TRUE(file.Create(U16(temp.File("a.txt")), c.encoding));
    const bool unicode = c.encoding == lm::kEncodingUtf8 || c.encoding == lm::kEncodingUtf16;
    // Results differ by writer: code-page writers give 1 for text and for a character, Unicode
    // writers give 0 for text and the character itself from WriteChar.
    EXPECT_EQ(file.Writer()->WriteText(u"a", file.Stream()), unicode ? 0 : 1);
    EXPECT_EQ(file.Writer()->WriteChar(u'\n', file.Stream()), c.charResult);
    file.Close();
    EXPECT_EQ(ReadFile(temp.File("a.txt")), c.expected);
  }
}

TEST(TextFileWrite, UnknownEncodingNumbersWriteAnsi) {
  for (int encoding : {0, 2, 5, -1}) {
    cTempDir temp;
    lm::cTextFile file;
    ASSERT_TRUE(file.Create(U16(temp.File("a.txt")), encoding));
    EXPECT_TRUE(file.WriteLine(u"ä"));
    file.Close();
    EXPECT_EQ(ReadFile(temp.File("a.txt")), B("\xE4\r\n")) << encoding;
  }
  // Script settings number the encodings differently: 1, 2 and 3 give ANSI, UTF-8 and UTF-16, and
  // 0 falls back to ANSI.
  EXPECT_EQ(lm::EncodingOfScriptSetting(1), lm::kEncodingAnsi);
  EXPECT_EQ(lm::EncodingOfScriptSetting(2), lm::kEncodingUtf8);
  EXPECT_EQ(lm::EncodingOfScriptSetting(3), lm::kEncodingUtf16);
  EXPECT_EQ(lm::EncodingOfScriptSetting(0), lm::kEncodingAnsi);
}

// An ANSI writer that notes the size of every block it writes.
class cCountingAnsi : public lm::cTextOutWAnsi {
 public:
  // Records the block size, then writes through the base class unchanged, so the bytes match a
  // plain ANSI writer.
  int WriteBlock(const char16_t* text, size_t count, std::FILE* stream) override {
    blocks.push_back(count);
    return cTextOutWAnsi::WriteBlock(text, count, stream);
  }
  std::vector<size_t> blocks;
};

TEST(TextFileWrite, LongAnsiTextGoesInBlocksWithTheSameBytes) {
  // Line ends and unmappable characters on both sides of the block borders.
  std::u16string text;
  Bytes expected;
  for (size_t i = 0; i < 3000; ++i) {
    char16_t c = static_cast<char16_t>(u'a' + i % 26);
    // Later rules win, so at i = 0 all three hold and ü is written. Positions 1024 and 1025 put
    // line ends on both sides of the first block border; 2049 and 2050 put a line end and an
    // unmappable character on both sides of the second.
    if (i % 97 == 0 || i == 1024 || i == 1025 || i == 2049) c = u'\n';
    if (i % 101 == 0 || i == 1023 || i == 2050) c = u'\u2500';
    if (i % 89 == 0) c = u'ü';
    text += c;
    if (c == u'\n') expected.push_back('\r');
    expected.push_back(c == u'\n' ? '\n' : c == u'\u2500' ? '?' : c == u'ü' ? 0xFC : c);
  }
  cTempDir temp;
  cCountingAnsi writer;
  lm::cUniqueFile stream = writer.OpenNew(U16(temp.File("long.txt")));
  ASSERT_TRUE(stream);
  EXPECT_EQ(writer.WriteText(text, stream.Get()), 1);
  stream.Close();
  // Blocks hold 1025 characters: 3000 splits as 1025 + 1025 + 950, counted before line ends grow
  // into CR LF.
  EXPECT_EQ(writer.blocks, (std::vector<size_t>{1025, 1025, 950}));
  EXPECT_EQ(ReadFile(temp.File("long.txt")), expected);

  // Written in one piece of at most one block each, the file is the same.
  stream = writer.OpenNew(U16(temp.File("pieces.txt")));
  for (size_t i = 0; i < text.size(); i += 100) {
    writer.WriteText(std::u16string_view(text).substr(i, 100), stream.Get());
  }
  stream.Close();
  EXPECT_EQ(ReadFile(temp.File("pieces.txt")), expected);

  // A text of exactly one block is one call.
  writer.blocks.clear();
  stream = writer.OpenNew(U16(temp.File("one.txt")));
  writer.WriteText(text.substr(0, 1025), stream.Get());
  stream.Close();
  EXPECT_EQ(writer.blocks, (std::vector<size_t>{1025}));
}

TEST(TextFileWrite, TextEndsAtACharacterZero) {
  cTempDir temp;
  lm::cTextFile file;
  ASSERT_TRUE(file.Create(U16(temp.File("z.txt")), lm::kEncodingUtf16));
  // A character 0 ends the text: cd is dropped, yet the line still gets its CR LF.
  EXPECT_TRUE(file.WriteLine(std::u16string(u"ab\0cd", 5)));
  file.Close();
  EXPECT_EQ(ReadFile(temp.File("z.txt")), Cat({kUtf16Bom, Utf16Le(u"ab\r\n")}));
}

TEST(TextFileWrite, WriteFailuresAreReported) {
  cTempDir temp;
  temp.Write("ro.txt", {'x'});
  std::FILE* readOnly = std::fopen(temp.File("ro.txt").c_str(), "rb");
  ASSERT_NE(readOnly, nullptr);
  lm::cTextOutWUnicode8 utf8;
  lm::cTextOutWUnicode16 utf16;
  lm::cTextOutWAnsi ansi;
  lm::cTextOutWOem oem;
  for (lm::cTextOutW* writer : std::initializer_list<lm::cTextOutW*>{&utf8, &utf16, &ansi, &oem}) {
    // The stream was opened "rb", so each write fails; all four writers must report it the same
    // way.
    EXPECT_EQ(writer->WriteText(u"abc", readOnly), lm::kWriteFailed);
    EXPECT_EQ(writer->WriteChar(u'\n', readOnly), lm::kWriteFailed);
  }
  // WriteBlock itself reports -1, while a text longer than one block must still come out as
  // kWriteFailed.
  EXPECT_EQ(ansi.WriteBlock(u"abc", 3, readOnly), -1);
  EXPECT_EQ(ansi.WriteText(std::u16string(3000, u'a'), readOnly), lm::kWriteFailed);
  std::fclose(readOnly);
}

TEST(TextFileOpen, FailedCreateStillClosesTheHeldStream) {
  cTempDir temp;
  lm::cTextFile file;
  ASSERT_TRUE(file.Create(U16(temp.File("first.txt")), lm::kEncodingAnsi));
  EXPECT_TRUE(file.WriteLine(u"kept"));
  // The missing folder makes Create fail; the stream already held must still be closed, which also
  // flushes first.txt.
  EXPECT_FALSE(file.Create(U16(temp.File("missing/second.txt")), lm::kEncodingUtf8));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Stream(), nullptr);
  // Closing flushed the first file.
  EXPECT_EQ(ReadFile(temp.File("first.txt")), B("kept\r\n"));
  EXPECT_FALSE(file.Append(U16(temp.File("missing/third.txt")), lm::kEncodingAnsi));
  EXPECT_FALSE(file.WriteLine(u"x"));
}

TEST(TextFileOpen, CreateTruncatesAnExistingFile) {
  cTempDir temp;
  const std::u16string path = temp.Write("old.txt", B("a long old content"));
  lm::cTextFile file;
  ASSERT_TRUE(file.Create(path, lm::kEncodingUtf8));
  file.Close();
  EXPECT_EQ(ReadFile(temp.File("old.txt")), kUtf8Bom);
}

TEST(TextFileOpen, DetectEncodingByByteOrderMark) {
  struct Case {
    const char* name;
    Bytes content;
    int encoding;
  };
  // Only the full three-byte UTF-8 mark and FF FE count: a cut UTF-8 mark or the big-endian mark
  // reads as ANSI, while an empty file gives kEncodingNone.
  const Case cases[] = {
      {"empty", {}, lm::kEncodingNone},
      {"utf8", B("\xEF\xBB\xBFx"), lm::kEncodingUtf8},
      {"utf8-bom-only", kUtf8Bom, lm::kEncodingUtf8},
      {"utf8-short", B("\xEF\xBB"), lm::kEncodingAnsi},
      {"utf16", B("\xFF\xFE"), lm::kEncodingUtf16},
      {"utf16-be", B("\xFE\xFFx"), lm::kEncodingAnsi},
      {"ansi", B("abc"), lm::kEncodingAnsi},
  };
  cTempDir temp;
  for (const Case& c : cases) {
    EXPECT_EQ(lm::DetectEncoding(temp.Write(c.name, c.content)), c.encoding) << c.name;
  }
  EXPECT_EQ(lm::DetectEncoding(U16(temp.File("missing"))), lm::kEncodingNone);
  EXPECT_EQ(lm::DetectEncoding(U16(temp.Path())), lm::kEncodingNone);
}

TEST(TextFileAppend, KeepsUnicodeFilesAndContinuesCodePageFiles) {
  struct Case {
    const char* what;
    std::optional<Bytes> before;  // none: the file does not exist
    int requested;
    Bytes after;
  };
  const Bytes utf16File = Cat({kUtf16Bom, Utf16Le(u"a\r\n")});
  const Bytes utf8File = Cat({kUtf8Bom, B("a\r\n")});
  // A file with a mark keeps its encoding whatever is asked. A file without one continues in the
  // asked code page, or in ANSI when Unicode is asked. An empty or missing file is started fresh
  // in the asked encoding, mark included.
  const Case cases[] = {
      {"utf8 asked, utf16 file", utf16File, lm::kEncodingUtf8, Cat({utf16File, Utf16Le(u"ä\r\n")})},
      {"ansi asked, utf8 file", utf8File, lm::kEncodingAnsi, Cat({utf8File, B("\xC3\xA4\r\n")})},
      {"utf8 asked, ansi file", B("a\r\n"), lm::kEncodingUtf8, B("a\r\n\xE4\r\n")},
      {"oem asked, ansi file", B("a\r\n"), lm::kEncodingOem, B("a\r\n\x84\r\n")},
      {"utf16 asked, missing", std::nullopt, lm::kEncodingUtf16,
       Cat({kUtf16Bom, Utf16Le(u"ä\r\n")})},
      {"utf8 asked, empty", Bytes{}, lm::kEncodingUtf8, Cat({kUtf8Bom, B("\xC3\xA4\r\n")})},
      {"oem asked, missing", std::nullopt, lm::kEncodingOem, B("\x84\r\n")},
      {"ansi asked, missing", std::nullopt, lm::kEncodingAnsi, B("\xE4\r\n")},
      {"utf16 asked, utf16 file", utf16File, lm::kEncodingUtf16,
       Cat({utf16File, Utf16Le(u"ä\r\n")})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cTempDir temp;
    if (c.before) temp.Write("f.txt", *c.before);
    lm::cTextFile file;
    ASSERT_TRUE(file.Append(U16(temp.File("f.txt")), c.requested));
    EXPECT_TRUE(file.WriteLine(u"ä"));
    file.Close();
    EXPECT_EQ(ReadFile(temp.File("f.txt")), c.after);
  }
}

// Each line keeps its LF; ReadLine returns false once the text is used up.
std::vector<std::u16string> ReadLines(const std::u16string& path) {
  lm::cTextReader reader = lm::OpenForReading(path);
  EXPECT_TRUE(reader.IsOpen());
  std::vector<std::u16string> lines;
  std::u16string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(TextFileRead, DecodesByByteOrderMarkAndTurnsCrLfIntoLf) {
  struct Case {
    const char* what;
    Bytes content;
    std::vector<std::u16string> lines;
  };
  // Only CR LF becomes LF, and a lone CR stays inside its line. In UTF-8 a byte that is not valid
  // comes back as 0xDC00 plus the byte, so 0xC3 gives U+DCC3. In UTF-16 a final odd byte is
  // dropped, and Ctrl-Z ends code-page and UTF-16 text alike.
  const Case cases[] = {
      {"ansi", B("a\xE4\r\nb\rc\r\n\x80\x81"), {u"aä\n", u"b\rc\n", u"€\u0081"}},
      {"utf8",
       Cat({kUtf8Bom, B("x\r\ny\xF0\x9F\x98\x80\r\n\xC3(\xE2\x82")}),
       // Bytes that are not UTF-8 stand for themselves, as in file names.
       {u"x\n", u"y\U0001F600\n", u"\xDCC3(\xDCE2\xDC82"}},
      {"utf16", Cat({kUtf16Bom, Utf16Le(u"ä\r\n\r\r\n€"), B("z")}), {u"ä\n", u"\r\n", u"€"}},
      {"ctrl-z ends the text",
       B("ab\r\ncd\x1A"
         "ef\r\n"),
       {u"ab\n", u"cd"}},
      {"ctrl-z in utf16",
       Cat({kUtf16Bom, Utf16Le(u"a\x1A"
                               "b")}),
       {u"a"}},
      {"cr at the end", B("a\r"), {u"a\r"}},
      {"bom only", kUtf8Bom, {}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cTempDir temp;
    EXPECT_EQ(ReadLines(temp.Write("f.txt", c.content)), c.lines);
  }
}

TEST(TextFileRead, WhatIsWrittenReadsBack) {
  const std::u16string text = u"Erste Zeile ä\n\nÜber €\r 3\n";
  for (int encoding :
       {lm::kEncodingAnsi, lm::kEncodingOem, lm::kEncodingUtf8, lm::kEncodingUtf16}) {
    SCOPED_TRACE(encoding);
    cTempDir temp;
    const std::u16string path = U16(temp.File("t.txt"));
    lm::cTextFile file;
    ASSERT_TRUE(file.Create(path, encoding));
    // The text holds a lone CR and an empty line, both of which must survive writing and reading.
    ASSERT_EQ(file.Writer()->WriteText(text, file.Stream()) == lm::kWriteFailed, false);
    file.Close();
    lm::cTextReader reader = lm::OpenForReading(path);
    std::u16string back;
    const size_t count = lm::ReadText(back, 1000, reader);
    EXPECT_EQ(count, back.size());
    if (encoding == lm::kEncodingOem) {
      // Without byte-order mark the file reads as ANSI: the OEM bytes come back as other letters.
      EXPECT_NE(back, text);
      // The length still matches: each character went out as one byte and each byte reads back as
      // one character.
      EXPECT_EQ(back.size(), text.size());
    } else {
      EXPECT_EQ(back, text);
    }
  }
}

TEST(TextFileRead, ReadTextStopsOneShortOfTheCapacity) {
  cTempDir temp;
  const std::u16string path = temp.Write("f.txt", B("ab\r\ncd\r\nef"));
  lm::cTextReader reader = lm::OpenForReading(path);
  std::u16string buffer = u"old";
  // Capacity counts a terminator: 0 reads nothing, and 5 stores 4 characters (a, b, LF and c),
  // since CR LF already became one.
  EXPECT_EQ(lm::ReadText(buffer, 0, reader), 0u);
  EXPECT_EQ(lm::ReadText(buffer, 5, reader), 4u);
  EXPECT_EQ(buffer, u"ab\nc");
  EXPECT_EQ(lm::ReadText(buffer, 100, reader), 4u);  // goes on where it stopped
  EXPECT_EQ(buffer, u"d\nef");
  EXPECT_EQ(lm::ReadText(buffer, 100, reader), 0u);

  lm::cTextReader line = lm::OpenForReading(path);
  std::u16string text;
  // The same limit holds for a line: capacity 2 gives one character, and the next ReadLine goes on
  // with the rest of that line.
  EXPECT_TRUE(line.ReadLine(text, 2));
  EXPECT_EQ(text, u"a");
  EXPECT_TRUE(line.ReadLine(text));
  EXPECT_EQ(text, u"b\n");
}

TEST(TextFileRead, MissingFileGivesAClosedReader) {
  cTempDir temp;
  lm::cTextReader reader = lm::OpenForReading(U16(temp.File("missing.txt")));
  EXPECT_FALSE(reader.IsOpen());
  // A closed reader acts as an empty text: GetChar gives -1 and ReadText clears what the buffer
  // held.
  EXPECT_EQ(reader.GetChar(), -1);
  std::u16string buffer = u"old";
  EXPECT_EQ(lm::ReadText(buffer, 10, reader), 0u);
  EXPECT_EQ(buffer, u"");
  lm::cTextReader moved = lm::OpenForReading(temp.Write("x.txt", B("x")));
  reader = std::move(moved);
  EXPECT_TRUE(reader.IsOpen());
  EXPECT_FALSE(moved.IsOpen());
  EXPECT_EQ(reader.GetChar(), 'x');
}

}  // namespace
