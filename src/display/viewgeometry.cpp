/*
 * Keeps the picture view's geometry: window and band sizes, the picture size, the zoom request and
 * its resulting zoom and tiling. A zoom request is built from the picture's settings, or from a
 * saved view of the previous picture, then filled with the current sizes and distortion and turned
 * into a zoom by ApplyRequest. Zoom commands start from the settings' request and step between
 * special sizes. DecideTileMode must follow ApplyRequest to set the tile mode and the rectangles
 * that painting uses.
 */
#include "display/viewgeometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "display/tiling.h"
#include "display/zoomsteps.h"
#include "zoom/zoomparams.h"

namespace {

constexpr int32_t kMaxFactorPercent = 1638400;
constexpr int32_t kZoomCommandLimit = 16;  // the menu's zoom limits: 16/1 and 1/16

int32_t ModeOfSetting(int32_t autoZoomMode) {
  // Negative settings name the automatic modes; every other value, positive ones included, shows
  // the picture at its original size.
  switch (autoZoomMode) {
    case -1:
      return VIEW_ZOOM_FIT;
    case -2:
      return VIEW_ZOOM_FIT_IF_LARGER;
    case -3:
      return VIEW_ZOOM_HALF_AREA;
    case -4:
      return VIEW_ZOOM_FIXED;
    default:
      return VIEW_ZOOM_ORIGINAL;
  }
}

// Width to height in thousandths.
int64_t AspectPermille(int64_t w, int64_t h) {
  // A height of 0 counts as 1: 400 by 300 gives 1333.
  return w * 1000 / std::max<int64_t>(1, h);
}

}  // namespace

cViewGeometry::cViewGeometry(const cOptions& pictureOptions, const cOptions& globalOptions)
    : pictureOptions_(&pictureOptions), globalOptions_(&globalOptions) {}

void cViewGeometry::SetWindow(const cRect& client, const cRect& window, int32_t top,
                              int32_t bottom) {
  ClientRect = client;
  WindowRect = window;
  topBand = std::max(0, top);
  bottomBand = std::max(0, bottom);
  DimWin = cDim{std::max(1, client.Width()), std::max(1, client.Height())};
  // The bound height leaves out both title bands and is at least 1, so a window smaller than its
  // bands still has a paintable height.
  DimBoundWin =
      cDim{DimWin.width,
           lm::Saturate32(std::max<int64_t>(1, int64_t{client.Height()} - topBand - bottomBand))};
}

void cViewGeometry::SetPicture(int32_t width, int32_t height, bool isSwapped) {
  DimBasePic = cDim{std::max(1, width), std::max(1, height)};
  SrcPicRect = cRect{0, 0, DimBasePic.width, DimBasePic.height};
  swapped = isSwapped;
}

void cViewGeometry::FillRequestSizes(cViewZoomRequest& r) const {
  r.srcW = DimBasePic.width;
  r.srcH = DimBasePic.height;
  // With the title always visible, the zoom is bounded by the area between the bands; the full
  // window is passed as well.
  const cDim& bound = pictureOptions_->titleAlwaysVisible ? DimBoundWin : DimWin;
  r.boundW = bound.width;
  r.boundH = bound.height;
  r.fullW = DimWin.width;
  r.fullH = DimWin.height;
}

void cViewGeometry::FillRequestView(cViewZoomRequest& r) const {
  const cOptions& o = *pictureOptions_;
  r.swapped = swapped;
  // Distortion applies only when on, positive and not 100: 120 percent becomes the aspect 120/100,
  // anything else 1/1.
  const bool distorted =
      o.widthDistortOn && o.widthDistortPercent > 0 && o.widthDistortPercent != 100;
  r.aspectNum = distorted ? o.widthDistortPercent : 1;
  r.aspectDen = distorted ? 100 : 1;
}

cViewZoomRequest cViewGeometry::RequestFromSettings() const {
  const cOptions& o = *pictureOptions_;
  cViewZoomRequest r;
  r.mode = ModeOfSetting(o.autoZoomMode);
  // The percent factor is held to 1 ... 1638400 and kept over 100.
  r.num = std::clamp(o.zoomFactorPercent, 1, kMaxFactorPercent);
  r.den = 100;
  FillRequestView(r);
  FillRequestSizes(r);
  return r;
}

