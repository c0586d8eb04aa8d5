// Painting into the picture window: an abstract paint surface (the window side implements it;
// an in-memory one serves tests and off-screen use) and the screen paint context through which
// the display writer and the painters paint pictures, background, band texts and the busy image.
// Colours are 0xRRGGBB.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "image/framework/dib.h"
#include "image/framework/rect.h"

// How DrawDib combines the bitmap's pixels with the surface's.
enum class eRasterOp { kCopy, kAnd, kOr };

class cPaintSurface {
 public:
  virtual ~cPaintSurface() = default;
  // The paintable area in surface coordinates.
  virtual cRect ClientRect() = 0;
  virtual void FillRect(const cRect& rect, uint32_t rgb) = 0;
  // Unscaled: the part srcTopDown of the bitmap (rows counted from the top) goes to destX, destY.
  // Parts of srcTopDown outside the bitmap are not painted.
  virtual void DrawDib(int destX, int destY, const cRect& srcTopDown, const lm::cDib& dib,
                       eRasterOp op) = 0;
  // Nearest neighbour: every destination pixel takes the source pixel it falls on.
  virtual void StretchDib(const cRect& dest, const cRect& srcTopDown, const lm::cDib& dib) = 0;
  // Height of one line of text, and the width a text takes.
  virtual int TextLineHeight() = 0;
  virtual int TextWidth(std::u16string_view text) = 0;
  // One line of text, left-aligned in box, on an opaque background.
  virtual void DrawText(const cRect& box, std::u16string_view text, uint32_t textRgb,
                        uint32_t backRgb) = 0;
  // Takes over the palette of a bitmap of 8 bits or fewer (surfaces with fewer colours).
  virtual void SetPalette(const lm::cDib&) {}
  // Makes everything painted so far visible.
  virtual void Flush() {}
};

// Paints into a 24-bit buffer, row by row. Text metrics are fixed (8 pixels a character, 16 a
// line), and each character is drawn as a 7 x 16 box of the text colour followed by one column of
// the background colour, so that tests can see where a text went.
class cMemoryPaintSurface : public cPaintSurface {
 public:
  static constexpr int kCharWidth = 8;
  static constexpr int kLineHeight = 16;

  cMemoryPaintSurface(int width, int height, uint32_t rgb = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xRRGGBB of a pixel; 0 outside the surface.
  uint32_t Pixel(int x, int y) const;
  // Row y (from the top): blue, green, red for each pixel.
  const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 3; }
  // How often Flush and SetPalette were called, and the last palette taken over.
  int FlushCount() const { return flushes_; }
  int PaletteCount() const { return palettes_; }
  const std::vector<lm::RGBQUAD>& Palette() const { return palette_; }

  cRect ClientRect() override;
  void FillRect(const cRect& rect, uint32_t rgb) override;
  void DrawDib(int destX, int destY, const cRect& srcTopDown, const lm::cDib& dib,
               eRasterOp op) override;
  void StretchDib(const cRect& dest, const cRect& srcTopDown, const lm::cDib& dib) override;
  int TextLineHeight() override;
  int TextWidth(std::u16string_view text) override;
  void DrawText(const cRect& box, std::u16string_view text, uint32_t textRgb,
                uint32_t backRgb) override;
  void SetPalette(const lm::cDib& dib) override;
  void Flush() override;

 protected:
  // The pixels, for a surface that draws text into them with a toolkit of its own.
  uint8_t* MutableRow(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 3; }

 private:

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;  // blue, green, red (the order of 24-bit bitmaps); rows top-down
  int flushes_ = 0;
  int palettes_ = 0;
  std::vector<lm::RGBQUAD> palette_;
};

// The one painting target of the picture window.
class cScreenPaintContext {
 public:
  // Paints on surface (null detaches): takes its client rectangle, sets both bands to 0 and the
  // message rectangle to the empty line across the middle.
  void Attach(cPaintSurface* surface);
  cPaintSurface* Surface() const { return surface_; }

  // Fills the client rectangle with the background colour, leaving out the title bands where
  // they lie outside the message rectangle.
  void FillBackground();
  // Fills the background area around pictureRect. The part below the picture is returned in
  // remainder for later filling when remainder is given (empty if the picture covers the area).
  void EraseOutside(const cRect& pictureRect, cRect* remainder);
  // Paints srcRect of the bitmap (rows from the top) into destRect: unscaled when both have the
  // same size, else stretched. eraseBorder fills the background around it as well.
  void PaintDib(const cRect& destRect, const cRect& srcRect, const lm::cDib& dib, bool eraseBorder);
  // The part of PaintDib(destRect, srcRect, dib, false) that source rows firstRow ... endRow-1
  // (counted from the top of the bitmap) make, with the very pixels the whole paint gives them:
  // a band of a picture that is still arriving.
  void PaintDibBand(const cRect& destRect, const cRect& srcRect, const lm::cDib& dib, int firstRow,
                    int endRow);
  // Unscaled copy of destRect's size from the source origin srcX and srcY, where srcY is the
  // bitmap row counted from the bottom that the bottom edge of destRect shows.
  void PaintDibRows(const cRect& destRect, int srcX, int srcY, const lm::cDib& dib);
  // A line of text at the top or the bottom of the client rectangle, when that band has room:
  // centred with the band beside it filled, or right-aligned when it is too wide.
  void ShowBandText(bool top, std::u16string_view text);
  // The busy image centred in the client rectangle, when an image and its mask are set.
  void ShowBusyImage();
  // Hands the palette of a bitmap of 8 bits or fewer to the surface.
  void RealizeDibPalette(const lm::cDib& dib);

  // The busy image and its mask (equal size): the mask is combined with AND, the image with OR.
  void SetBusyImage(lm::cSharedDib image, lm::cSharedDib mask);
  void SetBackColour(uint32_t rgb) { backColour_ = rgb; }
  uint32_t BackColour() const { return backColour_; }
  void SetTextColour(uint32_t rgb) { textColour_ = rgb; }
  uint32_t TextColour() const { return textColour_; }
  void SetBandHeights(int top, int bottom) {
    topBand_ = top;
    bottomBand_ = bottom;
  }
  int TopBandHeight() const { return topBand_; }
  int BottomBandHeight() const { return bottomBand_; }
  void SetMessageRect(const cRect& rect) { message_ = rect; }
  const cRect& MessageRect() const { return message_; }
  const cRect& ClientRect() const { return client_; }
  // The palette last realised.
  const std::vector<lm::RGBQUAD>& Palette() const { return palette_; }

  // The smallest rectangle holding everything painted, filled or drawn since the last call
  // (empty when nothing was), held to the client rectangle; starts afresh.
  cRect TakeDirty();

 private:
  // The area FillBackground paints.
  cRect BackgroundArea() const;
  void Fill(const cRect& rect);
  // Adds a painted rectangle to the dirty one.
  void Touch(const cRect& rect);

  cPaintSurface* surface_ = nullptr;
  std::vector<lm::RGBQUAD> palette_;
  uint32_t backColour_ = 0x000000;
  uint32_t textColour_ = 0xFFFFFF;
  cRect client_;
  cRect message_;
  cRect dirty_;
  int topBand_ = 0;
  int bottomBand_ = 0;
  lm::cSharedDib busyImage_;
  lm::cSharedDib busyMask_;
};

// The process-wide context.
cScreenPaintContext& TheScreenPaintContext();
