/*
 * Stores the builder's results on the bound entry, wrapping the bitmap as a cDibEntryThumbnail;
 * EntryThumbnailDib reads bitmaps back only from that wrapper.
 */
#include "browse/ui/entrythumbitem.h"

#include <memory>
#include <utility>

const lm::cDib* EntryThumbnailDib(const cDirEntry& entry) {
  const auto* kept = dynamic_cast<const cDibEntryThumbnail*>(entry.thumbnail.get());
  // A thumbnail of another kind, a missing bitmap or one without a header all count as none.
  return kept && kept->Dib() && kept->Dib()->header() ? kept->Dib().get() : nullptr;
}

void cEntryThumbItem::TakeThumbnail(lm::cSharedDib thumbnail, int32_t width, int32_t height,
                                    int32_t bits, uint8_t state) {
  if (thumbnail)
    entry_->thumbnail = std::make_unique<cDibEntryThumbnail>(std::move(thumbnail));
  else
    entry_->thumbnail.reset();
  entry_->width = width;
  entry_->height = height;
  entry_->bits = bits;
  entry_->thumbState = state;
}

void cEntryThumbItem::DropThumbnail(uint8_t state) {
  entry_->thumbnail.reset();
  entry_->thumbState = state;
}
