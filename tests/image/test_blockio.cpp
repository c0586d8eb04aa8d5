/*
 * Checks the buffered byte reader over a C stream, the writer that cuts a byte stream into
 * fixed-length lines for a picture sink, and the block writer's reaction to a short drain. Streams
 * are made from bytes held in memory through fmemopen. Each line writer lives in its own inner
 * scope, and the sink is checked after that scope ends, because the destructor can still deliver a
 * pending partial line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "helpers/capturewriter.h"
#include "image/framework/blockio.h"
#include "image/sinks/picbufferwriter.h"

namespace {

// A stream over bytes held in memory.
struct cMemoryStream {
  // The bytes are moved into the member first, so the stream reads the member's own storage, which
  // must stay in place while the stream is open.
  explicit cMemoryStream(std::vector<uint8_t> bytes) : data(std::move(bytes)) {
    stream = fmemopen(data.data(), data.size(), "rb");
  }
  // The destructor body runs before the members are destroyed, so the stream is closed while its
  // buffer still exists; a null stream from a failed fmemopen is skipped.
  ~cMemoryStream() {
    if (stream) std::fclose(stream);
  }
  std::vector<uint8_t> data;
  FILE* stream;
};

std::vector<uint8_t> Counting(size_t n) {
  std::vector<uint8_t> bytes(n);
  // Adding i / 256 shifts the pattern after every 256 bytes, so a byte taken from 256 places off
  // differs: byte 1 is 7, byte 257 is 1800 mod 256 = 8.
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return bytes;
}

TEST(BlockReader, ReadsEveryByteAcrossBufferRefillsThenEndsForGood) {
  // The lengths are empty, a single byte, the lengths next to 512 and one longer stream, so the
  // end of the data falls at different points of the reader's refills.
  for (size_t size : {size_t{0}, size_t{1}, size_t{511}, size_t{512}, size_t{513}, size_t{1500}}) {
    SCOPED_TRACE(size);
    cMemoryStream memory(Counting(size));
    lm::cFileBufferReader reader(memory.stream);
    for (size_t i = 0; i < size; ++i) ASSERT_EQ(reader.NextByte(), memory.data[i]) << i;
    // Once the stream is used up, every further call keeps returning -1, and reaching the end is
    // not an I/O error.
    for (int again = 0; again < 3; ++again) EXPECT_EQ(reader.NextByte(), -1);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.IoError());
  }
}

TEST(BlockReader, StartsAtTheStreamPosition) {
  cMemoryStream memory(Counting(100));
  ASSERT_EQ(std::fseek(memory.stream, 40, SEEK_SET), 0);
  lm::cFileBufferReader reader(memory.stream);
  // The reader begins where the stream already stands, not at offset 0.
  EXPECT_EQ(reader.GetByte(), memory.data[40]);
}

TEST(BlockReader, WithoutStreamOrBufferThereIsNoData) {
  lm::cFileBufferReader detached(nullptr);
  EXPECT_EQ(detached.GetByte(), -1);
  EXPECT_TRUE(detached.IoError());

  // A reader whose FillBuffer supplies nothing also yields -1.
  struct cNoBuffer : lm::cBlockReader {
    size_t FillBuffer(size_t) override { return 0; }
  } none;
  EXPECT_EQ(none.GetByte(), -1);
}

TEST(PicBufferWriter, DeliversAtMostTheLineCount) {
  lmtest::cCaptureWriter sink(size_t{3});
  {
    // With a line length of 3 and 2 lines, the 9 bytes would make three lines; only the first two
    // reach the sink, and the extra bytes set the error.
    lcPicBufferWriter writer(3, 2, &sink, nullptr);
    for (int i = 0; i < 9; ++i) writer.PutByte(static_cast<uint8_t>(i + 1));
    EXPECT_EQ(writer.LinesDelivered(), 2);
    EXPECT_TRUE(writer.HasError());
  }
  EXPECT_EQ(sink.Order(), (std::vector<int>{0, 1}));
  EXPECT_EQ(sink.received[1].bytes, (std::vector<uint8_t>{4, 5, 6}));
}

TEST(PicBufferWriter, FlushEndsALineEarlyWithZeros) {
  lmtest::cCaptureWriter sink(size_t{4});
  {
    lcPicBufferWriter writer(4, 5, &sink, nullptr);
    // A Flush after a single byte pads that line to its full length with zeros.
    writer.PutByte(9);
    writer.Flush();
    writer.Flush();                                    // nothing pending: no empty line
    for (uint8_t b : {1, 2, 3, 4}) writer.PutByte(b);  // exactly full: delivered at once
    EXPECT_EQ(writer.LinesDelivered(), 2);
    writer.Flush();
    writer.PutByte(7);  // the destructor delivers this partial line
  }
  ASSERT_EQ(sink.received.size(), 3u);
  EXPECT_EQ(sink.received[0].bytes, (std::vector<uint8_t>{9, 0, 0, 0}));
  EXPECT_EQ(sink.received[1].bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(sink.received[2].bytes, (std::vector<uint8_t>{7, 0, 0, 0}));
}

TEST(PicBufferWriter, AbortStopsAllFurtherOutput) {
  lmtest::cCaptureWriter sink(size_t{2});
  // The callback is constructed with 1; the writer passes on only one of the five complete lines
  // its ten bytes make, and then reports an error.
  lmtest::cRecordingCallback abort(1);
  {
    lcPicBufferWriter writer(2, 10, &sink, &abort);
    for (int i = 0; i < 10; ++i) writer.PutByte(1);
    EXPECT_TRUE(writer.HasError());
  }
  EXPECT_EQ(sink.received.size(), 1u);
}

TEST(PicBufferWriter, NegativeLengthGivesNoBufferAndNoLines) {
  lmtest::cCaptureWriter sink(size_t{0});
  // A negative length gives no line buffer, so the bytes and the Flush are dropped and only the
  // error is set.
  lcPicBufferWriter writer(-5, 3, &sink, nullptr);
  writer.PutByte(1);
  writer.Flush();
  EXPECT_TRUE(writer.HasError());
  EXPECT_TRUE(sink.received.empty());
}

TEST(BlockWriter, ShortDrainSetsTheErrorAndStopsWriting) {
  struct cHalfDrain : lm::cBlockWriter {
    size_t Drain(size_t count) override {
      drained += count;
      // Hands back half of the count it is asked to drain, so the first full buffer of four bytes
      // reports 2 written.
      return count / 2;
    }
    size_t drained = 0;
  } writer;
  ASSERT_TRUE(writer.Allocate(4));
  for (int i = 0; i < 4; ++i) writer.PutByte(1);
  EXPECT_TRUE(writer.HasError());
  for (int i = 0; i < 8; ++i) writer.PutByte(1);
  writer.Flush();
  // Only the first drain of four bytes took place: after the error, neither further bytes nor
  // Flush reach Drain.
  EXPECT_EQ(writer.drained, 4u);
}

}  // namespace
