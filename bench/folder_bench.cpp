// Reading and sorting a folder of 100 000 files, as the folder window does when it shows one:
// the listing reads every item (one system call for the folder entry and one for the data of
// each item), classifies it, and the list view is sorted. Measured: the whole read plus the
// first sort by name (number-aware, the default), the read alone, and each sort order alone on
// the read listing. The folder is made once in the temporary folder (names like
// "Urlaub 2023 Bild 12345.jpg" with some other types and sizes) and removed at the end; with
// LUMORA_BENCH_KEEP set it is kept and its path printed.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "benchfolder.h"
#include "browse/folderlisting.h"
#include "platform/folderreader.h"
#include "shell/options.h"
#include "support/utf.h"

namespace {

using lmbench::Folder;
constexpr int kFiles = lmbench::kFolderFiles;

void BM_ReadAndSortByName(benchmark::State& state) {
  const cLocation location = Folder().Location();
  cOptions options;
  for (auto _ : state) {
    cFolderListing listing(options, SystemVolumes());
    listing.ReadFolder(location);
    listing.SortList(SORT_NAME, false);
    benchmark::DoNotOptimize(listing.Entry(eFolderView::kPictures, 0));
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReadAndSortByName)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadOnly(benchmark::State& state) {
  const cLocation location = Folder().Location();
  cOptions options;
  for (auto _ : state) {
    cFolderListing listing(options, SystemVolumes());
    benchmark::DoNotOptimize(listing.ReadFolder(location));
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only what the file system is asked (names, then the data of each item, shared out among the
// processors): the part of a read no listing can save.
void BM_ReadItemsOnly(benchmark::State& state) {
  const std::u16string path = Folder().Location().Path();
  for (auto _ : state) {
    std::vector<lm::cPathStat> items;
    ReadFolderItems(path, items);
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReadItemsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same folder read again: the re-read merges the old entries into the new ones.
void BM_RefreshSameFolder(benchmark::State& state) {
  const cLocation location = Folder().Location();
  cOptions options;
  cFolderListing listing(options, SystemVolumes());
  listing.ReadFolder(location);
  listing.SortList(SORT_NAME, false);
  for (auto _ : state) {
    listing.ReadFolder(location);
    listing.SortList(SORT_NAME, false);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_RefreshSameFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each order on the read listing; argument 1 is the key, argument 2 whether names are compared
// number-aware.
void BM_Sort(benchmark::State& state) {
  cOptions options;
  options.numericNameSort = static_cast<int32_t>(state.range(1));
  cFolderListing listing(options, SystemVolumes());
  listing.ReadFolder(Folder().Location());
  for (auto _ : state) {
    listing.SortList(static_cast<int>(state.range(0)), false);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_Sort)
    ->Args({SORT_NAME, 1})
    ->Args({SORT_NAME, 0})
    ->Args({SORT_SIZE, 1})
    ->Args({SORT_DATE, 1})
    ->Args({SORT_TYPE, 1})
    ->Args({SORT_RANDOM, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
