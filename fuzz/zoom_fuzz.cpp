// Fuzz target of the zoom engine: sizes, smoothing, pixel size, orientation, line order and line
// data come from the input. Complete pictures delivered in order must come out exactly as the
// plain transcription of the zoom rules gives them, every output line once and in order; lines
// out of order, repeated or out of range must never make the zoomer write outside a buffer or
// pass on a line number outside the output.
//
// Input: byte 0 smoothing (types 2 ... 7, or raw parameters), byte 1 options, bytes 2 ... 9 the
// four sizes, bytes 10 ... 13 raw parameters, then line data (repeated as needed).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "../tests/zoom/zoomreference.h"
#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"
#include "zoom/zoomer.h"
#include "zoom/zoomparams.h"

namespace {

// One input stays fast: at most this many pixels in and out.
constexpr int64_t kMaxInputPixels = 1 << 14;
constexpr int64_t kMaxOutputPixels = 1 << 16;
constexpr int32_t kMaxRowWork = 1 << 17;

// Checks every line the zoomer passes on and keeps a copy for the comparison.
class cCheckingWriter : public pic_cPicWriter {
 public:
  cCheckingWriter(int lineCount, size_t lineBytes) : lineCount_(lineCount), lineBytes_(lineBytes) {}
  void WriteLine(int index, const uint8_t* data) override {
    if (index < 0 || index >= lineCount_) std::abort();
    if (static_cast<int>(lines.size()) >= lineCount_) std::abort();
    lines.emplace_back(index, zoomref::Line(data, data + lineBytes_));
  }

  std::vector<std::pair<int, zoomref::Line>> lines;

 private:
  int lineCount_;
  size_t lineBytes_;
};

// A size from two bytes: mostly small, sometimes long.
int32_t Size(const uint8_t* p) {
  const uint32_t v = uint32_t{p[0]} << 8 | p[1];
  if ((v & 0xC000) == 0xC000) return static_cast<int32_t>(v & 0x0FFF) + 1;  // up to 4096
  return static_cast<int32_t>(v % 48) + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 14) return 0;
  const uint8_t choice = data[0], options = data[1];
  int32_t srcW = Size(data + 2), dstW = Size(data + 4);
  int32_t srcH = Size(data + 6), dstH = Size(data + 8);
  if (int64_t{srcW} * srcH > kMaxInputPixels) srcH = static_cast<int32_t>(kMaxInputPixels / srcW);
  if (int64_t{dstW} * dstH > kMaxOutputPixels) dstH = static_cast<int32_t>(kMaxOutputPixels / dstW);
  // Each input line is resampled to the output line length once.
  if (int64_t{srcH} * dstW > kMaxRowWork) srcH = std::max<int32_t>(1, kMaxRowWork / dstW);
  if (int64_t{srcW} * dstH > kMaxRowWork) srcW = std::max<int32_t>(1, kMaxRowWork / dstH);
  const int32_t bits = (options & 1) ? 8 : 24;
  const bool transposed = (options & 2) != 0;
  const int order = (options >> 2) & 3;  // 0, 1: in order; 2: with strays; 3: any order

  cZoomAxis x, y;
  cZoomParams params;
  PrepareZoom(cZoomRequest{srcW, dstW, srcH, dstH, bits, 2 + choice % 6}, &x, &y, &params);
  if (choice >= 0xC0) {
    // Parameters no request gives.
    static const int32_t kKinds[] = {0, 1, 3, 4, 5, 6, 2, 7};
    params.kind = kKinds[data[10] & 7];
    params.method = (data[10] >> 3) & 3;
    params.sharpness = data[11] * 5 - 100;
    params.softness = data[12] * 5 - 100;
  }

  cPicFormat format{srcW, srcH, bits, (transposed ? PF_TRANSPOSE : 0) | (data[13] & PF_BGR)};
  const cZoomAxis& rowAxis = transposed ? y : x;
  const cZoomAxis& columnAxis = transposed ? x : y;
  const int32_t bpp = rowAxis.bytesPerPixel;
  const size_t inBytes = static_cast<size_t>(rowAxis.srcCount) * bpp;
  std::vector<zoomref::Line> lines(columnAxis.srcCount, zoomref::Line(inBytes));
  const uint8_t* pixels = data + 14;
  const size_t pixelBytes = size - 14;
  size_t at = 0;
  for (auto& line : lines)
    for (auto& b : line) b = pixelBytes ? pixels[at++ % pixelBytes] : 0;

  zoomer z;
  if (!z.Init(format, x, y, params)) return 0;
  const cPicFormat out = z.OutputFormat();
  if (out.LineCount() != columnAxis.dstCount || out.LineLength() != rowAxis.dstCount) std::abort();
  auto* sink = new cCheckingWriter(out.LineCount(), static_cast<size_t>(out.LineLength()) * bpp);
  z.SetNext(std::unique_ptr<pic_cPicWriter>(sink));

  const int count = static_cast<int>(lines.size());
  if (order <= 1) {
    for (int i = 0; i < count; ++i) z.WriteLine(i, lines[i].data());
    // Lines after the last output line are ignored.
    z.WriteLine(count - 1, lines[count - 1].data());
    z.WriteLine(0, lines[0].data());
    const auto want = zoomref::Zoom(rowAxis, columnAxis, params, lines);
    if (sink->lines != want) std::abort();
    if (static_cast<int>(want.size()) != out.LineCount()) std::abort();
    for (int i = 0; i < out.LineCount(); ++i)
      if (want[i].first != i) std::abort();
  } else {
    // Indexes from the data: out of range, repeated, backwards.
    const zoomref::Line stray(inBytes + 1, 0x5A);
    for (size_t i = 0; i < pixelBytes && i < 4096; ++i) {
      const int index = order == 2 ? static_cast<int>(i) - (pixels[i] & 3) + (pixels[i] >> 6)
                                   : static_cast<int8_t>(pixels[i]) + count / 2;
      const uint8_t* line = index >= 0 && index < count ? lines[index].data() : stray.data();
      z.WriteLine(index, line);
    }
  }
  z.Finish();
  return 0;
}
