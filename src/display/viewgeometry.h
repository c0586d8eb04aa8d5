// The view of the shown picture: how large it is shown, which part of it is visible and where,
// and whether the zoomed picture is resampled as a whole, stretched directly or resampled tile
// block by tile block. The view controller owns one, feeds it the window and picture sizes and
// the user's zoom, scroll and turn commands, and does the window work the results ask for; the
// painters read the cPaintGeometry part.
#pragma once

#include <cstdint>

#include "display/paintgeometry.h"
#include "display/screenmetrics.h"
#include "display/scrollbars.h"
#include "display/viewzoomrequest.h"
#include "display/zoomstate.h"
#include "image/framework/rect.h"
#include "shell/options.h"

// A width and a height in pixels.
struct cDim {
  int32_t width = 1;
  int32_t height = 1;
  bool operator==(const cDim&) const = default;
};

// What the view of a picture looked like, so that the next picture can keep the section.
struct cSavedView {
  bool valid = false;
  int32_t mode = VIEW_ZOOM_ORIGINAL;
  int32_t num = 1;
  int32_t den = 1;
  cRect PosRect;
  cZoomSizes sizes;  // source and zoomed size
  bool operator==(const cSavedView&) const = default;
};

// Operations of Zoom.
enum : int32_t {
  ZOOM_OP_AUTO = 0,      // "&Autozoomgröße\t0": the size of the settings
  ZOOM_OP_WINDOW = 1,    // "Fenstergröße\t#, Num x"
  ZOOM_OP_OUT = 2,       // "V&erkleinern\t-": one step down
  ZOOM_OP_IN = 3,        // "&Vergrößern\t+": one step up
  ZOOM_OP_ORIGINAL = 4,  // "&Originalgröße\t1"
};

// Operations of RotatePosition.
enum : int32_t {
  VIEW_TURN_RIGHT = 1,
  VIEW_TURN_HALF = 2,
  VIEW_TURN_LEFT = 3,
  VIEW_MIRROR_HORIZONTAL = 4,
  VIEW_MIRROR_VERTICAL = 8,
};

// Directions and kinds of Scroll; "back" is left or up, "forward" right or down.
enum : int32_t { SCROLL_HORIZONTAL = 0, SCROLL_VERTICAL = 1 };
enum : int32_t {
  SCROLL_LINE_BACK = 0,  // 16 pixels
  SCROLL_LINE_FORWARD = 1,
  SCROLL_PAGE_BACK = 2,  // the client size less a sixteenth
  SCROLL_PAGE_FORWARD = 3,
  SCROLL_THUMB_POSITION = 4,  // to a scroll-bar position
  SCROLL_THUMB_TRACK = 5,
  SCROLL_TO_START = 6,  // the top-left corner, both directions
  SCROLL_TO_END = 7,    // the bottom-right corner, both directions
};

// What the window must do after a scroll.
enum class eScrollRepaint {
  kNothing,         // the visible part did not move
  kScrollContents,  // move the window contents by dx, dy and paint the uncovered part at once
  kRepaintAll,      // the tile blocks are resampled: drop the resampled copy, repaint everything
};

struct cScrollResult {
  eScrollRepaint repaint = eScrollRepaint::kNothing;
  int32_t dx = 0;  // how far the contents move, right and down positive
  int32_t dy = 0;
  bool operator==(const cScrollResult&) const = default;
};

class cViewGeometry : public cPaintGeometry {
 public:
  // The zoom follows pictureOptions; globalOptions.keepSection keeps a zoom just above 100 %.
  // Both records must outlive the geometry.
  cViewGeometry(const cOptions& pictureOptions, const cOptions& globalOptions);

  void SetMetrics(const cScreenMetrics& metrics) { metrics_ = metrics; }
  const cScreenMetrics& Metrics() const { return metrics_; }

