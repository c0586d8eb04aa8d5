// The hexadecimal view: dump lines of every fill, reading the head of a file with the size the
// directory reports, and the label and text the view shows.
#include "fileops/hexview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "helpers/tempdir.h"

namespace {

using lmtest::U16;

std::u16string Blanks(size_t n) {
  return std::u16string(n, u' ');
}

// Byte i is 'a' + i % 26, so values are predictable at any offset: byte 64 is 'm', which is 0x6D.
std::vector<uint8_t> Letters(size_t count) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>('a' + i % 26));
  return bytes;
}

// The lines of a text with "\r\n" line ends; the last line must end too.
std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  // Each match moves start past the two-character line end. Anything after the last line end is
  // left for the check below.
  for (size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  // This check fails for a dump whose last line lacks its line end, which the loop would otherwise
  // drop without notice.
  EXPECT_EQ(start, text.size()) << "the text does not end with a line end";
  return lines;
}

std::u16string Dump(const std::vector<uint8_t>& bytes, int bytesPerLine = 16) {
  // The non-empty start text shows that FormatHexDump replaces the string rather than appending to
  // it: an empty input must give an empty string.
  std::u16string text = u"alter Inhalt";
  FormatHexDump(text, bytes.data(), bytes.size(), bytesPerLine);
  return text;
}

struct cDumpCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::u16string expected;
};

// At 16 bytes every line is 78 characters: 11 for the eight-digit offset, colon and two blanks; 23
// per half of hex bytes; 3 for the separator; 2 blanks; and 16 for the character column. Short
// lines are padded with blanks in both columns so the length holds.
TEST(HexDump, LinesOfEveryFill) {
  const std::vector<cDumpCase> cases = {
      {"leer", {}, u""},
      {"ein Byte", {0x41}, u"00000000:  41" + Blanks(49) + u"A" + Blanks(15) + u"\r\n"},
      // Eight bytes fill only the first half: two blanks, not "- ", between the halves.
      {"acht Bytes", Letters(8),
       u"00000000:  61 62 63 64 65 66 67 68" + Blanks(28) + u"abcdefgh" + Blanks(8) + u"\r\n"},
      {"neun Bytes", Letters(9),
       u"00000000:  61 62 63 64 65 66 67 68 - 69" + Blanks(23) + u"abcdefghi" + Blanks(7) +
           u"\r\n"},
      {"15 Bytes", Letters(15),
       u"00000000:  61 62 63 64 65 66 67 68 - 69 6A 6B 6C 6D 6E 6F" + Blanks(5) +
           u"abcdefghijklmno \r\n"},
      {"16 Bytes", Letters(16),
       u"00000000:  61 62 63 64 65 66 67 68 - 69 6A 6B 6C 6D 6E 6F 70  abcdefghijklmnop\r\n"},
      {"17 Bytes", Letters(17),
       u"00000000:  61 62 63 64 65 66 67 68 - 69 6A 6B 6C 6D 6E 6F 70  abcdefghijklmnop\r\n"
       u"00000010:  71" +
           Blanks(49) + u"q" + Blanks(15) + u"\r\n"},
      // Only 32 to 126 stand for themselves.
      {"Grenzen der Zeichenspalte",
       {0x00, 0x1F, 0x20, 0x21, 0x7E, 0x7F, 0x80, 0xFF},
       u"00000000:  00 1F 20 21 7E 7F 80 FF" + Blanks(28) + u".. !~..." + Blanks(8) + u"\r\n"},
      {"GIF-Kopf",
       {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x20, 0x03, 0x58, 0x02,
        0xF7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01},
       u"00000000:  47 49 46 38 39 61 20 03 - 58 02 F7 00 00 00 00 00  GIF89a .X.......\r\n"
       u"00000010:  21 F9 04 01" +
           Blanks(40) + u"!..." + Blanks(12) + u"\r\n"},
  };
  for (const cDumpCase& c : cases) {
    const std::u16string text = Dump(c.bytes);
    EXPECT_EQ(text, c.expected) << c.name;
    for (const std::u16string& line : Lines(text)) EXPECT_EQ(line.size(), 78u) << c.name;
  }
}

