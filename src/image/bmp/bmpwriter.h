// Writes a cDib as a BMP file.
#pragma once

#include "image/framework/picfilewriter.h"

class lcPicBmpFileWriter : public lcPicFileWriter {
 public:
  // 0 for uncompressed 1, 4, 8 and 24-bit pictures; 4 for others; 5 without a picture.
  int CanWrite(const lm::cDib& dib) override;
  // 0 on success, 1 on a short write, or the CanWrite code.
  int Write(const lm::cDib& dib) override;
};
