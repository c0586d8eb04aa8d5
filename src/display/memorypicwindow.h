// A picture window without a window: the controller paints into an in-memory surface of the
// client size, with no scroll bars and no title bands. It notes what the controller asks of it
// (a repaint, the timer, hints), so that the headless renderer and the tests can play the
// window's part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/picwindowport.h"
#include "display/screenpaint.h"

class cMemoryPicWindow : public cPicWindowPort {
 public:
  cMemoryPicWindow(int width, int height) : surface(width, height) { context.Attach(&surface); }
  ~cMemoryPicWindow() override { context.Attach(nullptr); }
  cMemoryPicWindow(const cMemoryPicWindow&) = delete;
  cMemoryPicWindow& operator=(const cMemoryPicWindow&) = delete;

  cRect ClientRect() const override { return cRect{0, 0, surface.Width(), surface.Height()}; }
  cRect WindowRect() const override { return ClientRect(); }
  int32_t BandHeight(bool) const override { return 0; }
  cScreenMetrics Metrics() const override { return metrics; }
  int32_t ScreenDepth() const override { return 24; }
  bool IsFullScreen() const override { return fullScreen; }
  bool IsMinimized() const override { return false; }
  void ShowScrollBars(bool, bool) override {}
  void SetScrollBar(int32_t, const cScrollBarValues&) override {}
  void Invalidate() override { invalid = true; }
  void ScrollContents(int32_t, int32_t) override { invalid = true; }
  void SetAnimationTimer(uint32_t ms) override { timerMs = ms; }
  void KillAnimationTimer() override { timerMs = 0; }
  void ShowHint(std::u16string_view text) override { hints.emplace_back(text); }
  void HideHint() override {}
  void RestartSlideShowClock() override {}
  void FileChanged() override {}

  // A repaint was asked for since the last call.
  bool TakeInvalid() {
    const bool was = invalid;
    invalid = false;
    return was;
  }

  cMemoryPaintSurface surface;
  cScreenPaintContext context;
  cScreenMetrics metrics;
  bool fullScreen = false;
  bool invalid = false;
  uint32_t timerMs = 0;  // the controller's timer, 0 while stopped
  std::vector<std::u16string> hints;
};