TEST(HexDump, LongDumpCountsItsOffsetsInHex) {
  std::vector<uint8_t> bytes(4096);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  const std::vector<std::u16string> lines = Lines(Dump(bytes));
  // 4096 bytes at 16 per line give 256 lines, the last starting at offset 0xFF0, which is 4080.
  ASSERT_EQ(lines.size(), 256u);
  EXPECT_EQ(lines[1].substr(0, 14), u"00000010:  70 ");
  EXPECT_EQ(lines[255].substr(0, 11), u"00000FF0:  ");
  EXPECT_EQ(lines[255].substr(11, 3), u"90 ");  // 4080 * 7 mod 256
}

TEST(HexDump, LineWidthsOtherThanSixteen) {
  // Four bytes per line: halves of two; wider lines than 64 bytes are cut to 64, and no byte is
  // lost between the lines.
  EXPECT_EQ(Dump(Letters(5), 4),
            u"00000000:  61 62 - 63 64  abcd\r\n00000004:  65" + Blanks(13) + u"e   \r\n");
  const std::vector<std::u16string> wide = Lines(Dump(Letters(100), 100));
  ASSERT_EQ(wide.size(), 2u);
  // Width 100 is cut to 64, so 100 bytes give a full line of 64 and a second line of 36 starting
  // at 0x40. The full line is 270 characters.
  EXPECT_EQ(wide[0].size(), 11u + 64 * 3 + 2 + 1 + 64);
  EXPECT_EQ(wide[1].substr(0, 14), u"00000040:  6D ");  // byte 64 is 'a' + 64 % 26
  // A line of no bytes takes none: the dump is empty instead of endless.
  EXPECT_EQ(Dump(Letters(3), 0), u"");
}

TEST(HexDump, LineIsBoundedByItsBuffer) {
  const std::vector<uint8_t> bytes = Letters(16);
  std::u16string line = u"alt";
  // A buffer of 20 keeps 19 characters of text, yet the return value still counts all 16 bytes of
  // the line.
  EXPECT_EQ(FormatHexDumpLine(line, 20, bytes.data(), bytes.size(), 0x1234ABCD, 16), 16u);
  EXPECT_EQ(line, u"1234ABCD:  61 62 63");
  // No bytes give an empty line and a count of 0, which also clears the old text.
  EXPECT_EQ(FormatHexDumpLine(line, kHexDumpLineSize, bytes.data(), 0, 0, 16), 0u);
  EXPECT_EQ(line, u"");
}

TEST(HexView, ResultTexts) {
  EXPECT_EQ(ReadResultText(HEAD_READ_OK), u"Die Datei wurde erfolgreich gelesen!");
  EXPECT_EQ(ReadResultText(HEAD_OPEN_FAILED), u"Die Datei konnte nicht geöffnet werden!");
  EXPECT_EQ(ReadResultText(HEAD_READ_ERROR), u"Fehler beim Lesen der Datei!");
  EXPECT_EQ(ReadResultText(HEAD_NO_MEMORY), u"Nicht genügend Speicher zum Lesen der Datei!");
  // Any code outside the four known results falls back to the generic text.
  EXPECT_EQ(ReadResultText(7), u"Unbekannter Fehler beim Lesen der Datei!");
}

struct cSizeCase {
  size_t fileSize;
  uint32_t shown;
  std::u16string labelEnd;  // after the file name
  size_t lines;
  std::u16string lastOffset;
};

