// What one reading of a picture for the display produces. The reader host's worker thread writes
// it; the window thread reads each part only after the hand-over point that publishes it: the
// header event (formats, status, EXIF, the display copy being created), the data event (the first
// frame complete, the status after reading, the animation) and the end of the thread (the rest).
#pragma once

#include <memory>
#include <string>

#include "image/framework/dib.h"
#include "image/framework/picformat.h"
#include "image/framework/picreader.h"

class ExifManager;
class lcPicAnimBase;
class cPicFileSlot;

struct cReadJobData {
  cPicFileSlot* slot = nullptr;  // owner of the host
  std::u16string path;
  // As the reader reports it; width and height exchanged when an EXIF orientation transposes.
  fileFormat pictureSize;
  // The lines the reader delivers, with the orientation applied.
  cPicFormat lineFormat;
  // The stored display copy: 24 bits, possibly halved.
  cPicFormat targetFormat;
  // The status of the header phase (published by the header event), after reading the picture
  // (by the data event) and at the end (after the thread ended).
  cPicStatus status;
  cPicStatus readStatus;
  cPicStatus finalStatus;
  std::shared_ptr<ExifManager> exif;
  // The display copy; exists from the end of the header phase on and fills while lines arrive.
  lm::cSharedDib dib;
  std::shared_ptr<lcPicAnimBase> anim;
};
