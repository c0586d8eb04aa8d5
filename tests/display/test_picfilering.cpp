// The ring of the previous, current and next picture, walked over a list of test-pattern files
// by a name server and shown by a client that loads the current slot as the controller does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "browse/filenameserver.h"
#include "display/memorybudget.h"
#include "display/picfilering.h"
#include "fileops/fileaction.h"
#include "helpers/tempdir.h"
#include "listserver.h"
#include "shell/options.h"

namespace {

using Clock = std::chrono::steady_clock;

using displaytest::cListServer;

// Shows the current slot as the controller does: waits for its header, lets the painting run
// to the end of the reading, collects the results and starts the read-ahead.
class cShowingClient : public cPicFileRingClient {
 public:
  // Each override only records the call, or shows the picture, so the tests can see which
  // callbacks the ring made and how often.
  bool IsLoading() const override { return loading; }
  void SaveView() override { ++savedViews; }
  void DisplayCurrent() override {
    ++displays;
    Show();
  }
  bool WindowVariantChanged() const override { return variantChanged; }
  void ReloadAfterSwitch() override { ++switches; }
  void ReloadKeepingView() override {
    ++reloads;
    Show();
  }
  void FileChanged() override { ++fileChanges; }

  // Order matters here. A failed LoadForDisplay leaves shown false and does nothing more.
  // Otherwise the client waits for the reading's data before CollectAfterPaint, then polls until
  // the slot is finished, and only then calls Prefetch. So the read-ahead starts only once the
  // current picture is complete.
  void Show() {
    cPicFileSlot& slot = ring->Current();
    shown = slot.LoadForDisplay();
    if (!shown) return;
    if (slot.host()) slot.host()->WaitForData();
    slot.CollectAfterPaint();
    while (!slot.Poll()) std::this_thread::yield();
    ring->Prefetch();
  }

  cPicFileRing* ring = nullptr;
  bool loading = false;
  bool variantChanged = false;
  bool shown = false;
  int displays = 0, savedViews = 0, switches = 0, reloads = 0, fileChanges = 0;
};

// Every test-pattern file starts with the header line, followed by the caller's directive lines
// such as size or delay.
std::vector<uint8_t> Pattern(const std::string& lines) {
  const std::string text = "lumora_test\n" + lines;
  return std::vector<uint8_t>(text.begin(), text.end());
}

class PicFileRing : public testing::Test {
 protected:
  // global_ and picture_ start equal. Tests that change global_ copy it into picture_ again before
  // opening, so the ring sees the same values in both.
  void SetUp() override {
    global_.prefetchNext = 1;
    global_.keepPrevious = 1;
    picture_ = global_;
    client_.ring = &ring_;
  }
  // n pictures p0 ... of the given size.
  void MakeFiles(int n, const std::string& size = "size 16 12\n") {
    std::vector<std::u16string> paths;
    for (int i = 0; i < n; ++i)
      paths.push_back(dir_.Write("p" + std::to_string(i) + ".lumora_test", Pattern(size)));
    // Replacing the server and attaching it again points the ring at the new list. Every file gets
    // the same content.
    server_ = std::make_unique<cListServer>(paths);
    ring_.Attach(server_.get());
  }
  // Yields until the slot's reading is over; there is no timeout.
  void WaitForPrefetch(cPicFileSlot& slot) {
    while (!slot.Poll()) std::this_thread::yield();
  }

