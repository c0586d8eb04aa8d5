// Speed of the in-memory paint surface that the headless renderer paints through, on a surface
// of 1600 x 1000: filling it, copying a 24-bit picture of its size unscaled, stretching a
// picture to it (enlarging and reducing), and the whole picture painted as bands of 32 rows.
//
// Names: Fill, Copy24, Stretch24/SRCW, Bands24.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "display/screenpaint.h"
#include "image/framework/dib.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

std::unique_ptr<lm::cDib> Picture(int w, int h) {
  auto dib = std::make_unique<lm::cDib>(w, h, 24);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = dib->DisplayRow(y);
    for (int x = 0; x < 3 * w; ++x) row[x] = static_cast<uint8_t>(x * 7 + y * 13);
  }
  return dib;
}

void Fill(benchmark::State& state) {
  cMemoryPaintSurface surface(kWidth, kHeight);
  uint32_t colour = 0x102030;
  for (auto _ : state) {
    surface.FillRect(surface.ClientRect(), colour++);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(Fill)->Unit(benchmark::kMillisecond);

void Copy24(benchmark::State& state) {
  cMemoryPaintSurface surface(kWidth, kHeight);
  const auto dib = Picture(kWidth, kHeight);
  for (auto _ : state) {
    surface.DrawDib(0, 0, cRect{0, 0, kWidth, kHeight}, *dib, eRasterOp::kCopy);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(Copy24)->Unit(benchmark::kMillisecond);

// The source width (height in proportion) stretched to the whole surface.
void Stretch24(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  const int h = w * kHeight / kWidth;
  cMemoryPaintSurface surface(kWidth, kHeight);
  const auto dib = Picture(w, h);
  for (auto _ : state) {
    surface.StretchDib(cRect{0, 0, kWidth, kHeight}, cRect{0, 0, w, h}, *dib);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(Stretch24)->Arg(400)->Arg(1200)->Arg(4000)->Unit(benchmark::kMillisecond);

void Bands24(benchmark::State& state) {
  cMemoryPaintSurface surface(kWidth, kHeight);
  cScreenPaintContext context;
  context.Attach(&surface);
  const auto dib = Picture(kWidth, kHeight);
  const cRect all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    for (int row = 0; row < kHeight; row += 32) context.PaintDibBand(all, all, *dib, row, row + 32);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(Bands24)->Unit(benchmark::kMillisecond);

}  // namespace