// Keeps the displayed size of the previous picture for the new one, measured by the sum of the
// sides: a saved 800 x 600 view and a new 100 x 50 picture give the ratio 1400/150. Does nothing
// without a valid saved view.
void cViewGeometry::KeepSection(const cSavedView& saved, cViewZoomRequest& r) const {
  if (!saved.valid) return;
  // The same displayed size, measured by the sum of the sides.
  int64_t num = int64_t{saved.sizes.dstW} + saved.sizes.dstH;
  const int64_t den = std::max<int64_t>(1, int64_t{r.srcW} + r.srcH);
  // A small picture after a large one: at most 512 times enlarged, unless that stays below
  // three screens.
  const int64_t screens =
      3 * (int64_t{std::max(1, metrics_.screenWidth)} + std::max(1, metrics_.screenHeight));
  int64_t shownDen = den;
  // When the ratio reaches kMaxFixedZoom and the shown sides would exceed three screens' sides, it
  // is capped: to kMaxFixedZoom/1 if that alone exceeds three screens, else to three screens'
  // sides over the picture's.
  if (num / den + 1 > kMaxFixedZoom && screens < num) {
    if (screens < den * kMaxFixedZoom) {
      num = kMaxFixedZoom;
      shownDen = 1;
    } else {
      num = screens;
    }
  }
  r.mode = VIEW_ZOOM_RATIO;
  r.num = lm::Saturate32(num);
  r.den = lm::Saturate32(shownDen);

  // A window-fitted view stays fitted for a picture of about the same shape.
  const bool zoomed = saved.sizes.dstW != saved.sizes.srcW || saved.sizes.dstH != saved.sizes.srcH;
  const bool fitted = saved.mode == VIEW_ZOOM_FIT || saved.mode == VIEW_ZOOM_WINDOW_SIZE ||
                      (IsAutomaticZoomMode(saved.mode) && zoomed);
  const int64_t shape = AspectPermille(r.srcW, r.srcH);
  const int64_t savedShape = AspectPermille(saved.sizes.srcW, saved.sizes.srcH);
  // Shapes within 10 thousandths match: 1333 and 1340 keep the saved fitted request in place of
  // the ratio.
  if (fitted && std::abs(shape - savedShape) <= 10) {
    r.mode = saved.mode;
    r.num = saved.num;
    r.den = saved.den;
  }
}

cZoomState cViewGeometry::ZoomFor(const cViewZoomRequest& r) const {
  return ZoomForRequest(r, metrics_, globalOptions_->keepSection != 0);
}

void cViewGeometry::ApplyRequest(const cViewZoomRequest& r) {
  request = r;
  zoom = ZoomFor(r);
  // Until DecideTileMode runs, the whole picture is one tile block.
  tileBlock = finalZoom = cZoomSizes{zoom.srcW, zoom.dstW, zoom.srcH, zoom.dstH};
}

void cViewGeometry::RefreshZoom() {
  // Re-applies the last request with the current window and picture sizes and the current
  // distortion, keeping its mode and ratio.
  cViewZoomRequest r = request;
  FillRequestView(r);
  FillRequestSizes(r);
  ApplyRequest(r);
}

bool cViewGeometry::StepRequest(bool in, cViewZoomRequest& r) const {
  const int32_t stepSet = pictureOptions_->zoomStepSet;
  // The special sizes a step stops at, first the settings' own.
  std::vector<cViewZoomRequest> requests{r};
  std::vector<cZoomStop> stops{{ZoomFor(r).Units(), false}};
  if (stepSet >= 2) {
    cViewZoomRequest special = r;
    if (r.mode == VIEW_ZOOM_FIT_IF_LARGER || r.mode == VIEW_ZOOM_HALF_AREA) {
      special.mode = VIEW_ZOOM_FIT;
      requests.push_back(special);
      stops.push_back({ZoomFor(special).Units(), false});
    }
    if (IsAutomaticZoomMode(r.mode)) {
      special.mode = VIEW_ZOOM_WINDOW_SIZE;
      requests.push_back(special);
      stops.push_back({ZoomFor(special).Units(), true});
    }
  }
  // Steps from the zoom now shown, which may differ from the one r would give.
  const cZoomStepResult step = StepZoom(zoom.Units(), in, stepSet, stops);
  if (!step.changes) return false;
  if (step.stop >= 0) {
    // The automatic request is kept, so that the size follows the window later on.
    r = requests[step.stop];
  } else if (step.zoom == kZoomUnitsPerOne) {
    r.mode = VIEW_ZOOM_ORIGINAL;
    r.num = r.den = 1;
  } else {
    r.mode = VIEW_ZOOM_RATIO;
    r.num = lm::Saturate32(step.zoom);
    // The step is stored as a ratio in zoom units.
    r.den = kZoomUnitsPerOne;
  }
  return true;
}

