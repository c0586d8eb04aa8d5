// libtiff reports warnings and errors through handlers that are the same for the whole process.
// Each reading thread names the callback its messages go to; messages of a thread that names
// none are dropped.
#pragma once

#include "image/framework/picreader.h"

namespace lm {

// Installs the process-wide handlers (once).
void InstallTiffMessageHandlers();

// While it lives, the library's messages on this thread go to the callback as "TIFF Warning" or
// "TIFF Error" with the text "message (module)".
class cTiffMessageScope {
 public:
  explicit cTiffMessageScope(cPicReaderCallback* callback);
  ~cTiffMessageScope();
  cTiffMessageScope(const cTiffMessageScope&) = delete;
  cTiffMessageScope& operator=(const cTiffMessageScope&) = delete;

 private:
  cPicReaderCallback* previous_;
};

}  // namespace lm
