/*
 * Builds the chain of sinks that lines of an input format pass through on their way to the window.
 * When there is a store, lines are first converted to 24 bits and stored. When there is
 * resampling, they are converted to the zoomer's depth and zoomed. They are then brought to 24
 * bits and given to the display writer as the terminal. The raw pointers store_, zoomer_ and
 * writer_ point into sinks that chain_ owns, so Clear resets them together with the chain.
 */
#include "display/displaychain.h"

#include <algorithm>
#include <memory>

#include "image/converters/colorconv.h"
#include "zoom/zoomparams.h"

namespace {

// The bitmap format of the store and of the writer: the lines' size, always 24-bit BGR.
cPicFormat Stored(const cPicFormat& lines) {
  return cPicFormat{lines.width, lines.height, 24, PF_BGR};
}

// Appends a depth conversion of lines to bits; returns the format that leaves it.
cPicFormat AppendDepth(cPicWriterChain& chain, const cPicFormat& lines, int32_t bits) {
  auto conv = std::make_unique<cColorConv>();
  conv->Init(lines, bits);
  const cPicFormat out = conv->OutputFormat();
  chain.Append(std::move(conv));
  return out;
}

}  // namespace

// Prepares the zoom as for 24-bit lines only to learn its kind and method; just a zoom of no kind
// with nearest neighbour gets by with 8 bits.
int32_t ZoomerMinimumDepth(const cPaintGeometry& geometry) {
  if (!geometry.NeedsResample()) return 1;
  cZoomAxis x, y;
  cZoomParams params;
  PrepareZoom(geometry.ZoomRequest(24), &x, &y, &params);
  return params.kind == ZOOM_KIND_NONE && params.method == ZOOM_METHOD_NEAREST ? 8 : 24;
}

int32_t DisplayDepth(int32_t required, int32_t sourceBits) {
  // For example, required 1 with a 4-bit source gives 4, raised to 8; required 24 with an 8-bit
  // source gives 24; a required value above 24 is cut to 24 first.
  return std::clamp(std::max(std::min(required, 24), sourceBits), 8, 24);
}

void cDisplayChain::Clear() {
  chain_.Clear();
  store_ = nullptr;
  zoomer_ = nullptr;
  writer_ = nullptr;
  zoomDepth_ = 0;
  finished_ = false;
}

cDisplayChain::eBuild cDisplayChain::Build(cScreenPaintContext& context, const cPicFormat& input,
                                           bool keepTurned, const cPaintGeometry& g,
                                           bool deferred) {
  Clear();
  const bool resample = g.NeedsResample();
  // The chain stays empty here, so Head is null.
  if (!keepTurned && !resample) return eBuild::kNothingToConvert;

  cPicFormat lines = input;
  if (keepTurned) {
    // The store keeps 24-bit rows only.
    if (lines.bits != 24) lines = AppendDepth(chain_, lines, 24);
    auto store = std::make_unique<cStoreConv>();
    const bool clipped = g.tileMode == TILE_RESAMPLE;
    // When the store cannot be initialised it is dropped and the lines keep their format, but the
    // 24-bit conversion before it stays in the chain.
    if (store->Init(Stored(lines), lines, clipped ? &g.SrcDibRect : nullptr)) {
      lines = store->OutputFormat();
      store_ = store.get();
      chain_.Append(std::move(store));
    }
  }
  if (resample) {
    zoomDepth_ = DisplayDepth(ZoomerMinimumDepth(g), lines.bits);
    if (zoomDepth_ != lines.bits) lines = AppendDepth(chain_, lines, zoomDepth_);
    cZoomAxis x, y;
    cZoomParams params;
    // The zoom is prepared a second time, now for the depth the lines really have.
    PrepareZoom(g.ZoomRequest(zoomDepth_), &x, &y, &params);
    auto zoom = std::make_unique<zoomer>();
    zoom->Init(lines, x, y, params);
    lines = zoom->OutputFormat();
    zoomer_ = zoom.get();
    chain_.Append(std::move(zoom));
  }
  // The writer keeps 24-bit rows: palette lines zoomed by nearest neighbour are expanded after
  // the zoomer, where there are the fewest of them.
  if (lines.bits != 24) lines = AppendDepth(chain_, lines, 24);

  auto writer = std::make_unique<cDisplayWriter>(context);
  // A size difference between the two rectangles makes the writer paint only at Finish.
  const bool stretched =
      g.DibRect.Width() != g.DisplayRect.Width() || g.DibRect.Height() != g.DisplayRect.Height();
  const bool ok =
      writer->Init(Stored(lines), lines, deferred || stretched, g.DisplayRect, g.DibRect);
  // Set before the check, so that Clear can reset it again on failure.
  writer_ = writer.get();
  chain_.SetTerminal(std::move(writer));
  if (!ok) {
    Clear();
    return eBuild::kFailed;
  }
  return eBuild::kBuilt;
}

void cDisplayChain::Finish() {
  // Guards against an empty chain and against ending the lines twice.
  if (finished_ || !chain_.Head()) return;
  finished_ = true;
  chain_.Head()->Finish();
}

lm::cSharedDib cDisplayChain::TurnedCopy() {
  if (!store_) return nullptr;
  // The bitmap is shared before it is taken, as with the writer below.
  store_->Writer().ShareDib();
  return store_->Writer().SharedDib();
}

lm::cSharedDib cDisplayChain::ResampledCopy() {
  if (!writer_) return nullptr;
  writer_->ShareDib();
  return writer_->SharedDib();
}
