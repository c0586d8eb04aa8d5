/*
 * Routes libtiff's process-wide warning and error handlers to a per-thread callback. The handlers
 * are installed only once. Each scope object sets the calling thread's target and puts the
 * previous one back on destruction, so scopes can nest.
 */
#include "image/tiff/tiffmessages.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace lm {

namespace {

// While this is null, Report drops the thread's messages.
thread_local cPicReaderCallback* messageTarget = nullptr;

void Report(const char* label, const char* module, const char* format, va_list args) {
  cPicReaderCallback* target = messageTarget;
  if (!target) return;
  char text[512] = "";
  // The text is cut at 511 characters, and a null format leaves it empty.
  if (format) std::vsnprintf(text, sizeof text, format, args);
  char message[1024];
  std::snprintf(message, sizeof message, "%s (%s)", text, module ? module : "");
  target->LibraryMessage(label, message);
}

void OnWarning(const char* module, const char* format, va_list args) {
  Report("TIFF Warning", module, format, args);
}

void OnError(const char* module, const char* format, va_list args) {
  Report("TIFF Error", module, format, args);
}

}  // namespace

void InstallTiffMessageHandlers() {
  // Installed once: setting them again while another thread's reading reports would race.
  static std::once_flag installed;
  std::call_once(installed, [] {
    TIFFSetWarningHandler(OnWarning);
    TIFFSetErrorHandler(OnError);
  });
}

cTiffMessageScope::cTiffMessageScope(cPicReaderCallback* callback) : previous_(messageTarget) {
  messageTarget = callback;
}

cTiffMessageScope::~cTiffMessageScope() {
  messageTarget = previous_;
}

}  // namespace lm
