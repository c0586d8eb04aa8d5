// Ties the picture file ring, the painters and the view geometry to the picture window that
// shows the pictures now (framed or full screen). It decides for every repaint which painter
// draws, keeps the turned and the resampled copy of the current picture so that later repaints
// need no resampling, starts reading the next picture ahead once the current one is complete,
// and plays GIF animations on one timer. Everything runs on the window thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "display/animtiming.h"
#include "display/convertpainter.h"
#include "display/painter.h"
#include "display/picfilering.h"
#include "display/picwindowport.h"
#include "display/viewgeometry.h"

struct cOptions;

// Why a repaint is pending. From 0x400 on a repaint is pending (zoom, scroll, turn and option
// commands wait), from 0x800 on a picture is loading (navigation and refresh wait too).
enum : int32_t {
  PENDING_NONE = 0,
  PENDING_ANIMATION = 261,
  PENDING_LAYOUT = 1026,
  PENDING_SCROLLED = 1027,
  PENDING_ROTATED_ANIMATION = 1028,
  PENDING_NEW_PICTURE = 2049,
};

// What the window's paint handler is to do around a paint.
enum : int32_t {
  JOB_END_DRAG = 1,        // end a mouse drag before painting
  JOB_WAIT_CURSOR = 2,     // show the wait cursor while painting
  JOB_REDRAW_TITLE = 4,    // redraw title or status and refresh the information afterwards
  JOB_FILE_PAINTER = 8,    // a file painter paints: results to collect
  JOB_REFRESH_STATUS = 16  // refresh the status text before painting
};

// Flags of OptionsChanged.
enum : int32_t { OPTIONS_CHANGED_ZOOM = 1 };

struct cPaintJob {
  cPaintRequest request;
  int32_t flags = 0;
  // The painter chosen; Init done. Paint it (in steps while !IsComplete) into the context.
  cPainter* painter = nullptr;
};

// Operations of Rotate.
enum : int32_t {
  TURN_ORIGINAL = 0,
  TURN_RIGHT = 1,
  TURN_HALF = 2,
  TURN_LEFT = 3,
  TURN_MIRROR_H = 4,
  TURN_MIRROR_V = 8,
};

// A stop-watch in milliseconds.
class cStopWatch {
 public:
  void Start();
  void Stop();
  // The last measured time (running: until now).
  uint64_t Ms() const;

 private:
  std::chrono::steady_clock::time_point start_{};
  uint64_t ms_ = 0;
  bool running_ = false;
};

class cPicViewController : public cPicFileRingClient {
 public:
  // The settings records and the paint context outlive the controller.
  cPicViewController(cOptions& pictureOptions, cOptions& globalOptions, cMemoryBudget& budget,
                     cScreenPaintContext& context);
  ~cPicViewController() override;
  cPicViewController(const cPicViewController&) = delete;
  cPicViewController& operator=(const cPicViewController&) = delete;

  cPicFileRing& Ring() { return ring_; }
  const cPicFileRing& Ring() const { return ring_; }
  cViewGeometry& Geometry() { return geometry_; }
  const cViewGeometry& Geometry() const { return geometry_; }
  cPicWindowPort* Window() const { return window_; }

  // Attaching and leaving.
  // After a switch between the framed and the full-screen window: loads only when a picture
  // waits for the new window.
  void AttachKeeping(cPicWindowPort* window);
  // Entering the picture window from the folder or script window: walks server from its
  // current file.
  void AttachFresh(cPicWindowPort* window, cFileNameServer* server);
  // Leaving for the folder or script window: everything is released.
  void Detach();

  // The ring's client.
  bool IsLoading() const override { return pendingReason_ >= 0x800; }
  void SaveView() override;
  void DisplayCurrent() override { Display(ring_.Current()); }
  bool WindowVariantChanged() const override;
  void ReloadAfterSwitch() override { MarkForSwitch(ring_.Current()); }
  void ReloadKeepingView() override;
  void FileChanged() override;

  // Shows a slot as a new picture.
  void Display(cPicFileSlot& slot);
  // Marks slot to be shown by the window attached next.
  void MarkForSwitch(cPicFileSlot& slot);

