// Turning a picture read in one go by its EXIF orientation, as the viewer does with automatic
// rotation on: keeps the orientation the reader hands over with its metadata and turns the
// reader's line format by it (lumora-cli convert --auto-rotate, lumora --print-to).
#pragma once

#include "image/framework/loadpicture.h"
#include "image/framework/picreader.h"

class cAutoRotate : public pic_cMetaDataWriter {
 public:
  // Makes the loading hand this object the metadata and turn the picture by its orientation.
  // The object must outlive the loading.
  void Attach(cLoadRequest& request);

  void PutMetaData(int kind, const uint8_t* data, size_t length) override;
  // The orientation 1 ... 8 of the EXIF block, 0 when there was none.
  int Orientation() const { return orientation_; }

 private:
  int orientation_ = 0;
};