TEST(HexView, ShowsAtMostTheFirst4096BytesAndSaysSo) {
  // Each row gives the file size, the bytes shown, the label end, the number of dump lines and the
  // last line's offset. For example, 20 bytes fill one line of 16 and one of 4, the second
  // starting at 0x10.
  const std::vector<cSizeCase> cases = {
      {0, 0, u"\"\n", 0, u""},
      {20, 20, u"\"\n", 2, u"00000010:"},
      {4095, 4095, u"\"\n", 256, u"00000FF0:"},
      // The extra byte looked for finds the end: no "(die ersten ...)".
      {4096, 4096, u"\"\n", 256, u"00000FF0:"},
      {4097, 4096, u"\"\n(die ersten 4096 Bytes)", 256, u"00000FF0:"},
      {5000, 4096, u"\"\n(die ersten 4096 Bytes)", 256, u"00000FF0:"},
  };
  lmtest::cTempDir dir;
  for (const cSizeCase& c : cases) {
    std::vector<uint8_t> bytes(c.fileSize);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251);
    const std::u16string path = dir.Write("kopf.bin", bytes);
    cHexViewTexts view;
    ASSERT_TRUE(BuildHexView(path, view));
    EXPECT_EQ(view.label, u"Anzeige Datei \"kopf.bin" + c.labelEnd) << c.fileSize;
    const std::u16string footer = u"\r\nAngezeigt : " + U16(std::to_string(c.shown)) +
                                  u" Bytes\r\nDateigröße: " + U16(std::to_string(c.fileSize)) +
                                  u" Bytes\r\n";
    // This guards the substr below, which would throw if the text were shorter than the footer.
    ASSERT_GE(view.text.size(), footer.size());
    EXPECT_EQ(view.text.substr(view.text.size() - footer.size()), footer) << c.fileSize;
    const std::vector<std::u16string> lines = Lines(view.text);
    ASSERT_EQ(lines.size(), c.lines + 3) << c.fileSize;  // dump, empty line, two sizes
    // A zero-byte file has no dump line to check, so lines[c.lines - 1] would be out of range.
    if (c.lines > 0) {
      EXPECT_EQ(lines[c.lines - 1].substr(0, 9), c.lastOffset);
    }
  }
}

TEST(HexView, WholeTextOfASmallFile) {
  lmtest::cTempDir dir;
  // The angle brackets appear unchanged in the label, and the byte 0x0A shows as a dot in the
  // character column.
  const std::u16string path = dir.Write("a<b>.gif", {0x47, 0x49, 0x46, 0x0A});
  cHexViewTexts view;
  ASSERT_TRUE(BuildHexView(path, view));
  EXPECT_EQ(view.label, u"Anzeige Datei \"a<b>.gif\"\n");
  EXPECT_EQ(view.text, u"00000000:  47 49 46 0A" + Blanks(40) + u"GIF." + Blanks(12) +
                           u"\r\n\r\nAngezeigt : 4 Bytes\r\nDateigröße: 4 Bytes\r\n");
}

TEST(HexView, LongFileNameIsCutInTheLabel) {
  lmtest::cTempDir dir;
  const std::string name = std::string(230, 'n') + ".bin";
  const std::u16string path = dir.Write(name, {1});
  cHexViewTexts view;
  ASSERT_TRUE(BuildHexView(path, view));
  // The 230 characters plus .bin are cut to the first 200 characters, which drops the extension.
  EXPECT_EQ(view.label, u"Anzeige Datei \"" + std::u16string(200, u'n') + u"\"\n");
}