  // Commands; ignored while a repaint is pending.
  // Zoom operation 0-4 (ZOOM_OP_...); at is the mouse position of a wheel zoom.
  bool Zoom(int32_t operation, cAnchor at = {});
  // TURN_...
  void Rotate(int32_t operation);
  // After the settings changed; OPTIONS_CHANGED_ZOOM: the zoom settings changed, the zoom is
  // taken from them afresh.
  void OptionsChanged(int32_t flags);
  // The window's size changed.
  void Resized();
  void ScrollBy(int32_t dx, int32_t dy);
  void ScrollTo(int32_t x, int32_t y);
  // direction SCROLL_HORIZONTAL or SCROLL_VERTICAL, type SCROLL_..., position of the thumb.
  void Scroll(int32_t direction, int32_t type, int32_t position);
  // Keys of the undocumented mode: 0 next frame, 1 play or stop, 2 slower, 3 faster, 4 normal.
  void AnimationControl(int32_t operation);

  // Painting: the window asks for a painter, paints with it, and reports the end.
  void SelectPainter(cPaintJob& job);
  void AfterPaint(cPaintJob& job);
  // Timer 4.
  void TimerTick() { Tick(false); }

  // What the windows show and ask.
  int32_t PendingReason() const { return pendingReason_; }
  bool IsRepaintPending() const { return pendingReason_ >= 0x400; }
  cPicFileSlot* Slot() const { return slot_; }
  const std::u16string& CurrentFileName() const;
  // The resampled copy, else the turned copy, else the display copy.
  lm::cSharedDib ShownDib() const;
  bool IsScrollable() const { return hBar_ || vBar_; }
  bool IsTiled() const { return geometry_.tileMode == TILE_RESAMPLE; }
  int32_t ZoomPercent() const { return geometry_.ZoomPercent(); }
  bool CanZoomIn() const { return geometry_.CanZoomIn(); }
  bool CanZoomOut() const { return geometry_.CanZoomOut(); }
  const cRect& VisibleRect() const { return geometry_.VirtDibRect; }
  const cRect& VirtualRect() const { return geometry_.VirtPicRect; }
  int32_t Rotation() const { return rotation_; }
  int32_t AnimState() const { return animState_; }
  const cAnimTiming& AnimTiming() const { return animTiming_; }
  const lm::cSharedDib& RotDib() const { return rotDib_; }
  const lm::cSharedDib& PaintDib() const { return paintDib_; }
  bool PrefetchStarted() const { return prefetchStarted_; }
  uint64_t LoadMs() const { return loadTimer_.Ms(); }
  uint64_t ConvertMs() const { return convertTimer_.Ms(); }
  const cOptions& PictureOptions() const { return pictureOptions_; }
  const cOptions& GlobalOptions() const { return globalOptions_; }

 private:
  void Reset();
  void Load();
  void UpdateWindowRects();
  void ZoomFromSettings();
  void RefreshZoom();
  void PlaceNewPicture();
  void Relayout(int32_t reason);
  // Shows or hides the scroll bars the picture needs and sets their values.
  void UpdateScrollBarVisibility();
  void UpdateScrollBarValues();
  void ApplyScroll(const cScrollResult& result);
  void DropCopies();
  void ShowStatusMessage();
  void StartAnimation();
  // Prefetch once the picture is complete; true when there is nothing more to poll for.
  bool PrefetchWhenComplete();
  void ScheduleTimer();
  void Tick(bool step);
  bool Swapped() const { return (rotation_ & 1) != 0; }
  uint64_t NowMs() const;

  cOptions& pictureOptions_;
  cOptions& globalOptions_;
  cScreenPaintContext& context_;
  cPicFileRing ring_;
  cViewGeometry geometry_;
  cClearPainter clearPainter_;
  cDibDirectPainter directPainter_;
  cDibConvertPainter convertPainter_;
  cPicWindowPort* window_ = nullptr;
  cPicFileSlot* slot_ = nullptr;
  bool reloadOnAttach_ = false;
  int32_t pendingReason_ = PENDING_NONE;
  lm::cSharedDib rotDib_;
  lm::cSharedDib paintDib_;
  bool hBar_ = false;
  bool vBar_ = false;
  int32_t rotation_ = 0;
  int32_t animState_ = 0;  // 0 unknown, 1 none, 2 stopped, 3 playing
  cAnimTiming animTiming_;
  cSavedView savedView_;
  bool firstPaint_ = false;
  bool prefetchStarted_ = false;
  bool messageShown_ = false;
  cStopWatch loadTimer_;
  cStopWatch convertTimer_;
  cStopWatch directTimer_;
};
