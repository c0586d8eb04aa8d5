// Reads a picture file completely into a stored 24-bit bitmap in display orientation: opens it
// with the opening procedure, streams its lines through the reduced-read chain into a store
// and completes missing lines. Used by lumora-cli and the viewer.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "image/framework/dib.h"
#include "image/framework/picreader.h"
#include "image/framework/readerfactory.h"

struct cLoadRequest {
  // The largest size wanted (0: full size). The picture is reduced by integer steps per axis
  // towards the largest size of its own proportions that fits. A reader that can decode reduced
  // itself (JPEG: 1/2, 1/4, 1/8) is asked to, as far as its result still covers that size.
  int32_t maxWidth = 0;
  int32_t maxHeight = 0;
  // The smallest size wanted on each axis, when no largest size is given (0: full size). An axis
  // of at least twice this size is reduced on its own by the largest integer step that keeps it
  // at least this size, so that nothing is cut off at its ends; a zoom can then shrink from there.
  // A reader that can decode reduced itself is asked to, as far as its result keeps both axes at
  // least this size.
  int32_t coverWidth = 0;
  int32_t coverHeight = 0;
  // Asked for everything but the reduced decode, which the wanted size answers (unless this
  // callback asks for a stronger reduction).
  lm::cPicReaderCallback* callback = nullptr;
  pic_cMetaDataWriter* metaSink = nullptr;
  cReaderOptions options;
  // Turns the reader's line format as the picture is to be shown (its metadata orientation),
  // once the header is read and the metadata has reached metaSink. The wanted size is then
  // that of the turned picture.
  std::function<void(cPicFormat& lineFormat)> orient;
};

struct cLoadResult {
  lm::cSharedDib dib;       // null when nothing was readable
  cPicStatus status;        // the reader's (or the host's) status
  cPicFormat sourceFormat;  // the reader's output format (turned when the request asked to)
  fileFormat storedFormat;  // as stored in the file
  int type = FT_NONE;
  bool headerRead = false;
};

cLoadResult LoadPicture(std::u16string_view path, const cLoadRequest& request = {});

// The reading part of LoadPicture for a reader whose header has been read: its lines go through
// the reduced-read chain from source to target (24-bit, PF_BGR) into a stored bitmap (dib), and
// status takes the reader's status. The reader stays open. False when nothing could be read:
// the chain could not be built (status unchanged) or the bitmap not made (host error).
bool ReadIntoStore(pic_cPicFileReader& reader, const cPicFormat& source, const cPicFormat& target,
                   lm::cSharedDib& dib, cPicStatus& status);