  lmtest::cTempDir dir_;
  cOptions global_;
  cOptions picture_;
  // A limit of 0 makes the budget use the machine's memory, as the memory-budget test shows.
  cMemoryBudget budget_{0};
  cShowingClient client_;
  // ring_ is declared after the four members it is built from, so they are constructed first.
  cPicFileRing ring_{client_, picture_, global_, budget_};
  std::unique_ptr<cListServer> server_;
};

TEST_F(PicFileRing, ForwardAndBackShowsTheKeptPictureWithoutReadingIt) {
  MakeFiles(3);
  ring_.OpenCurrent();
  ASSERT_TRUE(client_.shown);
  const lm::cDib* first = ring_.Current().dib().get();
  ASSERT_TRUE(first);
  ASSERT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  // Stepping forward moves the shown bitmap into the previous slot as the same object. Stepping
  // back returns that object as Loaded with direction -1, without reading it again.
  EXPECT_EQ(ring_.Previous().dib().get(), first);
  ASSERT_EQ(ring_.Navigate(NAVIGATE_BACKWARD), NAVIGATE_DONE);
  EXPECT_EQ(ring_.Direction(), -1);
  EXPECT_EQ(ring_.Current().dib().get(), first);
  EXPECT_EQ(ring_.Current().state(), Loaded);
}

TEST_F(PicFileRing, WithoutKeepPreviousTheLeftPictureIsReadAgain) {
  global_.keepPrevious = 0;
  global_.prefetchNext = 0;
  picture_ = global_;
  MakeFiles(3);
  ring_.OpenCurrent();
  const lm::cSharedDib first = ring_.Current().dib();
  ASSERT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  // Without keepPrevious the previous slot is empty, and without prefetchNext the next slot has no
  // reading host. Going back must then produce a new bitmap object.
  EXPECT_FALSE(ring_.Previous().dib());
  EXPECT_FALSE(ring_.Next().host());
  ASSERT_EQ(ring_.Navigate(NAVIGATE_BACKWARD), NAVIGATE_DONE);
  ASSERT_TRUE(ring_.Current().dib());
  EXPECT_NE(ring_.Current().dib(), first);
}

TEST_F(PicFileRing, NavigationAdoptsThePictureReadAhead) {
  MakeFiles(3);
  ring_.OpenCurrent();
  // The client started reading p1 ahead once p0 was complete.
  cPicFileSlot& next = ring_.Next();
  ASSERT_NE(next.state(), Empty);
  EXPECT_EQ(next.path(), lmtest::U16(dir_.File("p1.lumora_test")));
  WaitForPrefetch(next);
  const lm::cDib* ahead = next.dib().get();
  ASSERT_TRUE(ahead);
  ASSERT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  EXPECT_EQ(ring_.Current().dib().get(), ahead);
  EXPECT_EQ(server_->prepared, 1);
  // The view is saved once, when leaving p0.
  EXPECT_EQ(client_.savedViews, 1);
}

TEST_F(PicFileRing, NavigationAdoptsAReadingStillRunning) {
  // The tall picture and its delay line keep the reading running while Navigate steps.
  MakeFiles(3, "size 16 60\ndelay 5 0 0\n");
  global_.prefetchNext = 0;
  picture_ = global_;
  ring_.OpenCurrent();
  // Start the read-ahead by hand and step while it runs.
  global_.prefetchNext = 1;
  picture_ = global_;
  ring_.Prefetch();
  const cFileReaderHostAsync* running = ring_.Next().host();
  ASSERT_TRUE(running);
  // The client's loading is over; the step waits for the header of the running reading only.
  client_.displays = 0;
  cPicFileSlot* before = &ring_.Next();
  ASSERT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  // The running slot itself becomes current: it is adopted, not read again. Its header gives a
  // height of 60.
  EXPECT_EQ(&ring_.Current(), before);
  EXPECT_TRUE(client_.shown);
  EXPECT_EQ(ring_.Current().targetFormat().height, 60);
}

TEST_F(PicFileRing, LargePictureIsNeitherKeptNorReadAhead) {
  // 1 MiB of memory: the cache unit is 6 MiB, so 18 MiB is the limit; 2600 x 2500 x 3 is more.
  global_.memoryLimitMb = 1;
  budget_.Refresh(1);
  MakeFiles(3, "size 2600 2500\n");
  picture_ = global_;
  ring_.OpenCurrent();
  // Trace: 2600 * 2500 * 3 = 19,500,000 bytes, more than 3 * 0x600000 = 18,874,368.
  ASSERT_GT(static_cast<uint64_t>(ring_.Current().MemoryUsed()), budget_.CacheLimitBytes());
  EXPECT_EQ(ring_.Next().state(), Empty);
  EXPECT_FALSE(ring_.Next().host());
  ASSERT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  EXPECT_EQ(ring_.Previous().state(), Empty);
  EXPECT_FALSE(ring_.Previous().dib());
}

TEST_F(PicFileRing, SmallNeighboursAreReleasedWhileALargePictureIsCurrent) {
  global_.memoryLimitMb = 1;
  budget_.Refresh(1);
  std::vector<std::u16string> paths = {dir_.Write("small.lumora_test", Pattern("size 4 4\n")),
                                       dir_.Write("big.lumora_test", Pattern("size 2600 2500\n"))};
  server_ = std::make_unique<cListServer>(paths);
  ring_.Attach(server_.get());
  picture_ = global_;
  ring_.OpenCurrent();
  ASSERT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  // The small picture was kept as the previous one, then released by the read-ahead rule.
  EXPECT_EQ(ring_.Previous().state(), Empty);
}

TEST_F(PicFileRing, ReplacedFileIsReadAgainUnchangedFileIsNot) {
  MakeFiles(2);
  ring_.OpenCurrent();
  const lm::cSharedDib first = ring_.Current().dib();
  const std::u16string path = ring_.Current().path();
  // The same path for an unchanged file keeps the bitmap and the Loaded state. After the file is
  // rewritten with another size, the same call drops the bitmap and falls back to Found.
  ring_.Current().SetPathIfChanged(path);
  EXPECT_EQ(ring_.Current().dib(), first);
  EXPECT_EQ(ring_.Current().state(), Loaded);
  // Another picture under the same name.
  dir_.Write("p0.lumora_test", Pattern("size 120 12\n"));
  ring_.Current().SetPathIfChanged(path);
  EXPECT_EQ(ring_.Current().state(), Found);
  EXPECT_FALSE(ring_.Current().dib());
}

TEST_F(PicFileRing, RefreshAlwaysReadsAgain) {
  MakeFiles(2);
  ring_.OpenCurrent();
  const lm::cSharedDib first = ring_.Current().dib();
  // RereadPicture goes through ReloadKeepingView, whose Show reads the file again and so yields a
  // new bitmap. While a picture is loading, the call does nothing.
  ring_.RereadPicture();
  EXPECT_EQ(client_.reloads, 1);
  ASSERT_TRUE(ring_.Current().dib());
  EXPECT_NE(ring_.Current().dib(), first);
  // Not while a picture loads.
  client_.loading = true;
  ring_.RereadPicture();
  EXPECT_EQ(client_.reloads, 1);
}

TEST_F(PicFileRing, NavigationDuringALoadIsIgnored) {
  MakeFiles(3);
  ring_.OpenCurrent();
  client_.loading = true;
  // While loading, Navigate still reports DONE, but the list index stays at 0 and nothing is
  // displayed again.
  EXPECT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  EXPECT_EQ(server_->CurrentIndex(), 0);
  EXPECT_EQ(client_.displays, 1);
}

TEST_F(PicFileRing, EndOfTheListAndSlideShowRepeat) {
  MakeFiles(2);
  ring_.OpenCurrent();
  ASSERT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  // At the last picture a plain step reports NONE and stays put.
  EXPECT_EQ(ring_.Navigate(0), NAVIGATE_NONE);
  EXPECT_EQ(server_->CurrentIndex(), 1);
  // A running slide show with repeat starts again at the first picture, going forward.
  global_.slideShowRunning = 1;
  global_.slideShowFlags = 1;
  EXPECT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  EXPECT_EQ(server_->CurrentIndex(), 0);
  EXPECT_EQ(ring_.Direction(), 1);
  // Also when the user stepped backward past the first one.
  EXPECT_EQ(ring_.Navigate(NAVIGATE_BACKWARD), NAVIGATE_DONE);
  EXPECT_EQ(server_->CurrentIndex(), 0);
  EXPECT_EQ(ring_.Direction(), 1);
}

TEST_F(PicFileRing, StepResetsThePictureSettingsAndKeepsTheSectionWithControl) {
  MakeFiles(3);
  ring_.OpenCurrent();
  // The zoom is changed only for this picture. A step restores the global values;
  // NAVIGATE_KEEP_SECTION sets keepSection for that one step, and the next plain step resets it to
  // the global value.
  picture_.zoomFactorPercent = 333;
  ASSERT_EQ(ring_.Navigate(NAVIGATE_KEEP_SECTION), NAVIGATE_DONE);
  EXPECT_EQ(picture_.zoomFactorPercent, global_.zoomFactorPercent);
  EXPECT_EQ(picture_.keepSection, 1);
  ASSERT_EQ(ring_.Navigate(0), NAVIGATE_DONE);
  EXPECT_EQ(picture_.keepSection, global_.keepSection);
}

TEST_F(PicFileRing, WindowVariantSwitchLeavesTheShowingToTheClient) {
  MakeFiles(2);
  ring_.OpenCurrent();
  client_.variantChanged = true;
  // When the window variant changed, the step reports SWITCH and calls ReloadAfterSwitch once. The
  // slot is left Found and unread, for the client to show.
  EXPECT_EQ(ring_.Navigate(0), NAVIGATE_SWITCH);
  EXPECT_EQ(client_.switches, 1);
  EXPECT_EQ(ring_.Current().state(), Found);
}

TEST_F(PicFileRing, MissingUnsupportedAndSpecialFilesAreNotShown) {
  const std::u16string fifo = lmtest::U16(dir_.File("pipe.jpg"));
  // Three of the cases share the not-available message: a fifo made with mkfifo, the folder path
  // itself and a name that was never written. Only the unknown extension gets the unsupported-type
  // message.
  ASSERT_EQ(mkfifo(dir_.File("pipe.jpg").c_str(), 0600), 0);
  const std::u16string missing = lmtest::U16(dir_.File("gone.jpg"));
  const std::u16string folder = lmtest::U16(dir_.Path());
  const std::u16string unsupported = dir_.Write("notes.xyz", {'x'});
  const char16_t kNotAvailable[] = u"Bildanzeige nicht möglich\r\nDatei nicht verfügbar";
  struct cCase {
    std::u16string path;
    const char16_t* message;
  };
  const cCase cases[] = {{missing, kNotAvailable},
                         {fifo, kNotAvailable},
                         {folder, kNotAvailable},
                         {unsupported, u"Bildanzeige nicht möglich\r\nDateityp nicht unterstützt"}};
  for (const cCase& c : cases) {
    cListServer server({c.path});
    ring_.Attach(&server);
    ring_.OpenCurrent();
    EXPECT_FALSE(client_.shown);
    EXPECT_EQ(ring_.Current().status().code, -1);
    EXPECT_EQ(ring_.Current().status().message, c.message);
    // ClearAll between cases makes each case start from an empty ring. The server is local to the
    // loop body.
    ring_.ClearAll();
  }
}

TEST_F(PicFileRing, RenameRebindsTheCurrentSlotWithoutReading) {
  MakeFiles(2);
  ring_.OpenCurrent();
  const lm::cSharedDib shown = ring_.Current().dib();
  const std::u16string renamed = lmtest::U16(dir_.File("renamed.lumora_test"));
  std::filesystem::rename(dir_.File("p0.lumora_test"), dir_.File("renamed.lumora_test"));
  // The rename is done on disk first and then reported as done. The ring rebinds the current path,
  // keeps the shown bitmap and calls FileChanged once.
  cFileAction action{FILE_ACTION_RENAME, FILE_ACTION_DONE, ring_.Current().path(), renamed};
  const int changes = client_.fileChanges;
  ring_.AfterFileAction(action);
  EXPECT_EQ(ring_.Current().path(), renamed);
  EXPECT_EQ(ring_.Current().dib(), shown);
  EXPECT_EQ(client_.fileChanges, changes + 1);
  // A failed action changes nothing.
  action.result = FILE_ACTION_FAILED;
  ring_.AfterFileAction(action);
  // The list server still holds just the one action: the successful rename.
  EXPECT_EQ(server_->actions.size(), 1u);
}

TEST_F(PicFileRing, LeavingDuringALongReadReturnsPromptly) {
  MakeFiles(2, "size 10 3000\ndelay 20 0 0\n");
  cPicFileSlot& slot = ring_.Current();
  // The slot is loaded directly, without OpenCurrent, so it is still Reading when ClearAll must
  // cancel it. Leaving has to finish within 10 s, empty the slot and reset the direction to 0.
  slot.SetPath(server_->CurrentPath());
  ASSERT_TRUE(slot.LoadForDisplay());
  EXPECT_EQ(slot.state(), Reading);
  const Clock::time_point before = Clock::now();
  ring_.ClearAll();
  EXPECT_LT(Clock::now() - before, std::chrono::seconds(10));
  EXPECT_EQ(slot.state(), Empty);
  EXPECT_EQ(ring_.Direction(), 0);
}

}  // namespace
