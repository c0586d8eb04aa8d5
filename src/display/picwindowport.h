// What the picture view controller needs of the picture window that shows its pictures: the
// client area and its title bands, the scroll bars, repainting and scrolling, the animation
// timer and the hint window. The framed and the full-screen window implement it; the headless
// renderer and the tests implement it without a window.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/screenmetrics.h"
#include "display/scrollbars.h"
#include "image/framework/rect.h"

class cPicWindowPort {
 public:
  virtual ~cPicWindowPort() = default;
  // The client area without scroll bars, in client coordinates.
  virtual cRect ClientRect() const = 0;
  // The client area with the scroll bars that are shown now.
  virtual cRect WindowRect() const = 0;
  // Heights of the title bands above and below the picture; 0 when there is none.
  virtual int32_t BandHeight(bool top) const = 0;
  virtual cScreenMetrics Metrics() const = 0;
  // Bits per pixel of the screen.
  virtual int32_t ScreenDepth() const = 0;
  // The window shows the pictures full screen.
  virtual bool IsFullScreen() const = 0;
  virtual bool IsMinimized() const = 0;
  // Shows or hides the bars; ClientRect follows at once.
  virtual void ShowScrollBars(bool horizontal, bool vertical) = 0;
  // direction: SCROLL_HORIZONTAL or SCROLL_VERTICAL.
  virtual void SetScrollBar(int32_t direction, const cScrollBarValues& values) = 0;
  // A repaint is due: the window asks the controller for a painter soon.
  virtual void Invalidate() = 0;
  // Moves the shown contents by dx, dy and repaints the uncovered part at once.
  virtual void ScrollContents(int32_t dx, int32_t dy) = 0;
  // Timer 4 of the controller: polling for the end of a reading and animation frames.
  virtual void SetAnimationTimer(uint32_t ms) = 0;
  virtual void KillAnimationTimer() = 0;
  // The hint window.
  virtual void ShowHint(std::u16string_view text) = 0;
  virtual void HideHint() = 0;
  // The slide show counts its interval from now.
  virtual void RestartSlideShowClock() = 0;
  // The current file changed: title and status line follow.
  virtual void FileChanged() = 0;
  // A new picture starts loading, and its header was read (or could not be).
  virtual void PictureOpening(std::u16string_view path) { (void)path; }
  virtual void PictureHeaderRead(std::u16string_view path, int32_t width, int32_t height) {
    (void)path;
    (void)width;
    (void)height;
  }
};
