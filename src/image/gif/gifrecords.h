// The records of a GIF file as the reader keeps them (logical screen, image descriptor, graphic
// control extension) and the status codes of the GIF reader with their German messages.
#pragma once

#include <cstdint>
#include <string_view>

// Status codes of the GIF reader.
enum : int {
  GIF_OK = 0,
  GIF_NOT_GIF = 1,          // bad signature, short header, no image, LZW data missing
  GIF_DAMAGED = 2,          // short image descriptor, colour table or control extension
  GIF_UNEXPECTED_END = 3,   // a data sub-block or its size byte is missing or short
  GIF_BAD_CODE = 4,         // an LZW code above the next free code
  GIF_NO_PREVIOUS = 5,      // the next free code while there is no previous code
  GIF_NO_MEMORY = 6,        // a buffer cannot be had, or the picture budget is too small
  GIF_BAD_CODE_SIZE = 7,    // LZW minimum code size outside 2 ... 8
  GIF_TOO_LARGE = 8,        // output above 65536 per side or 0x42000000 pixels
  GIF_END_OF_FILE = 9,      // end of file while looking for more images (never shown)
  GIF_NO_ANIMATION = 10,    // the file holds one image only
  GIF_ANIM_TOO_LARGE = 11,  // the frames exceed the animation budget
  GIF_BAD_IMAGE = 12,       // an image of size 0, no colour bits, or outside the screen
};

// The German message of a status code (empty for codes outside the table).
std::u16string_view GifMessage(int code);

// The logical screen and the global colour table.
struct cGifScreenRecord {
  int32_t width = 0;
  int32_t height = 0;
  int32_t aspectNumerator = 1;
  int32_t aspectDenominator = 1;
  int colorResolution = 0;
  int globalBits = 0;  // (packed & 7) + 1, also without a global table
  uint8_t globalPalette[256 * 3] = {};
  int background = 0;
  bool hasGlobal = false;
  bool is89a = false;
};

// One image descriptor and its local colour table.
struct cGifImageRecord {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int localBits = 0;
  uint8_t localPalette[256 * 3] = {};
  bool hasLocal = false;
  bool interlaced = false;
};

// The last graphic control extension read.
struct cGifControlRecord {
  int32_t delay = 0;  // milliseconds
  int transparentIndex = 0;
  int disposal = 0;
  bool transparent = false;
  bool userInput = false;
  bool present = false;
};
