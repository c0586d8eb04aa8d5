#include "zoom/zoomer.h"

#include <new>
#include <utility>

#include "zoom/blpasses.h"
#include "zoom/nnpasses.h"
#include "zoom/splpasses.h"

cZoomPass ChooseZoomPass(const cZoomAxis& axis, const cZoomParams& params) {
  const int32_t src = axis.srcSize, dst = axis.dstSize;
  const bool full = axis.bytesPerPixel == 3;
  if (dst == src) return cZoomPass::kCopy;
  if (dst < src) {
    if (full && params.method == ZOOM_METHOD_AREA) return cZoomPass::kBlShrink2B;
    if (full && params.method == ZOOM_METHOD_AREA_EXACT) return cZoomPass::kBlTinyShrink;
    return cZoomPass::kNnShrink;
  }
  if (!full || axis.srcCount <= 1) return cZoomPass::kNnStretch;
  switch (params.kind) {
    case ZOOM_KIND_BILINEAR:
    case ZOOM_KIND_HERMITE:
      return cZoomPass::kBlStretch2B;
    case ZOOM_KIND_SPLINE:
    case ZOOM_KIND_SPLINE_SS:
    case ZOOM_KIND_SPLINE_SOFT:
      // Too short for four taps: two with smoothstep weights.
      if (axis.srcCount <= 3) return cZoomPass::kBlStretch2B;
      return params.sharpness > 0 ? cZoomPass::kSplClipStretch : cZoomPass::kSplStretch;
    default:
      return cZoomPass::kNnStretch;
  }
}

std::unique_ptr<zoomerofrow> MakeRowPass(cZoomPass pass) {
  switch (pass) {
    case cZoomPass::kCopy:
      return std::make_unique<cZoomRowCopy>();
    case cZoomPass::kNnStretch:
      return std::make_unique<cZoomRowNnStretch>();
    case cZoomPass::kNnShrink:
      return std::make_unique<cZoomRowNnShrink>();
    case cZoomPass::kBlStretch2B:
      return std::make_unique<cZoomRowBlStretch2B>();
    case cZoomPass::kBlShrink2B:
      return std::make_unique<cZoomRowBlShrink2B>();
    case cZoomPass::kBlTinyShrink:
      return std::make_unique<cZoomRowBlTinyShrink>();
    case cZoomPass::kSplStretch:
      return std::make_unique<cZoomRowSplStretch>();
    case cZoomPass::kSplClipStretch:
      return std::make_unique<cZoomRowSplClipStretch>();
  }
  return nullptr;
}

std::unique_ptr<zoomerofcol> MakeColumnPass(cZoomPass pass) {
  switch (pass) {
    case cZoomPass::kCopy:
      return std::make_unique<cZoomColCopy>();
    case cZoomPass::kNnStretch:
      return std::make_unique<cZoomColNnStretch>();
    case cZoomPass::kNnShrink:
      return std::make_unique<cZoomColNnShrink>();
    case cZoomPass::kBlStretch2B:
      return std::make_unique<cZoomColBlStretch2B>();
    case cZoomPass::kBlShrink2B:
      return std::make_unique<cZoomColBlShrink2B>();
    case cZoomPass::kBlTinyShrink:
      return std::make_unique<cZoomColBlTinyShrink>();
    case cZoomPass::kSplStretch:
      return std::make_unique<cZoomColSplStretch>();
    case cZoomPass::kSplClipStretch:
      return std::make_unique<cZoomColSplClipStretch>();
  }
  return nullptr;
}

zoomer::zoomer() = default;
zoomer::~zoomer() = default;

bool zoomer::Init(const cPicFormat& inputFormat, const cZoomAxis& xAxis, const cZoomAxis& yAxis,
                  const cZoomParams& params) {
  inputFormat_ = outputFormat_ = inputFormat;
  row_.reset();
  column_.reset();
  const bool transposed = inputFormat.IsTransposed();
  const cZoomAxis& rowAxis = transposed ? yAxis : xAxis;
  const cZoomAxis& columnAxis = transposed ? xAxis : yAxis;
  int32_t rowOut = 0, columnOut = 0;
  try {
    auto row = MakeRowPass(ChooseZoomPass(rowAxis, params));
    auto column = MakeColumnPass(ChooseZoomPass(columnAxis, params));
    rowOut = row->InitRow(rowAxis, params);
    columnOut = column->InitColumn(columnAxis, params, rowOut);
    row_ = std::move(row);
    column_ = std::move(column);
  } catch (const std::bad_alloc&) {
    rowOut = rowAxis.dstCount;
    columnOut = columnAxis.dstCount;
  }
  outputFormat_.width = transposed ? columnOut : rowOut;
  outputFormat_.height = transposed ? rowOut : columnOut;
  return row_ && column_;
}

void zoomer::WriteLine(int index, const uint8_t* data) {
  if (column_) column_->ProcessLine(index, data, row_.get(), next_.get());
}
