// Reads a picture file completely into a stored 24-bit bitmap in display orientation: opens it
// with the opening procedure, streams its lines through the reduced-read chain into a store
// and completes missing lines. Used by lumora-cli and the viewer.
#pragma once

#include <cstdint>
#include <string_view>

#include "image/dib.h"
#include "image/picreader.h"
#include "image/readerfactory.h"

struct cLoadRequest {
  // The largest size wanted (0: full size). The picture is reduced by integer steps per axis
  // towards the largest size of its own proportions that fits.
  int32_t maxWidth = 0;
  int32_t maxHeight = 0;
  lm::cPicReaderCallback* callback = nullptr;
  pic_cMetaDataWriter* metaSink = nullptr;
  cReaderOptions options;
};

struct cLoadResult {
  lm::cSharedDib dib;       // null when nothing was readable
  cPicStatus status;        // the reader's (or the host's) status
  cPicFormat sourceFormat;  // the reader's output format
  fileFormat storedFormat;  // as stored in the file
  int type = FT_NONE;
  bool headerRead = false;
};

cLoadResult LoadPicture(std::u16string_view path, const cLoadRequest& request = {});
