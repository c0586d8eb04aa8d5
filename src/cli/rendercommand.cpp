#include "cli/rendercommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "browse/filenameserver.h"
#include "cli/clicommon.h"
#include "display/busyimage.h"
#include "display/convertpainter.h"
#include "display/filepainter.h"
#include "display/memorybudget.h"
#include "display/picfilering.h"
#include "display/screenpaint.h"
#include "display/viewgeometry.h"
#include "display/viewrotation.h"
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
      if (!ParseSize(argv[++i], &a.width, &a.height, 32767)) return false;
    } else if (arg == "--rotate" && hasValue) {
      const std::string n = argv[++i];
      if (n.size() != 1 || n[0] < '0' || n[0] > '3') return false;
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
  return a.width > 0;
}

// The name server of one file.
class cOneFileServer : public cFileNameServer {
 public:
  explicit cOneFileServer(std::u16string path) : cFileNameServer(FolderServer), path_(std::move(path)) {}
  const std::u16string& CurrentPath() const override { return path_; }
  bool Next() override { return false; }
  bool Previous() override { return false; }
  bool PeekNext(std::u16string& out) override { out.clear(); return false; }
  bool PeekPrevious(std::u16string& out) override { out.clear(); return false; }
  bool SetPosition(int index) override { return index == 0; }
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

// Converts 0x00BBGGRR of the settings to 0xRRGGBB.
uint32_t SettingColour(int32_t bgr) {
  const auto v = static_cast<uint32_t>(bgr);
  return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}

// Shows the ring's current picture in the surface as the picture view controller does for the
// framed window, and measures when the header, the first band and the whole picture were there.
class cRenderView : public cPicFileRingClient {
 public:
  cRenderView(const cRenderArguments& arguments, cOptions& picture, const cOptions& global)
      : arguments_(arguments),
        picture_(picture),
        surface_(arguments.width, arguments.height),
        geometry_(picture, global) {
    cScreenMetrics metrics;
    // The window is the screen here, and scroll bars take no room.
    metrics.screenWidth = arguments.width;
    metrics.screenHeight = arguments.height;
    metrics.vScrollWidth = 0;
    metrics.hScrollHeight = 0;
    geometry_.SetMetrics(metrics);
    context_.Attach(&surface_);
    context_.SetBackColour(SettingColour(picture.windowBackColor));
    const cBusyImage busy = MakeBusyImage();
    context_.SetBusyImage(busy.image, busy.mask);
  }
  ~cRenderView() override { context_.Attach(nullptr); }

  void SetRing(cPicFileRing* ring) { ring_ = ring; }
  void Start() { start_ = Clock::now(); }

  bool IsLoading() const override { return false; }
  void SaveView() override {}
  void DisplayCurrent() override { Display(); }
  bool WindowVariantChanged() const override { return false; }
  void ReloadAfterSwitch() override { Display(); }
  void ReloadKeepingView() override { Display(); }
  void FileChanged() override {}

  cMemoryPaintSurface& Surface() { return surface_; }
  bool Shown() const { return shown_; }
  uint32_t HeaderMs() const { return headerMs_; }
  uint32_t FirstBandMs() const { return firstBandMs_; }
  uint32_t CompleteMs() const { return completeMs_; }

 private:
  uint32_t Since() const {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
  }
  void UpdateWindowRects(const cPicFileSlot& slot) {
    const cRect client{0, 0, arguments_.width, arguments_.height};
    geometry_.SetWindow(client, client, 0, 0);
    const bool swapped = (rotation_ & 1) != 0;
    const int32_t w = slot.targetFormat().width, h = slot.targetFormat().height;
    geometry_.SetPicture(swapped ? h : w, swapped ? w : h, swapped);
  }
  void ZoomFromSettings() {
    cViewZoomRequest request = geometry_.RequestFromSettings();
    if (arguments_.zoomPercent > 0) {
      request.mode = VIEW_ZOOM_FIXED;
      request.num = arguments_.zoomPercent;
      request.den = 100;
    }
    geometry_.FillRequestSizes(request);
    geometry_.ApplyRequest(request);
  }
  void Relayout() {
    geometry_.RememberPosition();
    geometry_.DecideTileMode();
    geometry_.Position();
    geometry_.Layout();
  }
  void MarkBand() {
    if (!context_.TakeDirty().IsEmpty() && firstBandMs_ == 0) firstBandMs_ = std::max(1u, Since());
  }

  void Display() {
    cPicFileSlot& slot = ring_->Current();
    geometry_.Reset();
    rotation_ = 0;
    shown_ = slot.LoadForDisplay();
    headerMs_ = slot.host() ? slot.host()->HeaderMs() : Since();
    if (!shown_) {
      geometry_.ClearPicture();
      cClearPainter clear;
      clear.Init(context_, geometry_, cPaintRequest{}, picture_);
      clear.Paint();
      context_.TakeDirty();
      completeMs_ = Since();
      return;
    }
    UpdateWindowRects(slot);
    ZoomFromSettings();
    geometry_.DecideTileMode();
    geometry_.DefaultPosition();
    geometry_.RememberPosition();
    geometry_.Position();
    geometry_.Layout();
    PaintNewPicture(slot);
    slot.CollectAfterPaint();
    while (!slot.Poll()) slot.host()->WaitForDataMs(kStepMs);
    completeMs_ = Since();
    if (arguments_.rotation != 0) PaintTurned(slot);
  }

