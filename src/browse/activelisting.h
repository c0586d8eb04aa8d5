// The folder window's listing as everyone else reaches it: the newest listing shown in a folder
// window takes the slot, and leaves it when it goes.
#pragma once

class cFolderListing;
struct cFolderCounts;

class cActiveListing {
 public:
  // The active listing, or nullptr while there is none.
  cFolderListing* Get() const { return listing_; }
  // The counters of the active listing's list view; all 0 while there is no listing.
  const cFolderCounts& Counts() const;

  // Called by the listing itself.
  void Enter(cFolderListing* listing) { listing_ = listing; }
  void Leave(const cFolderListing* listing) {
    if (listing_ == listing) listing_ = nullptr;
  }

 private:
  cFolderListing* listing_ = nullptr;
};
