/*
 * Renders one picture without a window, through the viewer's own controller, reading and painters.
 * The arguments build a fresh cOptions from the option tokens, a cRenderWindow whose memory
 * surface has the requested client size, and a cPicViewController over a one-file name server.
 * cRenderLoop replays the window's paint handler and timer: it paints each invalidated area, polls
 * until reading has ended and records the first-band and completion times. The requested turns and
 * mirrors then go through the controller, and the surface is converted to a 24-bit bitmap and
 * written as BMP.
 */
#include "cli/rendercommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "browse/filenameserver.h"
#include "cli/clicommon.h"
#include "display/busyimage.h"
#include "display/convertpainter.h"
#include "display/filepainter.h"
#include "display/memorybudget.h"
#include "display/memorypicwindow.h"
#include "display/picfilering.h"
#include "display/picviewcontroller.h"
#include "display/screenpaint.h"
#include "display/settingcolour.h"
#include "shell/optiontokens.h"
#include "shell/options.h"
#include "support/utf.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "Aufruf: lumora-cli render DATEI AUSGABE.bmp --window BxH [--rotate N] [--mirror h|v]\n"
    "                          [--zoom PROZENT] [--time] [OPTIONEN ...]\n"
    "  Zeigt das Bild, wie es das Bildfenster mit einer Client-Fläche von B x H Pixeln\n"
    "  zeigt, sobald es ganz gelesen ist, und schreibt diese Fläche als 24-Bit-BMP.\n"
    "  --rotate N     N Vierteldrehungen im Uhrzeigersinn (0 ... 3)\n"
    "  --mirror h|v   horizontal oder vertikal spiegeln\n"
    "  --zoom P       fester Zoomfaktor in Prozent\n"
    "  --time         Millisekunden bis Bildkopf, erstem gemaltem Band und fertigem Bild\n"
    "  OPTIONEN       Optionen wie auf der Befehlszeile des Programms (/zm:A, /zi:3, /pb:102030)\n";

// How long a paint step waits for more lines: the window's timer.
constexpr uint32_t kStepMs = 15;

// rotation keeps the number of quarter turns in the ROTATE_TURNS bits plus the two mirror flags.
struct cRenderArguments {
  std::string file;
  std::string out;
  int32_t width = 0;
  int32_t height = 0;
  int32_t rotation = 0;  // rotation flags
  int32_t zoomPercent = 0;
  bool time = false;
  std::vector<std::u16string> tokens;
};

bool ParseArguments(int argc, char** argv, cRenderArguments& a) {
  // The picture and the output come first; they may start with "/" as every absolute path does.
  if (argc < 2) return false;
  a.file = argv[0];
  a.out = argv[1];
  if (a.file.empty() || a.out.empty() || a.file.rfind("--", 0) == 0 || a.out.rfind("--", 0) == 0)
    return false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--window" && hasValue) {
      // A size text that ParseSize rejects makes the whole parse fail.
      if (!ParseSize(argv[++i], &a.width, &a.height, 32767)) return false;
    } else if (arg == "--rotate" && hasValue) {
      const std::string n = argv[++i];
      if (n.size() != 1 || n[0] < '0' || n[0] > '3') return false;
      // Only the turn bits are replaced, so mirror flags stay. For example "--mirror h --rotate 3"
      // keeps ROTATE_MIRROR_H with 3 turns, and a repeated --rotate keeps the last count.
      a.rotation = (a.rotation & ~ROTATE_TURNS) | (n[0] - '0');
    } else if (arg == "--mirror" && hasValue) {
      const std::string m = argv[++i];
      if (m == "h")
        a.rotation |= ROTATE_MIRROR_H;
      else if (m == "v")
        a.rotation |= ROTATE_MIRROR_V;
      else
        return false;
    } else if (arg == "--zoom" && hasValue) {
      char* end = nullptr;
      const long percent = std::strtol(argv[++i], &end, 10);
      // The whole text must be a number from 1 to 1638400; trailing characters are refused.
      if (!end || *end || percent < 1 || percent > 1638400) return false;
      a.zoomPercent = static_cast<int32_t>(percent);
    } else if (arg == "--time") {
      a.time = true;
    } else if (!arg.empty() && arg[0] == '/') {
      a.tokens.push_back(lm::FromUtf8(arg));
    } else {
      return false;
    }
  }
  // --window is required: width stays 0 unless a size with a positive width was parsed.
  return a.width > 0;
}

