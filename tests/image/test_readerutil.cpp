/*
 * Tests the byte-order readers, exact reads, size limits, status texts and the bounded description
 * text. It also tests the reader base class. ReadPicture decodes only once per successful
 * ReadHeader, passes DecodePicture the sink (or the shared null writer when the sink is null) and
 * the budget, and turns the returned code into the status, with the text looked up in the table
 * the reader was built with.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "image/framework/picreader.h"
#include "image/framework/readerutil.h"

namespace {

TEST(ReaderUtil, LittleEndianNumbersTakeTheLowByteFirst) {
  // The first pair 34 12 reads as 0x1234, and FE FF as 0xFFFE, which is -2 when signed.
  const uint8_t bytes[] = {0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x92};
  EXPECT_EQ(lm::ReadLe16(bytes), 0x1234);
  EXPECT_EQ(lm::ReadLe16(bytes + 2), 0xFFFE);
  EXPECT_EQ(lm::ReadLeI16(bytes + 2), -2);
  EXPECT_EQ(lm::ReadLe32(bytes + 4), 0x92345678u);
  EXPECT_EQ(lm::ReadLeI32(bytes + 4), static_cast<int32_t>(0x92345678u));
  // 34 12 FE FF reads as 0xFFFE1234; the top bit is set, so the signed value is negative.
  EXPECT_EQ(lm::ReadLeI32(bytes), static_cast<int32_t>(0xFFFE1234u));
}

TEST(ReaderUtil, ReadExactlyFailsOnAShortStream) {
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  const char text[] = "abcde";
  std::fwrite(text, 1, 5, stream);
  std::rewind(stream);
  char buffer[8] = {};
  EXPECT_TRUE(lm::ReadExactly(stream, buffer, 3));
  EXPECT_EQ(std::string(buffer, 3), "abc");
  // Only two of the three bytes remain, so the read fails, but the two bytes it did get are left
  // in the buffer.
  EXPECT_FALSE(lm::ReadExactly(stream, buffer, 3));
  EXPECT_EQ(std::string(buffer, 2), "de");
  std::fclose(stream);
}

TEST(ReaderUtil, SizeLimitsKeepEachSideLimitAndThePixelCount) {
  // The default side limit is 0x20000 and applies to width and height alike.
  EXPECT_FALSE(lm::ExceedsMaximumSize(0x20000, 1));
  EXPECT_TRUE(lm::ExceedsMaximumSize(0x20001, 1));
  EXPECT_TRUE(lm::ExceedsMaximumSize(1, 0x20001));
  // 0x20000 x 0x2100 is exactly the largest pixel count.
  EXPECT_FALSE(lm::ExceedsMaximumSize(0x20000, 0x2100));
  EXPECT_TRUE(lm::ExceedsMaximumSize(0x20000, 0x2101));
  // A format with a smaller side limit passes its own.
  EXPECT_FALSE(lm::ExceedsMaximumSize(65536, 65536 / 8, 65536));
  EXPECT_TRUE(lm::ExceedsMaximumSize(65537, 1, 65536));
  // The format limit applies to the height as well: 0x4001 is one over 0x4000.
  EXPECT_TRUE(lm::ExceedsMaximumSize(1, 0x4001, 0x4000));
  EXPECT_FALSE(lm::ExceedsMaximumSize(0x4000, 0x4000, 0x4000));
}

// Codes 2 and 3 share a text. cCountingReader below is built with this table.
constexpr lm::cStatusText kTexts[] = {
    {0, u"Ok"},
    {1, u"Kein gültiges Format"},
    {2, u"Datei defekt"},
    {3, u"Datei defekt"},
};

TEST(ReaderUtil, StatusTextFindsTheCodeAndIsEmptyForOthers) {
  EXPECT_EQ(lm::StatusText(kTexts, 0), u"Ok");
  EXPECT_EQ(lm::StatusText(kTexts, 1), u"Kein gültiges Format");
  EXPECT_EQ(lm::StatusText(kTexts, 3), u"Datei defekt");
  // A code missing from the table, including a negative one, gives an empty text.
  EXPECT_EQ(lm::StatusText(kTexts, 4), u"");
  EXPECT_EQ(lm::StatusText(kTexts, -1), u"");
}

TEST(ReaderUtil, AsciiWidensEachByte) {
  EXPECT_EQ(lm::Ascii("8 Bit Farben"), u"8 Bit Farben");
  EXPECT_EQ(lm::Ascii(""), u"");
}

TEST(ReaderUtil, DescriptionTextsAreCutAtTheLimit) {
  lm::cDescriptionText description;
  description.AppendText(u"BMP ");
  description.Append("%d Bit", 24);
  description.AppendText(u", Bitfeld (nicht unterstützt)");
  EXPECT_EQ(description.Text(), u"BMP 24 Bit, Bitfeld (nicht unterstützt)");
  // Appending past kMaxLength keeps the text at exactly that length, cut inside the appended part.
  description.AppendText(std::u16string(100, u'ä'));
  EXPECT_EQ(description.Text().size(), lm::cDescriptionText::kMaxLength);
  EXPECT_EQ(description.Text().back(), u'ä');
  // Once the text is full, a further append adds nothing.
  description.AppendText(u"x");
  EXPECT_EQ(description.Text().size(), lm::cDescriptionText::kMaxLength);
  EXPECT_EQ(description.Text().back(), u'ä');
  description.Clear();
  EXPECT_EQ(description.Text(), u"");
}

// A reader whose header succeeds or fails as told and whose decoding step delivers two lines.
class cCountingReader : public pic_cPicFileReader {
 public:
  // The base class looks up the texts for header and decoding codes in kTexts.
  cCountingReader() : pic_cPicFileReader(kTexts) {}
  // EndHeader records headerCode as the status and returns false for a nonzero code, as the
  // failed-header test shows.
  bool ReadHeader() override { return EndHeader(headerCode); }
  bool IsReadable() override { return status_.code == 0; }

  int headerCode = 0;
  int decodeCode = 0;
  int decodings = 0;
  int64_t budgetSeen = 0;
  pic_cPicWriter* sinkSeen = nullptr;

 protected:
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override {
    ++decodings;
    budgetSeen = budget;
    sinkSeen = &sink;
    const uint8_t line[1] = {7};
    sink.WriteLine(0, line);
    sink.WriteLine(1, line);
    return decodeCode;
  }
};

class cLineCounter : public pic_cPicWriter {
 public:
  void WriteLine(int, const uint8_t*) override { ++lines; }
  int lines = 0;
};

TEST(ReaderBase, DecodesOnceAfterASuccessfulHeader) {
  cCountingReader reader;
  cLineCounter sink;
  // Without a header there is nothing to decode.
  EXPECT_EQ(reader.ReadPicture(&sink, 100), 0);
  EXPECT_EQ(reader.decodings, 0);
  ASSERT_TRUE(reader.ReadHeader());
  EXPECT_EQ(reader.ReadPicture(&sink, 1234), 0);
  EXPECT_EQ(reader.decodings, 1);
  EXPECT_EQ(reader.budgetSeen, 1234);
  EXPECT_EQ(reader.sinkSeen, &sink);
  EXPECT_EQ(sink.lines, 2);
  // A second ReadPicture without a new header neither decodes nor writes.
  EXPECT_EQ(reader.ReadPicture(&sink, 1234), 0);
  EXPECT_EQ(reader.decodings, 1);
  EXPECT_EQ(sink.lines, 2);
  // A new header lets the picture be read again.
  ASSERT_TRUE(reader.ReadHeader());
  reader.ReadPicture(&sink, 0);
  EXPECT_EQ(reader.decodings, 2);
}

TEST(ReaderBase, AFailedHeaderSetsItsTextAndDecodesNothing) {
  cCountingReader reader;
  reader.headerCode = 1;
  EXPECT_FALSE(reader.ReadHeader());
  EXPECT_EQ(reader.Status().code, 1);
  EXPECT_EQ(reader.Status().message, u"Kein gültiges Format");
  cLineCounter sink;
  // After a failed header, ReadPicture never reaches DecodePicture.
  reader.ReadPicture(&sink, 0);
  EXPECT_EQ(reader.decodings, 0);
  EXPECT_EQ(sink.lines, 0);
}

TEST(ReaderBase, AReadingWithoutSinkDropsTheLines) {
  cCountingReader reader;
  ASSERT_TRUE(reader.ReadHeader());
  reader.ReadPicture(nullptr, 0);
  EXPECT_EQ(reader.decodings, 1);
  // A null sink is replaced by the shared null writer, so DecodePicture always has a sink to write
  // to.
  EXPECT_EQ(reader.sinkSeen, &lm::NullWriter());
  EXPECT_EQ(reader.Status().code, 0);
}

TEST(ReaderBase, TheDecodingOutcomeBecomesTheStatus) {
  cCountingReader reader;
  ASSERT_TRUE(reader.ReadHeader());
  reader.decodeCode = 3;
  cLineCounter sink;
  reader.ReadPicture(&sink, 0);
  // The decoding's return value becomes the status code, with its text from kTexts.
  EXPECT_EQ(reader.Status().code, 3);
  EXPECT_EQ(reader.Status().message, u"Datei defekt");
  EXPECT_EQ(sink.lines, 2);
}

TEST(ReaderBase, OpenFailsWithItsOwnStatusAndTheStreamIsOwned) {
  cCountingReader reader;
  // A failed Open leaves no stream and sets the open-failure code.
  EXPECT_FALSE(reader.Open(u"/nonexistent/lumora-readerutil/none.bin"));
  EXPECT_EQ(reader.Status().code, cPicStatus::kOpenFailed);
  EXPECT_EQ(reader.Stream(), nullptr);
  // /proc/self/exe is the running test binary, so a readable file is always there on Linux. Close
  // releases the stream again.
  EXPECT_TRUE(reader.Open(u"/proc/self/exe"));
  EXPECT_NE(reader.Stream(), nullptr);
  reader.Close();
  EXPECT_EQ(reader.Stream(), nullptr);
}

}  // namespace
