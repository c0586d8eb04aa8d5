// The folder window's list over a folder of 100 000 files (the folder of benchfolder.h), in a
// window of 800 x 600 on Qt's offscreen platform (QT_QPA_PLATFORM is set to it unless given):
// - from reading the folder to the first painted list (read, sort, model, selection, paint);
// - one scroll step of a page, and a jump to the end, each painted;
// - the memory the list adds to the listing (heap bytes of the pane after ShowListing, counter
//   "list_heap_MB"), beside the listing's own ("listing_heap_MB").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QScrollBar>
#include <memory>

#include "benchfolder.h"
#include "browse/folderlisting.h"
#include "browse/ui/filelistwin.h"
#include "browse/ui/filepickhost.h"
#include "browse/ui/filepickwin.h"
#include "browse/ui/iconservice.h"
#include "shell/options.h"

namespace {

using lmbench::Folder;

QApplication& App() {
  static int argc = 1;
  static char name[] = "folder_list_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

class cBenchHost : public cFilePickHost {
 public:
  void OpenSelected() override {}
  void GoUp() override {}
  void FilePaneFocused() override {}
  std::u16string TakeStartFileName() override { return {}; }
  void DropStartFileRequest() override {}
  cEntryKey& SelectKey() override { return key_; }

 private:
  cEntryKey key_;
};

double HeapMB() {
  return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The pane of a folder window with its settings, shown.
struct cPane {
  cPane() : icons(0), pick(listing, options, icons, host) {
    options.fileSortKey = SORT_NAME;
    options.folderViewMode = 1;
    pick.resize(800, 600);
    pick.show();
  }
  cOptions options;
  cFolderListing listing{options, SystemVolumes()};
  cIconService icons;
  cBenchHost host;
  cFilePickWin pick;
};

// Paints the visible rows into a pixmap, as the screen's paint would, whether or not the
// offscreen window was exposed yet.
void Paint(cFilePickWin& pick) {
  benchmark::DoNotOptimize(pick.ListWin().viewport()->grab().cacheKey());
}

void BM_ReadToFirstPaintedList(benchmark::State& state) {
  App();
  const cLocation location = Folder().Location();
  for (auto _ : state) {
    state.PauseTiming();
    auto pane = std::make_unique<cPane>();
    state.ResumeTiming();
    pane->listing.ReadFolder(location);
    pane->pick.ShowListing();
    Paint(pane->pick);
    state.PauseTiming();
    pane.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadToFirstPaintedList)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page down, painted; at the end it starts at the top again.
void BM_ScrollPageStep(benchmark::State& state) {
  App();
  cPane pane;
  pane.listing.ReadFolder(Folder().Location());
  pane.pick.ShowListing();
  Paint(pane.pick);
  QScrollBar* bar = pane.pick.ListWin().verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    Paint(pane.pick);
  }
}
BENCHMARK(BM_ScrollPageStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// From the top to the end and back, each painted.
void BM_ScrollToEnd(benchmark::State& state) {
  App();
  cPane pane;
  pane.listing.ReadFolder(Folder().Location());
  pane.pick.ShowListing();
  QScrollBar* bar = pane.pick.ListWin().verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(bar->value() == bar->maximum() ? 0 : bar->maximum());
    Paint(pane.pick);
  }
}
BENCHMARK(BM_ScrollToEnd)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Memory(benchmark::State& state) {
  App();
  const cLocation location = Folder().Location();
  for (auto _ : state) {
    cOptions options;
    const double start = HeapMB();
    auto listing = std::make_unique<cFolderListing>(options, SystemVolumes());
    listing->ReadFolder(location);
    listing->SortList(SORT_NAME, false);
    const double read = HeapMB();
    cPane pane;
    const double empty = HeapMB();
    pane.listing.ReadFolder(location);
    pane.pick.ShowListing();
    Paint(pane.pick);
    const double shown = HeapMB();
    state.counters["listing_heap_MB"] = read - start;
    // The pane with the same listing, less the listing and the empty pane.
    state.counters["list_heap_MB"] = shown - empty - (read - start);
  }
}
BENCHMARK(BM_Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
