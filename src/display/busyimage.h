// The busy image shown while a picture is expected to take long: an hourglass of 32 x 48 pixels
// in 16 colours, and its mask (white where the background stays, black where the image goes).
#pragma once

#include "image/framework/dib.h"

struct cBusyImage {
  lm::cSharedDib image;  // 4 bits: black wherever the mask is white
  lm::cSharedDib mask;   // 1 bit of the same size
};

// Makes both bitmaps; either is null, or without header, when memory is short.
cBusyImage MakeBusyImage();
