// The title bands of the full-screen window: the information line drawn above and/or below the
// picture, how high the bands are, which item set fills them, and the text colour that stays
// readable on the window's background.
#pragma once

#include <cstdint>

struct cOptions;

// Band heights of the full-screen window by titleDisplay (0 none, 1 bottom, 2 top, 3 both): one
// text line each. The framed window has no bands.
int32_t TitleBandHeight(bool top, int32_t titleDisplay, int32_t lineHeight);

struct cBandHeights {
  int32_t top = 0;
  int32_t bottom = 0;
  bool operator==(const cBandHeights&) const = default;
};
// The band heights a paint uses: none while a scroll bar is shown, since the bands are not drawn
// then.
cBandHeights PaintBandHeights(int32_t titleDisplay, int32_t lineHeight, bool scrollBarShown);

// The item set the title's information line is built from: titleItems, or the status line's
// items when the title is set to follow the status line.
uint32_t TitleItemSet(const cOptions& options);

// Where the title text is drawn: nowhere for an empty text or a scrollable picture.
struct cTitlePlacement {
  bool top = false;
  bool bottom = false;
  bool operator==(const cTitlePlacement&) const = default;
};
cTitlePlacement TitlePlacement(int32_t titleDisplay, bool textEmpty, bool scrollable);

// The colour of text on a background colour (both 0x00BBGGRR): black on light backgrounds,
// white on dark ones.
uint32_t TextColourFor(uint32_t backColour);
