/*
 * Builds the sink end of a thumbnail chain, and a converter that copies every line into a second
 * chain. AppendThumbZoom adds a bilinear zoomer only when the size changes, then the writer.
 * cThumbTeeConv passes the palette, each line and Finish to its branch's head before its own part.
 */
#include "background/thumbchain.h"

#include <memory>

#include "zoom/zoomer.h"
#include "zoom/zoomparams.h"

cThumbDibWriter* AppendThumbZoom(cPicWriterChain& chain, const cPicFormat& lines, int32_t width,
                                 int32_t height) {
  if (lines.bits != 24 || width <= 0 || height <= 0) return nullptr;
  cPicFormat zoomed = lines;
  if (width != lines.width || height != lines.height) {
    // Bilinear: linear weights stretching, the area average shrinking (exact below a quarter).
    const cZoomRequest request{lines.width, width, lines.height, height, 24, ZOOM_TYPE_BILINEAR};
    cZoomAxis x, y;
    cZoomParams params;
    PrepareZoom(request, &x, &y, &params);
    auto zoom = std::make_unique<zoomer>();
    // A zoomer that fails to set up is never appended; a failure at the writer, however, leaves
    // the zoomer in the chain.
    if (!zoom->Init(lines, x, y, params)) return nullptr;
    zoomed = zoom->OutputFormat();
    chain.Append(std::move(zoom));
  }
  // The bitmap is upright, blue, green, red, whatever order the lines come in.
  const cPicFormat stored{zoomed.width, zoomed.height, 24,
                          (zoomed.flags & ~(PF_TRANSPOSE | PF_MIRROR)) | PF_BGR};
  auto writer = std::make_unique<cThumbDibWriter>();
  if (!writer->Init(stored, zoomed)) return nullptr;
  return static_cast<cThumbDibWriter*>(chain.SetTerminal(std::move(writer)));
}

void cThumbTeeConv::SetPalette(const uint8_t* palette, int count, int kind) {
  if (branch_.Head()) branch_.Head()->SetPalette(palette, count, kind);
  pic_cPicConverter::SetPalette(palette, count, kind);
}

void cThumbTeeConv::WriteLine(int index, const uint8_t* data) {
  if (branch_.Head()) branch_.Head()->WriteLine(index, data);
  // The branch gets each line first, then the main chain's next converter, both with the same data
  // pointer.
  if (next_) next_->WriteLine(index, data);
}

void cThumbTeeConv::Finish() {
  if (branch_.Head()) branch_.Head()->Finish();
  pic_cPicConverter::Finish();
}
