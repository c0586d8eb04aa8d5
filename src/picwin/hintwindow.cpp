/*
 * Computes the hint window's geometry from measured text and keeps what it shows. cTipWinModel
 * sizes the rectangle for each new text, tells the port to show it there and optionally wait, and
 * tracks visibility so that Hide and Clear call the port only when the window is shown.
 */
#include "picwin/hintwindow.h"

#include <algorithm>

namespace {

// kExtraWidth equals kTextLeft + kTextRight and kExtraHeight equals kTextTop + kTextBottom, so
// TipTextRect fits exactly inside what TipWinRect adds.
constexpr int32_t kExtraWidth = 31;   // 8 left and 23 right of the text
constexpr int32_t kExtraHeight = 16;  // 8 above and below the text
constexpr int32_t kTextLeft = 8;
constexpr int32_t kTextTop = 8;
constexpr int32_t kTextRight = 23;
constexpr int32_t kTextBottom = 8;

constexpr std::u16string_view kErrorPrefix = u"Fehler:\r\n";
constexpr std::u16string_view kSizingText = u"Test";

}  // namespace

std::vector<std::u16string_view> SplitTipLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) break;
    // A CR is dropped only right before the LF, so "a\r\nb\nc" gives "a", "b" and "c". A trailing
    // LF adds an empty last line, and that line counts toward the height.
    const size_t lineEnd = end > start && text[end - 1] == u'\r' ? end - 1 : end;
    lines.push_back(text.substr(start, lineEnd - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

cRect TipWinRect(std::u16string_view text, const cTextMeasure& measure, cTipBorder border) {
  const std::vector<std::u16string_view> lines = SplitTipLines(text);
  int32_t widest = 0;
  for (std::u16string_view line : lines) widest = std::max(widest, measure.TextWidth(line));
  // For example, a widest line of 100 with a border of 1 and two lines of height 15 gives a width
  // of 100+2+31 = 133 and a height of 30+2+16 = 48.
  const int32_t width = widest + 2 * border.x + kExtraWidth;
  const int32_t height =
      measure.LineHeight() * static_cast<int32_t>(lines.size()) + 2 * border.y + kExtraHeight;
  return {0, 0, width, height};
}

cRect TipTextRect(const cRect& client) {
  return {client.left + kTextLeft, client.top + kTextTop, client.right - kTextRight,
          client.bottom - kTextBottom};
}

std::array<cTipLine, 2> TipCloseMark(const cRect& client) {
  // With client.right at 133, both strokes span x 120 to 129 and y top+3 to top+12.
  const int32_t left = client.right - 13;
  const int32_t right = client.right - 4;
  const int32_t top = client.top + 3;
  const int32_t bottom = client.top + 12;
  return {cTipLine{left, top, right, bottom}, cTipLine{left, bottom, right, top}};
}

cTipWinModel::cTipWinModel(cTipWinPort& port, const cTextMeasure& measure, cTipBorder border)
    : port_(port), measure_(measure), border_(border) {
  // Sized at once, so Rect() is usable before any text is shown.
  rect_ = TipWinRect(kSizingText, measure_, border_);
}

void cTipWinModel::ShowText(std::u16string_view text, uint32_t waitMs) {
  // The same text while visible returns without calling ShowAt or Wait. Once the window is hidden,
  // the same text shows again.
  if (visible_ && text == text_) return;
  text_.assign(text);
  rect_ = TipWinRect(text_, measure_, border_);
  visible_ = true;
  port_.ShowAt(rect_);
  if (waitMs != 0) port_.Wait(waitMs);
}

void cTipWinModel::ShowError(std::u16string_view message) {
  std::u16string text(kErrorPrefix);
  text.append(message);
  ShowText(text, kHintWaitMs);
}

void cTipWinModel::Hide() {
  if (!visible_) return;
  visible_ = false;
  port_.HideWindow();
}

void cTipWinModel::Clear() {
  Hide();
  // The text is cleared after hiding, so the next ShowText of any text shows the window.
  text_.clear();
}