  // The first paint of a picture: the file painter while it is read, or one of the others.
  void PaintNewPicture(cPicFileSlot& slot) {
    cPaintRequest request;
    request.reason = PAINT_REASON_NEW_PICTURE;
    request.requestFlags = PAINT_FIRST | PAINT_NEW_PICTURE | PAINT_NEW_LAYOUT;
    request.kind = geometry_.NeedsResample() ? PAINT_KIND_CONVERT : PAINT_KIND_DIRECT;
    cFileReaderHostAsync* host = slot.host();
    if (host && host->Painter()) {
      cFilePainterAsync& painter = *host->Painter();
      request.dib = slot.dib();
      painter.Init(context_, geometry_, request, picture_);
      for (;;) {
        painter.Paint();
        MarkBand();
        if (painter.IsComplete()) break;
        // The window steps again at once while rows wait, else on its timer.
        if (!painter.RowsWaiting()) host->WaitForDataMs(kStepMs);
      }
      paintDib_ = painter.Request().paintDibOut;
      return;
    }
    request.dib = slot.dib();
    PaintOnce(request);
  }

  // The picture turned and mirrored as the commands do it after it was shown.
  void PaintTurned(cPicFileSlot& slot) {
    const int32_t turns = arguments_.rotation & ROTATE_TURNS;
    for (int32_t i = 0; i < turns; ++i) rotation_ = RotateView(CMD_ROTATE_RIGHT, rotation_, geometry_);
    if (arguments_.rotation & ROTATE_MIRROR_H)
      rotation_ = RotateView(CMD_MIRROR_HORIZONTAL, rotation_, geometry_);
    if (arguments_.rotation & ROTATE_MIRROR_V)
      rotation_ = RotateView(CMD_MIRROR_VERTICAL, rotation_, geometry_);
    UpdateWindowRects(slot);
    geometry_.RefreshZoom();
    Relayout();
    cPaintRequest request;
    request.reason = PAINT_REASON_LAYOUT;
    request.requestFlags = PAINT_NEW_LAYOUT;
    request.rotation = rotation_;
    request.kind = PAINT_KIND_CONVERT;
    request.dib = slot.dib();
    PaintOnce(request);
  }

  void PaintOnce(const cPaintRequest& request) {
    if (!request.dib) {
      cClearPainter clear;
      clear.Init(context_, geometry_, request, picture_);
      clear.Paint();
    } else if (request.kind == PAINT_KIND_CONVERT) {
      cDibConvertPainter painter;
      painter.Init(context_, geometry_, request, picture_);
      painter.Paint();
    } else {
      cDibDirectPainter painter;
      painter.Init(context_, geometry_, request, picture_);
      painter.Paint();
    }
    MarkBand();
  }

  const cRenderArguments& arguments_;
  cOptions& picture_;
  cMemoryPaintSurface surface_;
  cScreenPaintContext context_;
  cViewGeometry geometry_;
  cPicFileRing* ring_ = nullptr;
  lm::cSharedDib paintDib_;
  int32_t rotation_ = 0;
  bool shown_ = false;
  Clock::time_point start_ = Clock::now();
  uint32_t headerMs_ = 0;
  uint32_t firstBandMs_ = 0;
  uint32_t completeMs_ = 0;
};

// The surface as a 24-bit bitmap.
lm::cSharedDib SurfaceDib(const cMemoryPaintSurface& surface) {
  auto dib = std::make_shared<lm::cDib>(surface.Width(), surface.Height(), 24);
  if (!dib->header()) return nullptr;
  for (int y = 0; y < surface.Height(); ++y) {
    uint8_t* row = dib->DisplayRow(y);
    for (int x = 0; x < surface.Width(); ++x) {
      const uint32_t rgb = surface.Pixel(x, y);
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
  cOptions picture = global;
  cMemoryBudget budget(global.memoryLimitMb);
  cRenderView view(arguments, picture, global);
  cPicFileRing ring(view, picture, global, budget);
  view.SetRing(&ring);
  cOneFileServer server(lm::FromUtf8(arguments.file));
  ring.Attach(&server);
  view.Start();
  ring.OpenCurrent();

  const cPicStatus& status = ring.Current().status();
  if (status.code != 0) std::fprintf(stderr, "%s\n", OneLine(status.message).c_str());
  if (arguments.time)
    std::printf("Kopf: %u ms\nerstes Band: %u ms\nfertig: %u ms\n", view.HeaderMs(),
                view.FirstBandMs(), view.CompleteMs());
  const lm::cSharedDib written = SurfaceDib(view.Surface());
  if (!written || !WriteBmpFile(*written, arguments.out)) return kNothing;
  if (!view.Shown()) return kNothing;
  return status.code != 0 ? kReadWithError : kComplete;
}
