// The end of a thumbnail chain: the bilinear zoom to the thumbnail's size and the writer that
// stores it; and a converter that hands every line to a second such end as well, for the copy
// the shared cache keeps.
#pragma once

#include <cstdint>

#include "background/thumbdibwriter.h"
#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"

// Appends to chain, for 24-bit lines, a zoomer to width x height (none when the size is the
// lines' own) and a cThumbDibWriter as the terminal sink, which it returns. Null, with the chain
// as it may then be, when a part cannot be set up.
cThumbDibWriter* AppendThumbZoom(cPicWriterChain& chain, const cPicFormat& lines, int32_t width,
                                 int32_t height);

// Passes every line on, and the same lines into a branch chain of its own.
class cThumbTeeConv : public pic_cPicConverter {
 public:
  cPicWriterChain& Branch() { return branch_; }

  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;
  void Finish() override;

 private:
  cPicWriterChain branch_;
};
