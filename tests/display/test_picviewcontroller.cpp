// The picture view controller with a window of its own: the painter it chooses for a new
// picture and for later repaints, the kept copies, the pending reasons, the switch between the
// two picture windows, leaving, the status message, the read-ahead and the animation timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "browse/filenameserver.h"
#include "display/filepainter.h"
#include "display/memorybudget.h"
#include "display/memorypicwindow.h"
#include "display/picinfosource.h"
#include "display/picviewcontroller.h"
#include "helpers/tempdir.h"
#include "listserver.h"
#include "image/gif/gifmaker.h"
#include "image/gif/picanim.h"
#include "info/itemsets.h"
#include "shell/options.h"

namespace {

using cTestWindow = cMemoryPicWindow;

using displaytest::cListServer;

// What one paint did.
struct cPainted {
  // A copy of the job's request and flags taken before painting. filePainter tells whether the
  // painter chosen was the asynchronous file painter.
  int32_t reason = -1;
  int32_t kind = 0;
  int32_t flags = 0;
  int32_t rotation = 0;
  bool filePainter = false;
};

class PicViewController : public testing::Test {
 protected:
  // The per-picture options start as a copy of the global ones. autoZoomMode -1 fits each picture
  // into the 200 x 100 window.
  void SetUp() override {
    global_.prefetchNext = 1;
    global_.keepPrevious = 1;
    global_.autoZoomMode = -1;  // fit the window
    global_.smoothingMethod = -2;
    global_.smoothingMask = 7;
    global_.playAnimations = 1;
    picture_ = global_;
  }
  // Writes the header line and the given lines under name, and returns the file's path.
  std::u16string Pattern(const std::string& name, const std::string& lines) {
    const std::string text = "lumora_test\n" + lines;
    return dir_.Write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // Plays the window's paint handler: one paint in steps to its end.
  cPainted Paint() {
    // invalid is cleared first, so that afterwards the tests can see whether AfterPaint or a timer
    // tick asked for another paint.
    window_.invalid = false;
    cPaintJob job;
    controller_.SelectPainter(job);
    cPainted painted;
    painted.reason = job.request.reason;
    painted.kind = job.request.kind;
    painted.flags = job.flags;
    painted.rotation = job.request.rotation;
    painted.filePainter = dynamic_cast<cFilePainterAsync*>(job.painter) != nullptr;
    // The file painter can paint only what has been read so far, so Paint repeats with 2 ms pauses
    // until it is complete. AfterPaint runs once, after the last step.
    while (true) {
      job.painter->Paint();
      if (job.painter->IsComplete()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    controller_.AfterPaint(job);
    return painted;
  }
  // Ticks timer 4 until the read-ahead started.
  void UntilComplete() {
    // Up to 5000 ticks, about 5 seconds. Any repaint a tick asks for runs before the next tick.
    for (int i = 0; i < 5000 && !controller_.PrefetchStarted(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      controller_.TimerTick();
      if (window_.invalid) Paint();
    }
    ASSERT_TRUE(controller_.PrefetchStarted());
  }

  lmtest::cTempDir dir_;
  cOptions global_;
  cOptions picture_;
  cMemoryBudget budget_{0};
  cTestWindow window_{200, 100};
  // The controller takes window_.context, so window_ is declared before it.
  cPicViewController controller_{picture_, global_, budget_, window_.context};
};

TEST_F(PicViewController, NewPictureIsPaintedByTheFilePainterThenFromTheKeptCopy) {
  cListServer server({Pattern("a.lumora_test", "size 400 200\nbkcolor 200 10 0\n")});
  controller_.AttachFresh(&window_, &server);
  EXPECT_TRUE(controller_.IsLoading());
  // Attaching tells the server the picture's width of 400.
  EXPECT_EQ(server.reportedWidth, 400);
  ASSERT_TRUE(window_.invalid);
  const cPainted first = Paint();
  EXPECT_EQ(first.reason, PENDING_NEW_PICTURE);
  EXPECT_TRUE(first.filePainter);
  EXPECT_EQ(first.kind, PAINT_KIND_CONVERT);  // 400 x 200 fitted into 200 x 100
  EXPECT_EQ(first.flags & ~JOB_REFRESH_STATUS, 15);
  // bkcolor 200 10 0 is 0xC80A00, and it appears at the centre of the window.
  EXPECT_EQ(window_.surface.Pixel(100, 50), 0xC80A00u);
  UntilComplete();
  EXPECT_EQ(controller_.Slot()->state(), Loaded);
  // Once loading ends, the controller keeps a copy and that copy is what is shown.
  ASSERT_TRUE(controller_.PaintDib());
  EXPECT_EQ(controller_.ShownDib(), controller_.PaintDib());
  // A later repaint (an uncovered window) draws the kept copy as it is.
  window_.invalid = true;
  // A repaint with nothing pending draws the kept copy directly.
  const cPainted again = Paint();
  EXPECT_FALSE(again.filePainter);
  EXPECT_EQ(again.kind, PAINT_KIND_DIRECT);
  EXPECT_EQ(again.reason, PENDING_NONE);
}

TEST_F(PicViewController, CommandsWaitWhileARepaintIsPending) {
  cListServer server({Pattern("a.lumora_test", "size 400 200\n")});
  controller_.AttachFresh(&window_, &server);
  Paint();
  UntilComplete();
  const int32_t before = controller_.ZoomPercent();
  // Zoom takes effect at once and leaves a layout repaint pending. Until a Paint clears it, a
  // second Zoom returns false and Rotate is ignored.
  ASSERT_TRUE(controller_.Zoom(ZOOM_OP_IN));
  EXPECT_EQ(controller_.PendingReason(), PENDING_LAYOUT);
  const int32_t once = controller_.ZoomPercent();
  EXPECT_GT(once, before);
  // Pressed again before the repaint: ignored.
  EXPECT_FALSE(controller_.Zoom(ZOOM_OP_IN));
  controller_.Rotate(TURN_RIGHT);
  EXPECT_EQ(controller_.Rotation(), 0);
  EXPECT_EQ(controller_.ZoomPercent(), once);
  const cPainted zoomed = Paint();
  EXPECT_EQ(zoomed.reason, PENDING_LAYOUT);
  EXPECT_EQ(zoomed.kind, PAINT_KIND_CONVERT);
  // Now the turn is taken, and it is painted by the convert painter with the flags.
  controller_.Rotate(TURN_RIGHT);
  EXPECT_EQ(controller_.Rotation(), 1);
  const cPainted turned = Paint();
  EXPECT_EQ(turned.kind, PAINT_KIND_CONVERT);
  EXPECT_EQ(turned.rotation, 1);
  // Afterwards the turned and zoomed copy is drawn directly.
  window_.invalid = true;
  // The copy kept after the turned paint is already turned, so this repaint is direct with
  // rotation 0.
  const cPainted repaint = Paint();
  EXPECT_EQ(repaint.kind, PAINT_KIND_DIRECT);
  EXPECT_EQ(repaint.rotation, 0);
}

TEST_F(PicViewController, NavigationWaitsForTheLoadingPicture) {
  cListServer server({Pattern("a.lumora_test", "size 40 20\n"), Pattern("b.lumora_test", "size 40 20\n")});
  controller_.AttachFresh(&window_, &server);
  // Not yet painted: the picture is still loading.
  EXPECT_EQ(controller_.Ring().Navigate(0), NAVIGATE_DONE);
  EXPECT_EQ(server.CurrentIndex(), 0);
  Paint();
  EXPECT_EQ(controller_.Ring().Navigate(0), NAVIGATE_DONE);
  EXPECT_EQ(server.CurrentIndex(), 1);
}

TEST_F(PicViewController, SwitchingWindowsKeepsThePictureLeavingReleasesIt) {
  cListServer server({Pattern("a.lumora_test", "size 400 200\n"), Pattern("b.lumora_test", "size 40 20\n")});
  controller_.AttachFresh(&window_, &server);
  Paint();
  UntilComplete();
  ASSERT_TRUE(controller_.Zoom(ZOOM_OP_IN));
  Paint();
  const int32_t zoom = controller_.ZoomPercent();
  const lm::cSharedDib shown = controller_.Slot()->dib();
  cTestWindow full(300, 150);
  full.fullScreen = true;
  // AttachKeeping moves the same bitmap and zoom to the full-screen window, invalidates that
  // window and leaves a layout repaint pending.
  controller_.AttachKeeping(&full);
  EXPECT_EQ(controller_.Slot()->dib(), shown);
  EXPECT_EQ(controller_.ZoomPercent(), zoom);
  EXPECT_TRUE(full.invalid);
  EXPECT_EQ(controller_.PendingReason(), PENDING_LAYOUT);
  // Leaving for the folder window releases the pictures.
  controller_.Detach();
  EXPECT_EQ(controller_.Slot(), nullptr);
  EXPECT_FALSE(controller_.PaintDib());
  EXPECT_EQ(controller_.Ring().Current().state(), Empty);
  EXPECT_EQ(controller_.Ring().Next().state(), Empty);
}

TEST_F(PicViewController, NextPictureWaitsForTheOtherWindowAfterAFullScreenSwitch) {
  cListServer server({Pattern("a.lumora_test", "size 40 20\n"), Pattern("b.lumora_test", "size 60 20\n")});
  controller_.AttachFresh(&window_, &server);
  Paint();
  UntilComplete();
  global_.pictureMode = -1;  // full screen wanted, the framed window shows
  // The step only reports SWITCH and leaves the framed window unpainted. Picture b, 60 wide, is
  // taken up when the full-screen window is attached.
  EXPECT_EQ(controller_.Ring().Navigate(0), NAVIGATE_SWITCH);
  EXPECT_FALSE(window_.invalid);
  cTestWindow full(300, 150);
  full.fullScreen = true;
  controller_.AttachKeeping(&full);
  EXPECT_EQ(controller_.Slot()->targetFormat().width, 60);
  EXPECT_TRUE(full.invalid);
}

TEST_F(PicViewController, VanishedFileShowsItsMessageOnce) {
  cListServer server({lmtest::U16(dir_.File("gone.jpg"))});
  controller_.AttachFresh(&window_, &server);
  // The back colour is set before the first paint, so the cleared centre must show it. The second
  // paint adds no second hint.
  window_.context.SetBackColour(0x203040);
  Paint();
  // Nothing to show: the area is cleared and the message shown.
  EXPECT_EQ(window_.surface.Pixel(100, 50), 0x203040u);
  ASSERT_EQ(window_.hints.size(), 1u);
  EXPECT_EQ(window_.hints[0], u"Fehler:\r\nBildanzeige nicht möglich\r\nDatei nicht verfügbar");
  window_.invalid = true;
  Paint();
  EXPECT_EQ(window_.hints.size(), 1u);
}

std::u16string TwoFrameGif(lmtest::cTempDir& dir) {
  using namespace lmtest;
  // Two frames of 8 x 6 with a two-colour palette: the first is all index 0 (red), the second all
  // index 1 (green), with a loop.
  const std::vector<cRgb> palette = {{255, 0, 0}, {0, 255, 0}};
  cGifImageParts frame;
  frame.width = 8;
  frame.height = 6;
  frame.pixels.assign(48, 0);
  cGifImageParts second = frame;
  second.pixels.assign(48, 1);
  cGifBuilder gif;
  gif.Header(true, 8, 6, palette).Loop(0).Control(0, 2, false, 0).Image(frame)
      .Control(0, 2, false, 0).Image(second).Trailer();
  return dir.Write("anim.gif", gif.Bytes());
}

TEST_F(PicViewController, AnimationFramesRepaintWithTheirReason) {
  // At the picture's own size an unturned frame can be drawn directly. A turned frame needs the
  // convert painter and comes with PENDING_ROTATED_ANIMATION.
  global_.autoZoomMode = 0;  // shown at its own size: frames need no resampling
  picture_ = global_;
  for (const int32_t turn : {TURN_ORIGINAL, TURN_RIGHT}) {
    SCOPED_TRACE(turn);
    cListServer server({TwoFrameGif(dir_)});
    controller_.AttachFresh(&window_, &server);
    Paint();
    UntilComplete();
    if (turn != TURN_ORIGINAL) {
      controller_.Rotate(turn);
      Paint();
    }
    EXPECT_EQ(controller_.AnimState(), 3);
    ASSERT_GT(window_.timerMs, 0u);
    controller_.TimerTick();
    ASSERT_TRUE(window_.invalid);
    const cPainted frame = Paint();
    EXPECT_EQ(frame.reason, turn ? PENDING_ROTATED_ANIMATION : PENDING_ANIMATION);
    EXPECT_EQ(frame.kind, turn ? PAINT_KIND_CONVERT : PAINT_KIND_DIRECT);
    // Detach between passes, so the second AttachFresh starts from empty slots.
    controller_.Detach();
  }
}

TEST_F(PicViewController, StoppedAnimationShowsItsFirstFrameUntilStarted) {
  global_.playAnimations = 0;
  picture_ = global_;
  cListServer server({TwoFrameGif(dir_)});
  controller_.AttachFresh(&window_, &server);
  Paint();
  UntilComplete();
  EXPECT_EQ(controller_.AnimState(), 2);
  EXPECT_EQ(window_.surface.Pixel(100, 50), 0xFF0000u);
  // While stopped, the first frame stays red and a tick asks for no repaint.
  controller_.TimerTick();
  EXPECT_FALSE(window_.invalid);
  // The undocumented toggle starts it: the next frame is drawn at once.
  controller_.AnimationControl(1);
  EXPECT_EQ(controller_.AnimState(), 3);
  ASSERT_TRUE(window_.invalid);
  Paint();
  EXPECT_GT(window_.timerMs, 0u);
  controller_.TimerTick();
  ASSERT_TRUE(window_.invalid);
  Paint();
  EXPECT_EQ(window_.surface.Pixel(100, 50), 0x00FF00u);
}

TEST(PicInfoSource, FactorsAndTimes) {
  struct cReduction {
    int64_t picture, stored;
    int32_t factor;
  };
  // From the table: 6300 to 3150 and 1200 to 600 give 2, and 4000 over 999 gives 4, while 800 to
  // 400 and 499 to 100 give 1.
  for (const cReduction& c : std::vector<cReduction>{
           {6300, 3150, 2}, {6000, 6000, 1}, {800, 400, 1}, {1200, 600, 2}, {499, 100, 1}, {4000, 999, 4}}) {
    EXPECT_EQ(cPicInfoSource::ReductionFactor(c.picture, c.stored), c.factor) << c.picture;
  }
  // Compression: rounded percent; 100 for a file just above its raw size, and for 101 or 102.
  EXPECT_EQ(cPicInfoSource::CompressionPercent(250, 1000), 25);
  EXPECT_EQ(cPicInfoSource::CompressionPercent(1500, 1000), 100);
  EXPECT_EQ(cPicInfoSource::CompressionPercent(1015, 1000), 100);
  EXPECT_EQ(cPicInfoSource::CompressionPercent(5000, 1000), 500);
  // A raw size of zero gives 100 rather than a division.
  EXPECT_EQ(cPicInfoSource::CompressionPercent(10, 0), 100);
  // Four significant digits below 100 ms, else three.
  EXPECT_EQ(cPicInfoSource::Seconds(52), u"0,05200");
  EXPECT_EQ(cPicInfoSource::Seconds(5), u"0,005000");
  EXPECT_EQ(cPicInfoSource::Seconds(123), u"0,123");
  EXPECT_EQ(cPicInfoSource::Seconds(1234), u"1,23");
  EXPECT_EQ(cPicInfoSource::Seconds(12345), u"12,3");
}

TEST_F(PicViewController, InformationOfTheShownPicture) {
  cListServer server({Pattern("a.lumora_test", "size 400 200\n"), TwoFrameGif(dir_)});
  controller_.AttachFresh(&window_, &server);
  Paint();
  UntilComplete();
  const cPicInfoSource info(controller_);
  // 400 x 200 fitted into 200 x 100 shows at 50%. The file size 25 is the 12-byte header line plus
  // the 13-byte size line.
  EXPECT_EQ(info.GetInfoValue(INFO_PICTURE_SIZE), u"400 x 200 x 24");
  EXPECT_EQ(info.GetInfoValue(INFO_SHOWN_SIZE), u"200 x 100 x 24");
  EXPECT_EQ(info.GetInfoValue(INFO_ZOOM), u"(50%)");
  EXPECT_EQ(info.GetInfoValue(INFO_FILE_NAME), u"a.lumora_test");
  EXPECT_EQ(info.GetInfoValue(INFO_FOLDER), lmtest::U16(dir_.Path()));
  EXPECT_EQ(info.GetInfoValue(INFO_POSITION), u"1/2");
  EXPECT_EQ(info.GetInfoValue(INFO_ANIMATION), u"");
  EXPECT_EQ(info.GetInfoValue(INFO_FILE_SIZE), u"25");
  EXPECT_EQ(info.GetInfoValue(0x100042), u"(unbekannt)");
  // The same info object follows the controller, so after the step it reports the GIF, second of
  // 2.
  ASSERT_EQ(controller_.Ring().Navigate(0), NAVIGATE_DONE);
  Paint();
  UntilComplete();
  EXPECT_EQ(info.GetInfoValue(INFO_POSITION), u"2/2");
  EXPECT_EQ(info.GetInfoValue(INFO_ANIMATION), u"GIF / 2 Bilder / 0,04 s");
  // For the GIF the compression shows question marks instead of a percentage.
  EXPECT_EQ(info.GetInfoValue(INFO_COMPRESSION), u"(???%)");
}

TEST_F(PicViewController, ZoomTextCarriesTheReadingReduction) {
  // With 1 MB of memory a picture may have 8388608 pixels: 4200 x 2100 is stored halved.
  global_.memoryLimitMb = 1;
  // Trace: at 1 MiB the pixel limit is 0x800000 = 8,388,608, and 4200 * 2100 = 8,820,000 is more.
  // So the picture is stored at 2100 wide, and the zoom text gains /2.
  budget_.Refresh(1);
  picture_ = global_;
  cListServer server({Pattern("big.lumora_test", "size 4200 2100\n")});
  controller_.AttachFresh(&window_, &server);
  Paint();
  UntilComplete();
  const cPicInfoSource info(controller_);
  EXPECT_EQ(controller_.Slot()->targetFormat().width, 2100);
  EXPECT_EQ(info.GetInfoValue(INFO_ZOOM), u"(" + lmtest::U16(std::to_string(controller_.ZoomPercent())) + u"%/2)");
}

// Collects the lines of the information dialog by label.
class cLineRecorder : public cInfoEnumWork {
 public:
  // Level-0 lines count in levels only. Labelled values are kept by label, and a repeated label
  // keeps its last value.
  void PutLine(int level, std::u16string_view label, std::u16string_view value) override {
    levels.push_back(level);
    if (level != 0) values[std::u16string(label)] = std::u16string(value);
  }
  bool Has(std::u16string_view label) const { return values.count(std::u16string(label)) > 0; }
  std::vector<int> levels;
  std::map<std::u16string, std::u16string> values;
};

TEST_F(PicViewController, DialogLinesOfAPictureAndAnAnimation) {
  cListServer server({Pattern("a.lumora_test", "size 400 200\n"), TwoFrameGif(dir_)});
  controller_.AttachFresh(&window_, &server);
  Paint();
  UntilComplete();
  cPicInfoSource info(controller_);
  // The configuration path shows only among the test-level lines.
  info.SetConfigPath(u"/home/x/.config/LUMORA/LUMORA.CFG");
  cLineRecorder picture;
  info.WriteInfoLines(picture);
  EXPECT_EQ(picture.values[u"Datei"], u"a.lumora_test");
  EXPECT_EQ(picture.values[u"Dateigröße"], u"25 Byte");
  EXPECT_EQ(picture.values[u"Bilddimensionen"], u"400 x 200 x 24 Bit");
  EXPECT_EQ(picture.values[u"Farben"], u"16 Millionen");
  // 400 * 200 * 3 = 240,000 bytes and 400 * 200 = 80,000 pixels, written with dots as thousands
  // separators.
  EXPECT_EQ(picture.values[u"Bildgröße"], u"240.000 Byte / 80.000 Pixel");
  EXPECT_EQ(picture.values[u"Bildanzeige"], u"200 x 100 x 24 Bit");
  EXPECT_EQ(picture.values[u"Zoom"], u"50 %");
  EXPECT_EQ(picture.values[u"Bildablage im Speicher"], u"400 x 200 x 24 Bit");
  EXPECT_FALSE(picture.Has(u"Animation"));
  EXPECT_FALSE(picture.Has(u"Aspect"));
  // Test lines only with a test level.
  EXPECT_FALSE(picture.Has(u"DimWin"));
  EXPECT_EQ(std::count(picture.levels.begin(), picture.levels.end(), 2), 0);
  // Setting testLevel after the info object exists still takes effect: 22 more lines appear. The
  // level is set back to 0 before the animation part.
  global_.testLevel = 1;
  cLineRecorder test;
  info.WriteInfoLines(test);
  EXPECT_EQ(test.values[u"DibInfoTarget"], u"0400 x 0200 x 24");
  EXPECT_EQ(test.values[u"Konfigurationsdatei"], u"/home/x/.config/LUMORA/LUMORA.CFG");
  EXPECT_TRUE(test.Has(u"VirtDibRect"));
  EXPECT_EQ(test.levels.size(), picture.levels.size() + 22);
  global_.testLevel = 0;

  ASSERT_EQ(controller_.Ring().Navigate(0), NAVIGATE_DONE);
  Paint();
  UntilComplete();
  cLineRecorder anim;
  info.WriteInfoLines(anim);
  EXPECT_EQ(anim.values[u"Kompression auf"], u"??? %");
  const std::u16string animation = anim.values[u"Animation"];
  // Only the start and the end of the animation line are checked; the middle is left open.
  EXPECT_EQ(animation.substr(0, 17), u"GIF / 2 Bilder / ");
  EXPECT_EQ(animation.substr(animation.size() - 6), u"0,04 s");
}

TEST_F(PicViewController, InformationLineOfAReducedPicture) {
  global_.memoryLimitMb = 1;
  budget_.Refresh(1);
  picture_ = global_;
  cListServer server({Pattern("big.lumora_test", "size 4200 2100\n")});
  controller_.AttachFresh(&window_, &server);
  Paint();
  UntilComplete();
  const cPicInfoSource info(controller_);
  std::u16string line;
  // The reduced picture's zoom item carries the same /2 as the zoom information value.
  ComposeInfoLine(line, CodesToItems(u"pd,zp,ma,fn"), info);
  const std::u16string zoom = u"(" + lmtest::U16(std::to_string(controller_.ZoomPercent())) + u"%/2)";
  // The picture's own size, the zoom with the reduction, no EXIF item, the name.
  EXPECT_EQ(line, u"4200 x 2100 x 24   " + zoom + u"      big.lumora_test");
}

}  // namespace