// The name server of one file.
class cOneFileServer : public cFileNameServer {
 public:
  // Presents one path as the whole list. Index 0 is the only position, and Next, Previous and both
  // peeks yield nothing, so the controller has no other file to move to.
  explicit cOneFileServer(std::u16string path) : cFileNameServer(FolderServer), path_(std::move(path)) {}
  const std::u16string& CurrentPath() const override { return path_; }
  bool Next() override { return false; }
  bool Previous() override { return false; }
  bool PeekNext(std::u16string& out) override { out.clear(); return false; }
  bool PeekPrevious(std::u16string& out) override { out.clear(); return false; }
  bool SetPosition(int index) override { return index == 0; }
  // Any index clamps to the single entry, so this always succeeds.
  bool SetPositionClamped(int) override { return true; }
  bool FirstShowableFrom(int index) override { return index <= 0; }
  bool Prepare() override { return false; }
  int CurrentIndex() const override { return 0; }
  int Count() const override { return 1; }
  void SetPictureInfo(int32_t, int32_t, int32_t) override {}
  void FileActionDone(const cFileAction&) override {}
  void MarkChanged(const cFileAction&) override {}

 private:
  std::u16string path_;
};


// The framed picture window without a window: no scroll bars, no title bands, and the window
// counts as the screen.
class cRenderWindow : public cMemoryPicWindow {
 public:
  // The screen size is set to the window size so that screen-dependent sizing uses the client
  // area. Zero scroll-bar sizes leave the whole area for the picture.
  cRenderWindow(int32_t width, int32_t height, uint32_t background)
      : cMemoryPicWindow(width, height) {
    metrics.screenWidth = width;
    metrics.screenHeight = height;
    metrics.vScrollWidth = 0;
    metrics.hScrollHeight = 0;
    context.SetBackColour(background);
    const cBusyImage busy = MakeBusyImage();
    context.SetBusyImage(busy.image, busy.mask);
  }
};

// Plays the window's paint handler and timers until the picture is shown completely, and notes
// when the first band and the whole picture were there.
class cRenderLoop {
 public:
  cRenderLoop(cRenderWindow& window, cPicViewController& controller)
      : window_(window), controller_(controller) {}