bool cViewGeometry::Zoom(int32_t operation, cAnchor at) {
  // Every command starts from the settings' request; an unknown operation or a step that changes
  // nothing returns false and leaves anchor, request and zoom as they were.
  cViewZoomRequest r = RequestFromSettings();
  switch (operation) {
    case ZOOM_OP_AUTO:
      break;
    case ZOOM_OP_WINDOW:
      r.mode = VIEW_ZOOM_FIT;
      break;
    case ZOOM_OP_ORIGINAL:
      r.mode = VIEW_ZOOM_ORIGINAL;
      r.num = r.den = 1;
      break;
    case ZOOM_OP_OUT:
    case ZOOM_OP_IN:
      if (!StepRequest(operation == ZOOM_OP_IN, r)) return false;
      break;
    default:
      return false;
  }
  anchor = at;
  ApplyRequest(r);
  return true;
}

void cViewGeometry::DecideTileMode() {
  const cOptions& o = *pictureOptions_;
  // Smoothing is off when the method is -1 or the mask is 0.
  const bool smoothing = !(o.smoothingMethod == -1 || o.smoothingMask == 0);
  zoomType = ZoomTypeForSetting(o.smoothingMethod, o.smoothingMask);
  const cTileDecision d = DecideTiles(zoom, DimWin.width, DimWin.height, metrics_, smoothing);
  tileMode = d.tileMode;
  tileBlock = d.tileBlock;
  finalZoom = cZoomSizes{zoom.srcW, zoom.dstW, zoom.srcH, zoom.dstH};
  SrcPicRect = cRect{0, 0, zoom.srcW, zoom.srcH};
  SrcDibRect = SrcPicRect;
  // A tiled picture keeps the source size here, as its blocks are resampled for the visible part
  // only; otherwise the whole zoomed size.
  PicRect = IsTiled() ? SrcPicRect : cRect{0, 0, zoom.dstW, zoom.dstH};
  VirtPicRect = cRect{0, 0, d.virtualW, d.virtualH};
}

bool cViewGeometry::CanZoomIn() const {
  // Below 16/1 zooming in is allowed; at the limit only when the picture fits the window and the
  // settings ask to fit it.
  if (zoom.zoomNum < kZoomCommandLimit * zoom.zoomDen) return true;
  const bool fits = zoom.dstW <= DimWin.width && zoom.dstH <= DimWin.height;
  return fits && RequestFromSettings().mode == VIEW_ZOOM_FIT;
}

bool cViewGeometry::CanZoomOut() const {
  // A 1 x 1 picture cannot be reduced.
  if (DimBasePic == cDim{1, 1}) return false;
  // Above 1/16 zooming out is allowed; at the limit only when the picture exceeds the window under
  // an automatic setting.
  if (zoom.zoomNum * kZoomCommandLimit > zoom.zoomDen) return true;
  const bool exceeds = zoom.dstW > DimWin.width || zoom.dstH > DimWin.height;
  return exceeds && IsAutomaticZoomMode(RequestFromSettings().mode);
}

cSavedView cViewGeometry::SaveView() const {
  cSavedView saved;
  // A view is worth keeping only while a picture is loaded.
  saved.valid = !SrcPicRect.IsEmpty();
  saved.mode = request.mode;
  saved.num = request.num;
  saved.den = request.den;
  saved.PosRect = PosRect;
  saved.sizes = cZoomSizes{zoom.srcW, zoom.dstW, zoom.srcH, zoom.dstH};
  return saved;
}

void cViewGeometry::Reset() {
  // Clears the paint geometry base as well as this class's own fields, except the option pointers
  // and metrics.
  static_cast<cPaintGeometry&>(*this) = cPaintGeometry{};
  ClientRect = WindowRect = PosRect = PrevPosRect = VirtDibRect = cRect{};
  anchor = cAnchor{};
  DimBasePic = DimBoundWin = DimWin = cDim{};
  zoom = cZoomState{};
  request = cViewZoomRequest{};
  tileBlock = cZoomSizes{};
  swapped = false;
  topBand = bottomBand = 0;
}

void cViewGeometry::ClearPicture() {
  // Drops only the picture's rectangles and tiling; window sizes and the zoom request stay for the
  // next picture.
  SrcPicRect = PicRect = VirtPicRect = cRect{};
  tileMode = TILE_NONE;
}
