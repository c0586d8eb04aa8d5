// The paints of the picture window on a 1600 x 1000 client area with bilinear smoothing at
// "Fenstergröße": a stored 6000 x 4000 display copy resampled into the window (what a step to a
// picture read ahead costs), and the repaints with the kept resampled copy (an uncovered window
// and a scroll of a picture larger than the window).
//
// Names: ConvertStored24MP, RepaintKeptCopy, ScrollKeptCopy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "display/convertpainter.h"
#include "display/painter.h"
#include "display/screenpaint.h"
#include "display/viewgeometry.h"
#include "image/framework/dib.h"
#include "shell/options.h"

namespace {

constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;

lm::cSharedDib Picture(int w, int h) {
  auto dib = std::make_shared<lm::cDib>(w, h, 24);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = dib->DisplayRow(y);
    for (int x = 0; x < 3 * w; ++x) row[x] = static_cast<uint8_t>(x * 7 + y * 13);
  }
  return dib;
}

// A window showing a picture of w x h as the controller lays it out for a new picture.
struct cWindow {
  cOptions options;
  cMemoryPaintSurface surface{kWindowWidth, kWindowHeight};
  cScreenPaintContext context;
  cViewGeometry geometry{options, options};

  cWindow(int w, int h, int32_t autoZoomMode) {
    options.autoZoomMode = autoZoomMode;
    options.smoothingMethod = -2;  // bilinear
    options.smoothingMask = 7;
    context.Attach(&surface);
    cScreenMetrics metrics;
    metrics.screenWidth = 1920;
    metrics.screenHeight = 1080;
    geometry.SetMetrics(metrics);
    const cRect client{0, 0, kWindowWidth, kWindowHeight};
    geometry.SetWindow(client, client, 0, 0);
    geometry.SetPicture(w, h, false);
    cViewZoomRequest request = geometry.RequestFromSettings();
    geometry.FillRequestSizes(request);
    geometry.ApplyRequest(request);
    geometry.DecideTileMode();
    geometry.DefaultPosition();
    geometry.RememberPosition();
    geometry.Position();
    geometry.Layout();
  }
  cPaintRequest Request(const lm::cSharedDib& dib, int32_t kind) const {
    cPaintRequest request;
    request.reason = PAINT_REASON_LAYOUT;
    request.requestFlags = PAINT_NEW_LAYOUT;
    request.kind = kind;
    request.dib = dib;
    return request;
  }
};

void ConvertStored24MP(benchmark::State& state) {
  const lm::cSharedDib picture = Picture(6000, 4000);
  cWindow window(6000, 4000, -1);
  for (auto _ : state) {
    cDibConvertPainter painter;
    painter.Init(window.context, window.geometry, window.Request(picture, PAINT_KIND_CONVERT),
                 window.options);
    painter.Paint();
    benchmark::DoNotOptimize(painter.Request().paintDibOut);
  }
}
BENCHMARK(ConvertStored24MP)->Unit(benchmark::kMillisecond);

// The resampled copy of the convert paint, painted again as it is.
void RepaintKeptCopy(benchmark::State& state) {
  const lm::cSharedDib picture = Picture(6000, 4000);
  cWindow window(6000, 4000, -1);
  cDibConvertPainter convert;
  convert.Init(window.context, window.geometry, window.Request(picture, PAINT_KIND_CONVERT),
               window.options);
  convert.Paint();
  const lm::cSharedDib kept = convert.Request().paintDibOut;
  if (!kept) {
    state.SkipWithError("no resampled copy");
    return;
  }
  for (auto _ : state) {
    cDibDirectPainter painter;
    painter.Init(window.context, window.geometry, window.Request(kept, PAINT_KIND_DIRECT),
                 window.options);
    painter.Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RepaintKeptCopy)->Unit(benchmark::kMillisecond);

// A 3000 x 2000 picture shown 1:1 and scrolled by 16 pixels: the whole window is painted again
// from the stored copy (the window itself would only paint the uncovered band).
void ScrollKeptCopy(benchmark::State& state) {
  const lm::cSharedDib picture = Picture(3000, 2000);
  cWindow window(3000, 2000, 0);
  int step = 0;
  for (auto _ : state) {
    window.geometry.Scroll(SCROLL_HORIZONTAL, (step++ & 1) ? SCROLL_LINE_BACK : SCROLL_LINE_FORWARD,
                           0);
    cDibDirectPainter painter;
    painter.Init(window.context, window.geometry, window.Request(picture, PAINT_KIND_DIRECT),
                 window.options);
    painter.Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ScrollKeptCopy)->Unit(benchmark::kMillisecond);

}  // namespace
