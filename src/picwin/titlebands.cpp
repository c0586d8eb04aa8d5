/*
 * Works out the full-screen title bands from the titleDisplay setting: their heights and whether
 * the title is drawn at the top, the bottom or both. It also picks the item set the title uses and
 * a black or white text colour, chosen by the weighted brightness of the background.
 */
#include "picwin/titlebands.h"

#include "info/itemsets.h"
#include "shell/options.h"

namespace {

constexpr int32_t kTitleBottom = 1;
constexpr int32_t kTitleTop = 2;
// Values 1 and 2 mean one band each and 3 means both; any other value, such as 0, shows none.
constexpr int32_t kTitleBoth = 3;

bool ShowsTop(int32_t titleDisplay) {
  return titleDisplay == kTitleTop || titleDisplay == kTitleBoth;
}

bool ShowsBottom(int32_t titleDisplay) {
  return titleDisplay == kTitleBottom || titleDisplay == kTitleBoth;
}

// Every set from ITEMSET_LIKE_STATUS up to the next marker means "as the status line".
constexpr uint32_t kLikeStatusLast = ITEMSET_LIKE_STATUS | 0x0FFFFFFF;

// Brightness weights of red, green and blue in 1024ths.
constexpr uint32_t kRedWeight = 308;
constexpr uint32_t kGreenWeight = 600;
constexpr uint32_t kBlueWeight = 116;
constexpr uint32_t kBrightnessMask = 0x3FFFF;
constexpr uint32_t kLightBrightness = 132095;
// Strong green or red reads as light even when the weighted sum does not.
constexpr uint32_t kLightGreen = 208;
constexpr uint32_t kLightRed = 232;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

int32_t TitleBandHeight(bool top, int32_t titleDisplay, int32_t lineHeight) {
  return (top ? ShowsTop(titleDisplay) : ShowsBottom(titleDisplay)) ? lineHeight : 0;
}

cBandHeights PaintBandHeights(int32_t titleDisplay, int32_t lineHeight, bool scrollBarShown) {
  // While a scroll bar is shown, both heights are 0 whatever titleDisplay says.
  if (scrollBarShown) return {};
  return {TitleBandHeight(true, titleDisplay, lineHeight),
          TitleBandHeight(false, titleDisplay, lineHeight)};
}

uint32_t TitleItemSet(const cOptions& options) {
  const uint32_t title = static_cast<uint32_t>(options.titleItems);
  // A title set anywhere from ITEMSET_LIKE_STATUS to kLikeStatusLast is replaced by the status
  // line's set; values outside that range are used as they are.
  if (title >= ITEMSET_LIKE_STATUS && title <= kLikeStatusLast) {
    return static_cast<uint32_t>(options.statusLineItems);
  }
  return title;
}

cTitlePlacement TitlePlacement(int32_t titleDisplay, bool textEmpty, bool scrollable) {
  if (textEmpty || scrollable) return {};
  return {ShowsTop(titleDisplay), ShowsBottom(titleDisplay)};
}

uint32_t TextColourFor(uint32_t backColour) {
  const uint32_t red = backColour & 0xFF;
  const uint32_t green = (backColour >> 8) & 0xFF;
  const uint32_t blue = (backColour >> 16) & 0xFF;
  // The weights add up to 1024, so the sum is at most 261120. Example: grey 0x808080 gives 128 ×
  // 1024 = 131072, which is not above kLightBrightness, and green and red at 128 are below their
  // limits, so the text is white.
  const uint32_t brightness =
      (red * kRedWeight + green * kGreenWeight + blue * kBlueWeight) & kBrightnessMask;
  const bool light = brightness > kLightBrightness || green > kLightGreen || red > kLightRed;
  return light ? kBlack : kWhite;
}
