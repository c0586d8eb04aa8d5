// Expands palette lines of a stored bitmap to one byte per pixel or to 24-bit blue, green, red
// for the display chain.
#pragma once

#include <cstdint>
#include <memory>

#include "image/framework/dib.h"
#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"

class cColorConv : public pic_cPicConverter {
 public:
  // Lines of input are converted to targetBits (8 or 24; 24 gives blue, green, red). Lines of
  // the same depth are passed on unchanged; other pairs pass nothing.
  void Init(const cPicFormat& input, int targetBits);
  const cPicFormat& OutputFormat() const { return output_; }

  // Takes PAL_QUAD palettes (those of a bitmap); hands the palette on when the output still
  // has one.
  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;

 private:
  lm::RGBQUAD palette_[256] = {};
  std::unique_ptr<uint8_t[]> buffer_;
  int bufferLength_ = 0;  // pixels
  cPicFormat input_;
  cPicFormat output_;
};
