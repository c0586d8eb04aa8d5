// The folder listing's entries as items of the thumbnail builder: an entry keeps the bitmap the
// builder made for it together with the picture's size and depth, which the list's columns show
// as well.
#pragma once

#include "background/thumbgrid.h"
#include "browse/folderlisting.h"

// A thumbnail kept with an entry.
class cDibEntryThumbnail : public cEntryThumbnail {
 public:
  explicit cDibEntryThumbnail(lm::cSharedDib dib) : dib_(std::move(dib)) {}
  const lm::cSharedDib& Dib() const { return dib_; }

 private:
  lm::cSharedDib dib_;
};

// The entry's thumbnail bitmap; null when it has none.
const lm::cDib* EntryThumbnailDib(const cDirEntry& entry);

// One entry of a listing seen as a builder's item; bound to its entry anew at every lookup, so
// an item never outlives a new reading of the folder.
class cEntryThumbItem : public cThumbItem {
 public:
  void Bind(const cFolderListing* listing, cDirEntry* entry) {
    listing_ = listing;
    entry_ = entry;
  }

  uint32_t Id() const override { return entry_->serial; }
  std::u16string FullPath() const override { return listing_->FullPath(*entry_); }
  uint8_t ThumbState() const override { return entry_->thumbState; }
  void TakeThumbnail(lm::cSharedDib thumbnail, int32_t width, int32_t height, int32_t bits,
                     uint8_t state) override;
  void DropThumbnail(uint8_t state) override;

 private:
  const cFolderListing* listing_ = nullptr;
  cDirEntry* entry_ = nullptr;
};
