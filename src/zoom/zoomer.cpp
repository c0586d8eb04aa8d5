/*
 * Chooses a pass for each axis, builds the matching row and column pass objects and connects them.
 * WriteLine hands each incoming line to the column pass, which has the row pass resample it and
 * passes output lines to the next writer. Init prepares the row pass first, because the column
 * pass sizes its buffers from the row output count. It installs the passes only after both are
 * ready.
 */
#include "zoom/zoomer.h"

#include <new>
#include <utility>

#include "zoom/blpasses.h"
#include "zoom/nnpasses.h"
#include "zoom/splpasses.h"

eZoomPass ChooseZoomPass(const cZoomAxis& axis, const cZoomParams& params) {
  const int32_t src = axis.srcSize, dst = axis.dstSize;
  // Only 3-byte pixels are smoothed; one-byte lines always get nearest neighbour or a copy.
  const bool full = axis.bytesPerPixel == 3;
  // Equal sizes mean a copy even when the counts differ.
  if (dst == src) return eZoomPass::kCopy;
  if (dst < src) {
    if (full && params.method == ZOOM_METHOD_AREA) return eZoomPass::kBlShrink2B;
    if (full && params.method == ZOOM_METHOD_AREA_EXACT) return eZoomPass::kBlTinyShrink;
    return eZoomPass::kNnShrink;
  }
  // A single source line has no neighbour to blend with.
  if (!full || axis.srcCount <= 1) return eZoomPass::kNnStretch;
  switch (params.kind) {
    case ZOOM_KIND_BILINEAR:
    case ZOOM_KIND_HERMITE:
      return eZoomPass::kBlStretch2B;
    case ZOOM_KIND_SPLINE:
    case ZOOM_KIND_SPLINE_SS:
    case ZOOM_KIND_SPLINE_SOFT:
      // Too short for four taps: two with smoothstep weights.
      if (axis.srcCount <= 3) return eZoomPass::kBlStretch2B;
      // Positive sharpness needs results clamped to 0 to 255.
      return params.sharpness > 0 ? eZoomPass::kSplClipStretch : eZoomPass::kSplStretch;
    default:
      return eZoomPass::kNnStretch;
  }
}

std::unique_ptr<zoomerofrow> MakeRowPass(eZoomPass pass) {
  switch (pass) {
    case eZoomPass::kCopy:
      return std::make_unique<cZoomRowCopy>();
    case eZoomPass::kNnStretch:
      return std::make_unique<cZoomRowNnStretch>();
    case eZoomPass::kNnShrink:
      return std::make_unique<cZoomRowNnShrink>();
    case eZoomPass::kBlStretch2B:
      return std::make_unique<cZoomRowBlStretch2B>();
    case eZoomPass::kBlShrink2B:
      return std::make_unique<cZoomRowBlShrink2B>();
    case eZoomPass::kBlTinyShrink:
      return std::make_unique<cZoomRowBlTinyShrink>();
    case eZoomPass::kSplStretch:
      return std::make_unique<cZoomRowSplStretch>();
    case eZoomPass::kSplClipStretch:
      return std::make_unique<cZoomRowSplClipStretch>();
  }
  return nullptr;
}

std::unique_ptr<zoomerofcol> MakeColumnPass(eZoomPass pass) {
  switch (pass) {
    case eZoomPass::kCopy:
      return std::make_unique<cZoomColCopy>();
    case eZoomPass::kNnStretch:
      return std::make_unique<cZoomColNnStretch>();
    case eZoomPass::kNnShrink:
      return std::make_unique<cZoomColNnShrink>();
    case eZoomPass::kBlStretch2B:
      return std::make_unique<cZoomColBlStretch2B>();
    case eZoomPass::kBlShrink2B:
      return std::make_unique<cZoomColBlShrink2B>();
    case eZoomPass::kBlTinyShrink:
      return std::make_unique<cZoomColBlTinyShrink>();
    case eZoomPass::kSplStretch:
      return std::make_unique<cZoomColSplStretch>();
    case eZoomPass::kSplClipStretch:
      return std::make_unique<cZoomColSplClipStretch>();
  }
  return nullptr;
}

zoomer::zoomer() = default;
zoomer::~zoomer() = default;

bool zoomer::Init(const cPicFormat& inputFormat, const cZoomAxis& xAxis, const cZoomAxis& yAxis,
                  const cZoomParams& params) {
  // The output format starts as the input's, with only width and height replaced below.
  inputFormat_ = outputFormat_ = inputFormat;
  // Dropping the old passes first means a failed Init leaves none, and WriteLine then does
  // nothing.
  row_.reset();
  column_.reset();
  const bool transposed = inputFormat.IsTransposed();
  const cZoomAxis& rowAxis = transposed ? yAxis : xAxis;
  const cZoomAxis& columnAxis = transposed ? xAxis : yAxis;
  int32_t rowOut = 0, columnOut = 0;
  // On an allocation failure the output size still follows the destination counts.
  try {
    auto row = MakeRowPass(ChooseZoomPass(rowAxis, params));
    auto column = MakeColumnPass(ChooseZoomPass(columnAxis, params));
    rowOut = row->InitRow(rowAxis, params);
    columnOut = column->InitColumn(columnAxis, params, rowOut);
    // Both passes are installed together, only after both have been initialised.
    row_ = std::move(row);
    column_ = std::move(column);
  } catch (const std::bad_alloc&) {
    rowOut = rowAxis.dstCount;
    columnOut = columnAxis.dstCount;
  }
  // A transposed format swaps the counts back into width and height.
  outputFormat_.width = transposed ? columnOut : rowOut;
  outputFormat_.height = transposed ? rowOut : columnOut;
  return row_ && column_;
}

void zoomer::WriteLine(int index, const uint8_t* data) {
  if (column_) column_->ProcessLine(index, data, row_.get(), next_.get());
}
