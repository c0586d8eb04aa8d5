// Helpers of the zoom tests: axis records and parameters, line data, and a run of the zoomer
// into a writer that records every line it is handed.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "helpers/capturewriter.h"
#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"
#include "zoom/zoomer.h"
#include "zoom/zoomkernels.h"
#include "zoom/zoomparams.h"

namespace zoomtest {

using Line = std::vector<uint8_t>;

inline cZoomAxis Axis(int32_t src, int32_t dst, int32_t bytesPerPixel = 3) {
  cZoomAxis a;
  a.Set(src, dst, bytesPerPixel);
  return a;
}

// The parameters PrepareZoom derives for a picture of srcW x srcH shown at dstW x dstH.
inline cZoomParams Params(int32_t type, int32_t srcW, int32_t dstW, int32_t srcH, int32_t dstH,
                          int32_t bits = 24) {
  cZoomRequest r{srcW, dstW, srcH, dstH, bits, type};
  cZoomAxis x, y;
  cZoomParams p;
  PrepareZoom(r, &x, &y, &p);
  return p;
}

inline cZoomParams Kind(int32_t kind, int32_t method, int32_t sharpness = 0, int32_t softness = 0) {
  cZoomParams p;
  p.kind = kind;
  p.method = method;
  p.sharpness = sharpness;
  p.softness = softness;
  return p;
}

inline std::vector<Line> RandomLines(int count, size_t bytes, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<Line> lines(count, Line(bytes));
  for (auto& l : lines)
    for (auto& b : l) b = static_cast<uint8_t>(random());
  return lines;
}

inline std::vector<Line> FlatLines(int count, int pixels, const Line& pixel) {
  Line l;
  for (int i = 0; i < pixels; ++i) l.insert(l.end(), pixel.begin(), pixel.end());
  return std::vector<Line>(count, l);
}

// While it lives, the row passes take the scalar loop for every pixel (or, with false, the
// vector loops where the processor has them).
class cScalarRows {
 public:
  explicit cScalarRows(bool scalar) { AllowVectorRowLoops(!scalar); }
  ~cScalarRows() { AllowVectorRowLoops(true); }
  cScalarRows(const cScalarRows&) = delete;
  cScalarRows& operator=(const cScalarRows&) = delete;
};

// The lines a writer received as (line number, bytes) in the order they arrived.
inline std::vector<std::pair<int, Line>> Numbered(const lmtest::cCaptureWriter& writer) {
  std::vector<std::pair<int, Line>> out;
  for (const auto& l : writer.received) out.emplace_back(l.index, l.bytes);
  return out;
}

struct cRun {
  bool initialised = false;
  cPicFormat format;
  std::vector<std::pair<int, Line>> lines;
};

// Zooms `lines` (delivered as lines 0, 1, 2 ... of `in`) and records what comes out.
inline cRun RunZoomer(const cPicFormat& in, const cZoomAxis& x, const cZoomAxis& y,
                      const cZoomParams& p, const std::vector<Line>& lines) {
  zoomer z;
  cRun run;
  run.initialised = z.Init(in, x, y, p);
  run.format = z.OutputFormat();
  const int32_t bpp = (in.IsTransposed() ? y : x).bytesPerPixel;
  auto* capture = new lmtest::cCaptureWriter(static_cast<size_t>(run.format.LineLength()) * bpp);
  z.SetNext(std::unique_ptr<pic_cPicWriter>(capture));
  for (size_t i = 0; i < lines.size(); ++i) z.WriteLine(static_cast<int>(i), lines[i].data());
  z.Finish();
  run.lines = Numbered(*capture);
  return run;
}

// Whether the lines are numbered 0, 1, 2 ... count - 1.
inline bool EachOnceInOrder(const std::vector<std::pair<int, Line>>& lines, int count) {
  if (static_cast<int>(lines.size()) != count) return false;
  for (int i = 0; i < count; ++i)
    if (lines[i].first != i) return false;
  return true;
}

}  // namespace zoomtest