  // The client rectangle, the client rectangle with the scroll bars shown now, and the heights
  // of the title bands above and below the picture.
  void SetWindow(const cRect& client, const cRect& window, int32_t top, int32_t bottom);
  // The picture as shown (after turning); isSwapped: turned by 90° or 270°.
  void SetPicture(int32_t width, int32_t height, bool isSwapped);

  // The request of the settings' automatic size, with the current sizes, turn and distortion.
  cViewZoomRequest RequestFromSettings() const;
  // The picture, bound and full sizes of a request from the current window and picture.
  void FillRequestSizes(cViewZoomRequest& r) const;
  // Turns r into the request that shows the next picture as large as the saved view showed the
  // last one (r carries the new picture's sizes).
  void KeepSection(const cSavedView& saved, cViewZoomRequest& r) const;
  void ApplyRequest(const cViewZoomRequest& r);
  // The last request again, for the current sizes, turn and distortion.
  void RefreshZoom();
  // Zoom command ZOOM_OP_...; at is the mouse position of a wheel zoom, else (-1, -1). Returns
  // false when nothing changes (a step at its limit).
  bool Zoom(int32_t operation, cAnchor at);

  // After every zoom change: resampled whole, stretched or tiled; the virtual size.
  void DecideTileMode();
  // After every zoom change: places the virtual picture relative to PrevPosRect.
  void Position();
  // Before every paint: keeps the picture in the window and sets the painted rectangles.
  void Layout();
  void DefaultPosition();
  void SetPosition(const cRect& rect) { PosRect = rect; }
  void RememberPosition() { PrevPosRect = PosRect; }
  // Moves PosRect so that the part of the picture at the client centre stays there when the
  // picture is turned or mirrored (VIEW_TURN_..., VIEW_MIRROR_...).
  void RotatePosition(int32_t operation);
  // A new picture: nothing shown, zoom 1/1 of a 1 × 1 picture.
  void Reset();
  // No picture to show.
  void ClearPicture();

  int32_t ZoomPercent() const { return zoom.Percent(); }
  bool CanZoomIn() const;
  bool CanZoomOut() const;
  cSavedView SaveView() const;

  // The scroll bars the virtual picture needs in WindowRect.
  cScrollBarsShown NeededScrollBars() const;
  // The values of the bar of a direction (SCROLL_HORIZONTAL, SCROLL_VERTICAL).
  cScrollBarValues ScrollBar(int32_t direction) const;
  // Scrolls as the scroll bars and keys ask (SCROLL_...); position is the thumb position.
  cScrollResult Scroll(int32_t direction, int32_t type, int32_t position);
  // Makes (x, y) of the virtual picture the visible origin, as far as the picture allows. The
  // caller ignores scrolling while a paint is pending.
  cScrollResult ScrollTo(int32_t x, int32_t y);

  cRect ClientRect;
  cRect WindowRect;   // the client rectangle with the scroll bars shown now
  cRect PosRect;      // the virtual picture in client coordinates
  cRect PrevPosRect;  // PosRect before the last change
  cRect VirtDibRect;  // the visible part of the virtual picture
  cAnchor anchor;     // the point a wheel zoom keeps in place
  cDim DimBasePic;    // the picture as shown (after turning)
  cDim DimBoundWin;   // the client area between the title bands
  cDim DimWin;        // the whole client area
  cZoomState zoom;
  cViewZoomRequest request;  // the last request applied
  cZoomSizes tileBlock;      // source and destination tile of each direction
  bool swapped = false;
  int32_t topBand = 0;
  int32_t bottomBand = 0;

 private:
  // The turn and the distortion of the settings.
  void FillRequestView(cViewZoomRequest& r) const;
  // The request a zoom step goes to; false when the step changes nothing.
  bool StepRequest(bool in, cViewZoomRequest& r) const;
  cZoomState ZoomFor(const cViewZoomRequest& r) const;

  const cOptions* pictureOptions_;
  const cOptions* globalOptions_;
  cScreenMetrics metrics_;
};
