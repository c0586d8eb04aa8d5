// The grid's side of the thumbnails: starts a build queue for the items still without one,
// polls it on the grid's timer and stores the results into the items, dropping those of items
// that were replaced meanwhile.
#pragma once

#include <memory>
#include <string>

#include "background/thumbbuildqueue.h"
#include "background/thumbgrid.h"
#include "background/thumbrequest.h"

class cThumbSizePolicy;

class cThumbBuilder {
 public:
  // grid outlives the builder. cacheFolder: the shared cache's thumbnails folder (empty: none).
  cThumbBuilder(cThumbGrid& grid, std::u16string cacheFolder);
  ~cThumbBuilder();
  cThumbBuilder(const cThumbBuilder&) = delete;
  cThumbBuilder& operator=(const cThumbBuilder&) = delete;

  // Replaces the queue by one for the items still to be built at the policy's size (after its
  // Evaluate); when the policy allows no thumbnails, every item is marked so.
  void Restart(const cThumbSizePolicy& policy);
  // The grid's timer: hands over finished thumbnails; false when the builder is done (the timer
  // is stopped then).
  bool Poll();
  // Stores a result into its item, unless the item was replaced meanwhile.
  void ApplyResult(std::unique_ptr<cThumbResult> result);
  // Every item back to no thumbnail; they are built again at the next Restart.
  void ResetAll();
  // Stops the worker and waits for it (leaving the folder, sorting).
  void Stop();

  cThumbGrid& Grid() { return grid_; }
  bool Running() const { return queue_ != nullptr; }
  cThumbBuildQueue* Queue() { return queue_.get(); }
  int32_t Size() const { return size_; }

 private:
  cThumbGrid& grid_;
  std::u16string cacheFolder_;
  std::unique_ptr<cThumbBuildQueue> queue_;
  int itemCount_ = 0;
  int doneCount_ = 0;
  int firstOpen_ = -1;
  int32_t size_ = 0;
};
