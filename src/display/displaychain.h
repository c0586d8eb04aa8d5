// The chain that takes the lines of a bitmap to the window: an optional store keeping the turned
// copy, an optional depth conversion, an optional zoomer and the display writer, which keeps
// the resampled copy and paints its rows.
#pragma once

#include <cstdint>

#include "display/displaywriter.h"
#include "display/paintgeometry.h"
#include "display/screenpaint.h"
#include "image/converters/storeconv.h"
#include "image/framework/dib.h"
#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"
#include "zoom/zoomer.h"

// The lowest depth the zoomer needs for a geometry: 1 when nothing is resampled, 8 for
// nearest neighbour (palette lines), 24 with smoothing.
int32_t ZoomerMinimumDepth(const cPaintGeometry& geometry);
// The depth lines are converted to before the zoomer: the zoomer's need, never below the
// source's depth, between 8 and 24.
int32_t DisplayDepth(int32_t required, int32_t sourceBits);

class cDisplayChain {
 public:
  enum class eBuild {
    kNothingToConvert,  // neither turned nor resampled: the bitmap can be painted as it is
    kBuilt,
    kFailed  // the display writer could not make its bitmap (the band says so)
  };

  // Builds the chain for lines of input, painting through context. keepTurned adds the store that
  // keeps the turned copy (clipped to SrcDibRect when only the visible tiles are resampled). The
  // writer shows the geometry's DibRect in its DisplayRect; deferred paints everything at the end,
  // as does a writer whose two rectangles differ in size (it is stretched then).
  eBuild Build(cScreenPaintContext& context, const cPicFormat& input, bool keepTurned,
               const cPaintGeometry& geometry, bool deferred);
  // Forgets the chain.
  void Clear();

  // Where the lines go; null until built.
  pic_cPicWriter* Head() const { return chain_.Head(); }
  // Ends the lines once; later calls do nothing.
  void Finish();

  bool HasStore() const { return store_ != nullptr; }
  bool HasZoomer() const { return zoomer_ != nullptr; }
  // Depth of the lines entering the zoomer (0 without one).
  int32_t ZoomDepth() const { return zoomDepth_; }
  const cDisplayWriter* Writer() const { return writer_; }
  // After Finish: the turned copy and the resampled copy.
  lm::cSharedDib TurnedCopy();
  lm::cSharedDib ResampledCopy();

 private:
  cPicWriterChain chain_;
  cStoreConv* store_ = nullptr;
  zoomer* zoomer_ = nullptr;
  cDisplayWriter* writer_ = nullptr;
  int32_t zoomDepth_ = 0;
  bool finished_ = false;
};
