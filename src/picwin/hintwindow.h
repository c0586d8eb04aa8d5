// The hint window in the top-left corner of a picture window: it tells what a file action did,
// or why a picture cannot be shown, until the next picture or any input. This is its behaviour
// without the window: the size it takes for a text, where it draws the text and its close mark,
// and showing a text only once while it stands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/framework/rect.h"

// Measures text in the hint window's font.
class cTextMeasure {
 public:
  virtual ~cTextMeasure() = default;
  virtual int32_t TextWidth(std::u16string_view line) const = 0;
  virtual int32_t LineHeight() const = 0;
};

// The thickness of a window border in pixels.
struct cTipBorder {
  int32_t x = 1;
  int32_t y = 1;
};

// The lines of a hint: broken at "\r\n", and at a lone "\n" as well, since some hints break their
// lines that way and the window must be high enough for every line it draws.
std::vector<std::u16string_view> SplitTipLines(std::u16string_view text);

// The window rectangle for a text: (0, 0) to the widest line plus borders and margins, and the
// lines' height plus borders and margins.
cRect TipWinRect(std::u16string_view text, const cTextMeasure& measure, cTipBorder border);
// Where the text is drawn in the client area: 8 pixels in at the left, top and bottom, 23 at the
// right, where the close mark sits.
cRect TipTextRect(const cRect& client);

struct cTipLine {
  int32_t x1, y1, x2, y2;
  bool operator==(const cTipLine&) const = default;
};
// The close mark "×" in the top-right corner of the client area: two crossing lines (drawn
// 2 pixels wide in the text colour).
std::array<cTipLine, 2> TipCloseMark(const cRect& client);

// What the hint window does on the screen.
class cTipWinPort {
 public:
  virtual ~cTipWinPort() = default;
  // Repaints with the new text, takes the rectangle and shows without taking the focus, then
  // paints at once.
  virtual void ShowAt(const cRect& rect) = 0;
  virtual void HideWindow() = 0;
  // Keeps the new hint readable for a moment before the work goes on.
  virtual void Wait(uint32_t ms) = 0;
};

// The picture window shows its hints with this wait.
inline constexpr uint32_t kHintWaitMs = 60;

class cTipWinModel {
 public:
  // Starts hidden and empty, sized for the text "Test". Both outlive this.
  cTipWinModel(cTipWinPort& port, const cTextMeasure& measure, cTipBorder border = {});
  cTipWinModel(const cTipWinModel&) = delete;
  cTipWinModel& operator=(const cTipWinModel&) = delete;

  // Shows text, then waits waitMs when that is not 0. The text that stands already is not shown
  // again (no flicker, no second wait).
  void ShowText(std::u16string_view text, uint32_t waitMs);
  // "Fehler:" above the message.
  void ShowError(std::u16string_view message);
  // Hides the window; the text is kept.
  void Hide();
  // Hides the window and forgets the text (a new picture is displayed).
  void Clear();

  const std::u16string& Text() const { return text_; }
  const cRect& Rect() const { return rect_; }
  bool IsVisible() const { return visible_; }

 private:
  cTipWinPort& port_;
  const cTextMeasure& measure_;
  cTipBorder border_;
  std::u16string text_;
  cRect rect_;
  bool visible_ = false;
};
