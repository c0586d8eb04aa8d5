// Speed of the zoom passes on 24-bit lines, in megapixels of output per second: each row pass
// and each column pass alone, for every smoothing setting, shrinking to 50 % and 20 % and
// enlarging to 200 % and 350 %; and the whole zoomer on the sizes of the comparison script
// (6000 x 4000 to 1500 x 1000 and 1200 x 800, 1500 x 1000 to 6000 x 4000).
//
// Names: Row/SETTING/SCALE, Column/SETTING/SCALE, Zoomer/SETTING/WxH>WxH. The column passes
// get their lines from a row pass that hands the input through, so only the column work counts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"
#include "zoom/zoomer.h"
#include "zoom/zoomparams.h"

namespace {

constexpr struct {
  const char* name;
  int32_t type;
} kSettings[] = {{"none", ZOOM_TYPE_NONE},
                 {"bilinear", ZOOM_TYPE_BILINEAR},
                 {"hermite", ZOOM_TYPE_HERMITE},
                 {"sharp-soft", ZOOM_TYPE_SHARP_SOFT},
                 {"soft", ZOOM_TYPE_SOFT}};

// Scales in percent with the sizes they are measured on: rows of `line` pixels, columns of
// `lines` lines (1000 pixels wide).
constexpr struct {
  const char* name;
  int32_t src, dst;
} kScales[] = {{"shrink50", 3000, 1500},
               {"shrink20", 3000, 600},
               {"enlarge200", 1000, 2000},
               {"enlarge350", 1000, 3500}};

constexpr int32_t kColumnWidth = 1000;

std::vector<uint8_t> Noise(size_t bytes, uint32_t seed) {
  // Photographs are smooth with some noise: a gradient with a little jitter.
  std::mt19937 random(seed);
  std::vector<uint8_t> v(bytes);
  for (size_t i = 0; i < bytes; ++i) v[i] = static_cast<uint8_t>((i / 7) + (random() & 15));
  return v;
}

cZoomParams ParamsFor(int32_t type, int32_t src, int32_t dst) {
  cZoomAxis x, y;
  cZoomParams p;
  PrepareZoom(cZoomRequest{src, dst, src, dst, 24, type}, &x, &y, &p);
  return p;
}

cZoomAxis AxisOf(int32_t src, int32_t dst) {
  cZoomAxis a;
  a.Set(src, dst, 3);
  return a;
}

class cNullWriter : public pic_cPicWriter {
 public:
  void WriteLine(int, const uint8_t* data) override { benchmark::DoNotOptimize(data); }
};

// Hands each line through unchanged, so a column pass can be measured alone.
class cPassThrough : public zoomerofrow {
 public:
  int32_t InitRow(const cZoomAxis& axis, const cZoomParams&) override {
    SetCounts(axis);
    return outCount_;
  }
  uint8_t* ResampleRow(uint8_t*, const uint8_t* in) override { return const_cast<uint8_t*>(in); }
};

void Row(benchmark::State& state, int32_t type, int32_t src, int32_t dst) {
  const cZoomParams p = ParamsFor(type, src, dst);
  const cZoomAxis axis = AxisOf(src, dst);
  auto pass = MakeRowPass(ChooseZoomPass(axis, p));
  pass->InitRow(axis, p);
  const std::vector<uint8_t> in = Noise(static_cast<size_t>(src) * 3, 1);
  std::vector<uint8_t> out(static_cast<size_t>(dst) * 3 + 1024);
  for (auto _ : state) benchmark::DoNotOptimize(pass->ResampleRow(out.data(), in.data()));
  state.counters["MP/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * dst / 1e6,
                                              benchmark::Counter::kIsRate);
}

void Column(benchmark::State& state, int32_t type, int32_t src, int32_t dst) {
  const cZoomParams p = ParamsFor(type, src, dst);
  const cZoomAxis axis = AxisOf(src, dst);
  const std::vector<uint8_t> picture = Noise(static_cast<size_t>(src) * kColumnWidth * 3, 2);
  cPassThrough row;
  row.InitRow(AxisOf(kColumnWidth, kColumnWidth), p);
  cNullWriter sink;
  for (auto _ : state) {
    auto pass = MakeColumnPass(ChooseZoomPass(axis, p));
    pass->InitColumn(axis, p, kColumnWidth);
    for (int32_t i = 0; i < src; ++i)
      pass->ProcessLine(i, picture.data() + static_cast<size_t>(i) * kColumnWidth * 3, &row, &sink);
  }
  state.counters["MP/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * dst * kColumnWidth / 1e6,
                         benchmark::Counter::kIsRate);
}

void Whole(benchmark::State& state, int32_t type, int32_t sw, int32_t sh, int32_t dw, int32_t dh) {
  cZoomAxis x, y;
  cZoomParams p;
  PrepareZoom(cZoomRequest{sw, dw, sh, dh, 24, type}, &x, &y, &p);
  // One band of distinct lines, repeated down the picture.
  constexpr int32_t kBand = 64;
  const std::vector<uint8_t> band = Noise(static_cast<size_t>(sw) * 3 * kBand, 3);
  const cPicFormat format{sw, sh, 24, PF_BGR};
  for (auto _ : state) {
    zoomer z;
    z.Init(format, x, y, p);
    z.SetNext(std::make_unique<cNullWriter>());
    for (int32_t i = 0; i < sh; ++i)
      z.WriteLine(i, band.data() + static_cast<size_t>(i % kBand) * sw * 3);
    z.Finish();
  }
  state.counters["MP/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * dw * dh / 1e6, benchmark::Counter::kIsRate);
  state.counters["in MP/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * sw * sh / 1e6, benchmark::Counter::kIsRate);
}

const bool registered = [] {
  for (const auto& s : kSettings)
    for (const auto& scale : kScales) {
      const std::string suffix = std::string(s.name) + "/" + scale.name;
      benchmark::RegisterBenchmark(("Row/" + suffix).c_str(), Row, s.type, scale.src, scale.dst);
      benchmark::RegisterBenchmark(("Column/" + suffix).c_str(), Column, s.type, scale.src,
                                   scale.dst)
          ->Unit(benchmark::kMillisecond);
    }
  constexpr struct {
    int32_t sw, sh, dw, dh;
  } kWhole[] = {{6000, 4000, 1500, 1000}, {6000, 4000, 1200, 800}, {1500, 1000, 6000, 4000}};
  for (const auto& s : kSettings)
    for (const auto& w : kWhole) {
      const std::string name = "Zoomer/" + std::string(s.name) + "/" + std::to_string(w.sw) + "x" +
                               std::to_string(w.sh) + ">" + std::to_string(w.dw) + "x" +
                               std::to_string(w.dh);
      benchmark::RegisterBenchmark(name.c_str(), Whole, s.type, w.sw, w.sh, w.dw, w.dh)
          ->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace
