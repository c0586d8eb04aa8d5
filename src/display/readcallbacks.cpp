/*
 * Feeds the reader the display's reduction and the host's abort flag, and keeps the parsed EXIF
 * block of a reading.
 */
#include "display/readcallbacks.h"

#include "display/targetformat.h"
#include "info/exifmanager.h"

int cPicViewCallback::QueryReduction(int width, int height, int) {
  return DisplayReduction(width, height, maxPixels_);
}

bool cPicViewCallback::IsAborted() {
  return abortFlag_ && abortFlag_->load(std::memory_order_relaxed);
}

void cMetaSaver::PutMetaData(int kind, const uint8_t* data, size_t length) {
  if (kind != 1 || !data || length == 0) return;
  // A kind-1 block that fails to parse also drops any block kept before it, so Exif() returns null
  // then.
  auto exif = std::make_shared<ExifManager>();
  if (exif->Parse(data, length, ExifManager::kParseMain))
    exif_ = std::move(exif);
  else
    exif_.reset();
}
