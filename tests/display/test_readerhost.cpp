// The reader host: its worker reads a picture while the test's thread, as the window thread,
// waits for the header, watches the lines arrive and stops the reading.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "display/readerhost.h"
#include "image/framework/picwriter.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<uint8_t> Pattern(const std::string& lines) {
  const std::string text = "lumora_test\n" + lines;
  return std::vector<uint8_t>(text.begin(), text.end());
}

cReadJobSettings Settings() {
  cReadJobSettings settings;
  settings.maxPixels = 0xA000000;
  return settings;
}

TEST(ReaderHost, ReadsThePictureAndHandsItOver) {
  lmtest::cTempDir dir;
  const std::u16string path =
      dir.Write("p.lumora_test", Pattern("size 30 20\nbkcolor 200 10 0\n"));
  cFileReaderHostAsync host(nullptr, path, Settings());
  ASSERT_TRUE(host.WaitForHeader());
  EXPECT_TRUE(host.Painter());
  host.WaitForData();
  EXPECT_TRUE(host.DataDone());
  EXPECT_EQ(host.LastLine(), 19);
  while (!host.IsFinished()) std::this_thread::yield();
  EXPECT_TRUE(host.IsJoined());
  const cReadJobData& job = host.Job();
  EXPECT_EQ(job.targetFormat.width, 30);
  EXPECT_EQ(job.finalStatus.code, 0);
  ASSERT_TRUE(job.dib);
  EXPECT_EQ(host.MemoryUsed(), job.dib->TotalSize());
  EXPECT_EQ(lmtest::RgbOfDib(*job.dib).At(15, 10), (lmtest::cRgb{200, 10, 0}));
  EXPECT_EQ(host.EstimateRemainingMs(), 0u);
}

TEST(ReaderHost, HeaderThatFailsEndsTheThread) {
  lmtest::cTempDir dir;
  struct cCase {
    std::u16string path;
    const char16_t* message;
  };
  const cCase cases[] = {
      {dir.Write("a.xyz", {'x'}), u"Bildanzeige nicht möglich\r\nDateityp nicht unterstützt"},
      {dir.Write("b.lumora_test", {'n', 'o', '\n'}), u"Kein LUMORA_TEST-Format oder Datei defekt"},
  };
  for (const cCase& c : cases) {
    cFileReaderHostAsync host(nullptr, c.path, Settings());
    EXPECT_FALSE(host.WaitForHeader());
    EXPECT_TRUE(host.IsJoined());
    EXPECT_FALSE(host.Painter());
    EXPECT_EQ(host.Job().status.message, c.message);
    EXPECT_FALSE(host.Job().dib);
  }
}

TEST(ReaderHost, LinesCanBeWatchedWhileTheyArrive) {
  lmtest::cTempDir dir;
  // 40 lines, 5 ms apart: the window sees some lines complete before all are.
  const std::u16string path =
      dir.Write("slow.lumora_test", Pattern("size 8 40\nbkcolor 0 150 30\ndelay 5 0 0\n"));
  cFileReaderHostAsync host(nullptr, path, Settings());
  ASSERT_TRUE(host.Start());
  ASSERT_TRUE(host.WaitForHeader());
  EXPECT_FALSE(host.DataDone());
  int32_t seen = -1;
  bool sawPartial = false;
  while (!host.DataDone()) {
    const int32_t last = host.LastLine();
    ASSERT_GE(last, seen);
    if (last >= 0 && last < 39) {
      sawPartial = true;
      // Every row up to the last line is complete.
      EXPECT_EQ(host.Job().dib->DisplayRow(last)[1], 150);
      // Lines 5 ms apart: while a good part remains, so does the estimate.
      if (last < 30) {
        EXPECT_GT(host.EstimateRemainingMs(), 0u);
      }
    }
    seen = last;
  }
  EXPECT_TRUE(sawPartial);
  EXPECT_EQ(host.LastLine(), 39);
}

TEST(ReaderHost, CancelStopsALongReadingAtTheNextLine) {
  lmtest::cTempDir dir;
  // 2000 lines, 20 ms apart: 40 seconds unless the reader sees the abort flag.
  const std::u16string path =
      dir.Write("long.lumora_test", Pattern("size 10 2000\ndelay 20 0 0\n"));
  cFileReaderHostAsync host(nullptr, path, Settings());
  ASSERT_TRUE(host.WaitForHeader());
  while (host.LastLine() < 2) std::this_thread::yield();
  const Clock::time_point before = Clock::now();
  host.Cancel();
  EXPECT_TRUE(host.IsJoined());
  EXPECT_TRUE(host.AbortRequested());
  EXPECT_FALSE(host.Painter());
  // The rows the reader did not deliver are filled in blank; the first ones are white.
  ASSERT_TRUE(host.Job().dib);
  EXPECT_EQ(host.Job().dib->DisplayRow(0)[0], 255);
  EXPECT_EQ(host.Job().dib->DisplayRow(1999)[0], kBlankGrey);
  // Far below the 40 seconds of the whole reading.
  EXPECT_LT(Clock::now() - before, std::chrono::seconds(10));
}

TEST(ReaderHost, DestroyingARunningHostStopsIt) {
  lmtest::cTempDir dir;
  const std::u16string path =
      dir.Write("long.lumora_test", Pattern("size 10 2000\ndelay 20 0 0\n"));
  const Clock::time_point before = Clock::now();
  {
    cFileReaderHostAsync host(nullptr, path, Settings());
    ASSERT_TRUE(host.Start());
  }
  EXPECT_LT(Clock::now() - before, std::chrono::seconds(10));
}

TEST(ReaderHost, WaitForHeaderWaitsBrieflyForTheLines) {
  lmtest::cTempDir dir;
  // A small picture is complete when the header wait returns.
  const std::u16string quick = dir.Write("q.lumora_test", Pattern("size 64 64\n"));
  cFileReaderHostAsync host(nullptr, quick, Settings());
  ASSERT_TRUE(host.WaitForHeader());
  EXPECT_TRUE(host.DataDone());
  // A slow one is not: the wait ends after the header and at most 100 ms more.
  const std::u16string slow =
      dir.Write("s.lumora_test", Pattern("size 8 100\ndelay 50 0 0\n"));
  cFileReaderHostAsync slowHost(nullptr, slow, Settings());
  ASSERT_TRUE(slowHost.WaitForHeader());
  EXPECT_FALSE(slowHost.DataDone());
}

}  // namespace
