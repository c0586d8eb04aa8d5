// Composes a GIF image onto a white canvas of the logical screen's size: the lines of the image
// (palette indexes) become 24-bit lines (blue, green, red) of the screen, transparent pixels and
// everything outside the image white.
#pragma once

#include <cstdint>
#include <memory>

#include "image/gif/gifrecords.h"
#include "image/framework/picwriter.h"

class cGifTrueColorWriter : public pic_cPicWriter {
 public:
  // sink receives screen.height lines of screen.width pixels, 24 bits, PF_BGR.
  cGifTrueColorWriter(pic_cPicWriter* sink, const cGifScreenRecord& screen,
                      const cGifImageRecord& image, const cGifControlRecord& control);
  cGifTrueColorWriter(const cGifTrueColorWriter&) = delete;
  cGifTrueColorWriter& operator=(const cGifTrueColorWriter&) = delete;

  // Allocates the line and passes the white lines above the image on; false without memory.
  bool Init();
  // Line y of the image becomes screen line top + y.
  void WriteLine(int y, const uint8_t* data) override;
  // Passes every screen line after the last one passed on as white: the lines below the image,
  // and those of an image that ended early.
  void FinishImage();
  int LinesPassedOn() const { return passed_; }

 private:
  pic_cPicWriter* sink_;
  int32_t screenWidth_;
  int32_t screenHeight_;
  int32_t imageTop_;
  // The image clipped to the screen.
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t right_ = 0;
  int32_t bottom_ = 0;
  std::unique_ptr<uint8_t[]> line_;
  uint8_t map_[256 * 3];  // blue, green, red of every index byte
  int passed_ = 0;        // the next screen line to pass on
  bool initialised_ = false;
};