TEST(HexView, FileThatCannotBeOpenedShowsTheFailureAndTheDirectorySize) {
  lmtest::cTempDir dir;
  const std::u16string path = dir.Write("gesperrt.bin", std::vector<uint8_t>(300, 0x5A));
  ASSERT_EQ(::chmod(dir.File("gesperrt.bin").c_str(), 0), 0);
  // chmod 0 does not stop every user from reading, so the test is skipped where access still
  // succeeds.
  if (::access(dir.File("gesperrt.bin").c_str(), R_OK) == 0)
    GTEST_SKIP() << "the file stays readable for this user";
  cHexViewTexts view;
  ASSERT_TRUE(BuildHexView(path, view));
  // The size comes from the directory even though the open failed, so 300 bytes against 0 shown
  // brings the "die ersten 0 Bytes" remark. The missing file below reports size 0 and gets no
  // remark.
  EXPECT_EQ(view.label, u"Anzeige Datei \"gesperrt.bin\"\n(die ersten 0 Bytes)");
  EXPECT_EQ(view.text,
            u"\r\nFehler!!!\r\nDie Datei konnte nicht geöffnet werden!\r\n"
            u"\r\nAngezeigt : 0 Bytes\r\nDateigröße: 300 Bytes\r\n");
}

TEST(HexView, MissingFilesFoldersAndFifosAreNotRead) {
  lmtest::cTempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("rohr").c_str(), 0600), 0);
  // The empty name stands for the folder itself, so a missing file, a FIFO and a folder are each
  // checked.
  for (const char* name : {"fehlt.bin", "rohr", ""}) {
    cFileHead head;
    // A FIFO would block the open until a writer comes; it is refused instead.
    EXPECT_EQ(ReadFileHead(head, U16(dir.File(name)), nullptr, kHexViewBytes), HEAD_OPEN_FAILED)
        << name;
    // A failed read reports both size and bytesRead as 0.
    EXPECT_EQ(head.size, 0u);
    EXPECT_EQ(head.bytesRead, 0u);
  }
  cHexViewTexts view;
  ASSERT_TRUE(BuildHexView(U16(dir.File("fehlt.bin")), view));
  EXPECT_EQ(view.label, u"Anzeige Datei \"fehlt.bin\"\n");
  EXPECT_EQ(view.text,
            u"\r\nFehler!!!\r\nDie Datei konnte nicht geöffnet werden!\r\n"
            u"\r\nAngezeigt : 0 Bytes\r\nDateigröße: 0 Bytes\r\n");
}

TEST(HexView, ReadsIntoTheCallersBufferAndLoadsAnew) {
  lmtest::cTempDir dir;
  const std::u16string big = dir.Write("gross.bin", Letters(100));
  const std::u16string small = dir.Write("klein.bin", {0x10, 0x20});
  uint8_t buffer[10] = {};
  cFileHead head;
  // With a caller buffer of 10 bytes, only 10 of the 100 are read, into that buffer. Size is still
  // the full 100, and no own buffer is made.
  EXPECT_EQ(ReadFileHead(head, big, buffer, sizeof buffer), HEAD_READ_OK);
  EXPECT_EQ(head.data, buffer);
  EXPECT_EQ(head.bytesRead, 10u);
  EXPECT_EQ(head.size, 100u);
  EXPECT_EQ(buffer[9], 'j');
  EXPECT_EQ(head.ownBuffer, nullptr);

  // Loading again starts from nothing: the record's own buffer now.
  EXPECT_EQ(ReadFileHead(head, small, nullptr, kHexViewBytes), HEAD_READ_OK);
  EXPECT_NE(head.data, buffer);
  ASSERT_EQ(head.bytesRead, 2u);
  EXPECT_EQ(head.data[1], 0x20);
  EXPECT_EQ(head.size, 2u);

  // No bytes asked for: only the size, as the directory reports it.
  EXPECT_EQ(ReadFileHead(head, big, nullptr, 0), HEAD_READ_OK);
  EXPECT_EQ(head.bytesRead, 0u);
  EXPECT_EQ(head.size, 100u);
  // A folder path still succeeds when no bytes are asked for, and its size is 0.
  EXPECT_EQ(ReadFileHead(head, U16(dir.Path()), nullptr, 0), HEAD_READ_OK);
  EXPECT_EQ(head.size, 0u);  // a folder
}

}  // namespace