  void Start() { start_ = Clock::now(); }
  // Paints every repaint that is due.
  void PaintDue() {
    while (window_.TakeInvalid()) PaintOnce();
  }
  // Waits for the reading to end, as timer 4 polls for it, so that the next picture may be read
  // ahead; the first frame of an animation stays.
  void FinishReading() {
    // Runs until the slot is gone or read-ahead has started. Each round waits up to kStepMs for
    // data, sleeps 1 ms, fires the timer tick and paints whatever became invalid.
    while (controller_.Slot() && !controller_.PrefetchStarted()) {
      if (cFileReaderHostAsync* host = controller_.Slot()->host()) host->WaitForDataMs(kStepMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      controller_.TimerTick();
      PaintDue();
    }
    // The completion time is taken when the loop ends, so it includes the last paint.
    completeMs_ = Since();
  }

  uint32_t Since() const {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
  }
  uint32_t FirstBandMs() const { return firstBandMs_; }
  uint32_t CompleteMs() const { return completeMs_; }

 private:
  // Selects the painter the controller would use and paints. A file painter repeats until it
  // reports the picture complete, and any other painter paints once.
  void PaintOnce() {
    cPaintJob job;
    controller_.SelectPainter(job);
    cPainter& painter = *job.painter;
    auto* file = dynamic_cast<cFilePainterAsync*>(&painter);
    cFileReaderHostAsync* host = controller_.Slot() ? controller_.Slot()->host() : nullptr;
    for (;;) {
      painter.Paint();
      if (!window_.context.TakeDirty().IsEmpty() && firstBandMs_ == 0)
        firstBandMs_ = std::max(1u, Since());
      if (painter.IsComplete() || !file) break;
      // The window steps again at once while rows wait, else on its timer.
      if (!file->RowsWaiting() && host) host->WaitForDataMs(kStepMs);
    }
    // AfterPaint receives the same job the painter came from.
    controller_.AfterPaint(job);
  }

  cRenderWindow& window_;
  cPicViewController& controller_;
  Clock::time_point start_ = Clock::now();
  uint32_t firstBandMs_ = 0;
  uint32_t completeMs_ = 0;
};

// The turn operations of the rotation flags, in the order the commands are given.
std::vector<int32_t> TurnOperations(int32_t rotation) {
  // Quarter turns come first, then the horizontal mirror, then the vertical one. For example, 2
  // turns with ROTATE_MIRROR_V gives {TURN_RIGHT, TURN_RIGHT, TURN_MIRROR_V}.
  std::vector<int32_t> operations(static_cast<size_t>(rotation & ROTATE_TURNS), TURN_RIGHT);
  if (rotation & ROTATE_MIRROR_H) operations.push_back(TURN_MIRROR_H);
  if (rotation & ROTATE_MIRROR_V) operations.push_back(TURN_MIRROR_V);
  return operations;
}

// The surface as a 24-bit bitmap.
lm::cSharedDib SurfaceDib(const cMemoryPaintSurface& surface) {
  auto dib = std::make_shared<lm::cDib>(surface.Width(), surface.Height(), 24);
  // A bitmap without a header yields null, which the caller turns into kNothing.
  if (!dib->header()) return nullptr;
  for (int y = 0; y < surface.Height(); ++y) {
    uint8_t* row = dib->DisplayRow(y);
    for (int x = 0; x < surface.Width(); ++x) {
      const uint32_t rgb = surface.Pixel(x, y);
      // Each pixel is stored as its low, middle and high byte, in that order.
      row[3 * x] = static_cast<uint8_t>(rgb);
      row[3 * x + 1] = static_cast<uint8_t>(rgb >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(rgb >> 16);
    }
  }
  return dib;
}

}  // namespace

int RunRenderCommand(int argc, char** argv) {
  cRenderArguments arguments;
  if (!ParseArguments(argc, argv, arguments)) return PrintUsage(kUsage);

  cOptions global;
  cWindowState windowState;
  for (const std::u16string& token : arguments.tokens) {
    if (ApplyOptionToken(global, windowState, token, eOptionOrigin::commandLine) == 0) {
      std::fprintf(stderr, "lumora-cli: unbekannte Option %s\n", lm::ToUtf8(token).c_str());
      return kNothing;
    }
  }
  // The zoom is applied after the option tokens, so --zoom wins over any zoom token.
  if (arguments.zoomPercent > 0) {
    global.autoZoomMode = -4;  // "fester Zoomfaktor"
    global.zoomFactorPercent = arguments.zoomPercent;
  }
  cOptions picture = global;
  cMemoryBudget budget(global.memoryLimitMb);
  cRenderWindow window(arguments.width, arguments.height, RgbOfSettingColour(picture.windowBackColor));
  cPicViewController controller(picture, global, budget, window.context);
  cRenderLoop loop(window, controller);
  cOneFileServer server(lm::FromUtf8(arguments.file));

  loop.Start();
  controller.AttachFresh(&window, &server);
  cPicFileSlot& slot = controller.Ring().Current();
  // The header time comes from the reading host when there is one, otherwise from the time elapsed
  // since Start.
  const uint32_t headerMs = slot.host() ? slot.host()->HeaderMs() : loop.Since();
  // The first paint happens before waiting, so early bands are timed.
  loop.PaintDue();
  loop.FinishReading();
  // Whether the picture was shown is judged after reading and before any turn.
  const bool shown = slot.dib() != nullptr;
  for (int32_t operation : TurnOperations(arguments.rotation)) {
    controller.Rotate(operation);
    loop.PaintDue();
  }

  const cPicStatus& status = slot.status();
  if (status.code != 0) std::fprintf(stderr, "%s\n", OneLine(status.message).c_str());
  if (arguments.time)
    std::printf("Kopf: %u ms\nerstes Band: %u ms\nfertig: %u ms\n", headerMs,
                loop.FirstBandMs(), loop.CompleteMs());
  const lm::cSharedDib written = SurfaceDib(window.surface);
  // The BMP is written even when no picture was shown. Exit codes: a failed conversion or write
  // gives 2, an unshown picture gives 2, a read error gives 1, and otherwise 0.
  if (!written || !WriteBmpFile(*written, arguments.out)) return kNothing;
  if (!shown) return kNothing;
  return status.code != 0 ? kReadWithError : kComplete;
}
