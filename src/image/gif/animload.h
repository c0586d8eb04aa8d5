// Reads a picture as the viewer shows an animation: the first image at full size into a stored
// 24-bit bitmap, and for an animated file the frames into its animation object, to be played onto
// that bitmap. Used by lumora-cli frames, the tests and the fuzz target.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "image/framework/dib.h"
#include "image/gif/picanim.h"
#include "image/framework/picreader.h"

struct cAnimatedPicture {
  lm::cSharedDib dib;  // the stored first picture; null when nothing was readable
  std::shared_ptr<lcPicAnimBase> animation;  // null for a still picture
  cPicStatus status;                         // the reader's status after the last step
  cPicFormat sourceFormat;                   // the reader's output format
  bool headerRead = false;
};

// frameBudget is the memory the frames may take; maxPixels refuses larger first pictures
// (0: no limit) before anything is stored.
cAnimatedPicture LoadAnimatedPicture(std::u16string_view path, int64_t frameBudget,
                                     lm::cPicReaderCallback* callback = nullptr,
                                     int64_t maxPixels = 0);
