/*
 * Lets a picture load turn itself by its EXIF orientation. Attach makes this object the metadata
 * sink and installs a line-format hook. The hook applies whatever orientation PutMetaData has
 * stored by the time it runs.
 */
#include "display/autorotate.h"

#include "info/exifmanager.h"
#include "info/exiforientation.h"

void cAutoRotate::Attach(cLoadRequest& request) {
  request.metaSink = this;
  request.orient = [this](cPicFormat& lineFormat) {
    lm::ApplyExifOrientation(lineFormat, orientation_);
  };
}

void cAutoRotate::PutMetaData(int kind, const uint8_t* data, size_t length) {
  // Only metadata of kind 1 is parsed. A block that fails to parse sets the orientation back to 0.
  if (kind != 1) return;
  ExifManager exif;
  orientation_ = exif.Parse(data, length, ExifManager::kParseMain) ? exif.GetOrientation() : 0;
}
