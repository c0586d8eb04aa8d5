// The thumbnail grid in a window over a folder of pictures, timed: how long until every cell
// on the first screen shows its thumbnail, and, after scrolling to the end, how long until the
// last screen is filled and how many cells between the two screens were filled before it.
//
//   thumbgrid_timing ORDNER --cache-dir DIR [--window BxH] [--hold SEKUNDEN]
//
// Prints "erste Seite <n> Zellen <ms> ms", "letzte Seite <n> Zellen <ms> ms" and
// "dazwischen vorher <k>". --hold keeps the window open afterwards (to look at it).
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "browse/folderlisting.h"
#include "browse/ui/filethumbwin.h"
#include "shell/messageservice.h"
#include "shell/options.h"
#include "support/utf.h"

namespace {

// The grid, noting which cells were filled while the last screen was still waiting.
class cTimedGrid : public cFileThumbWin {
 public:
  using cFileThumbWin::cFileThumbWin;
  void ItemChanged(int index) override {
    if (betweenEnd > betweenFirst && index >= betweenFirst && index < betweenEnd) ++between;
    cFileThumbWin::ItemChanged(index);
  }
  int betweenFirst = 0;
  int betweenEnd = 0;
  int between = 0;
};

bool Filled(cFileThumbWin& grid, int first, int count) {
  for (int i = first; i < first + count; ++i)
    if (grid.EntryAt(i)->thumbState < THUMB_FAILED) return false;
  return true;
}

// Milliseconds until the cells first ... first + count all have their thumbnails.
qint64 WaitFilled(cFileThumbWin& grid, int first, int count) {
  QElapsedTimer clock;
  clock.start();
  // Sleeps until the next event (the grid's poll timer at the latest), leaving the cores to
  // the builder.
  while (!Filled(grid, first, count) && clock.elapsed() < 120000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return clock.elapsed();
}

// Runs the event loop for ms milliseconds, or until done() holds.
template <typename Done>
void Wait(int ms, Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

int Usage() {
  std::fprintf(
      stderr, "Aufruf: thumbgrid_timing ORDNER --cache-dir DIR [--window BxH] [--hold SEKUNDEN]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* folder = nullptr;
  const char* cacheDir = nullptr;
  int width = 1000, height = 700, hold = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cache-dir") == 0 && i + 1 < argc)
      cacheDir = argv[++i];
    else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc &&
             std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
      ++i;
    else if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc)
      hold = std::atoi(argv[++i]);
    else if (!folder && argv[i][0] != '-')
      folder = argv[i];
    else
      return Usage();
  }
  // Never the user's cache.
  if (!folder || !cacheDir) return Usage();

  cOptions options;
  options.thumbSize = 100;
  cFolderListing listing(options, SystemVolumes());
  const std::optional<cLocation> location = cLocation::FromPath(lm::FromUtf8(folder));
  if (!location) return Usage();
  listing.ReadFolder(*location);
  listing.SortList(SORT_NAME, false);
  cStderrMessageService messages;
  cTimedGrid grid(options, messages, lm::FromUtf8(cacheDir));
  grid.SetListing(&listing);
  grid.resize(width, height);
  grid.show();
  Wait(5000, [&] { return grid.windowHandle() && grid.windowHandle()->isExposed(); });

  grid.Refresh();
  int first = 0, count = 0;
  grid.VisibleRange(first, count);
  const qint64 firstScreen = WaitFilled(grid, first, count);
  std::printf("erste Seite %d Zellen %lld ms\n", count, static_cast<long long>(firstScreen));
  const int firstEnd = first + count;

  grid.ScrollToPosition(grid.Layout().MaxScroll());
  grid.VisibleRange(first, count);
  grid.betweenFirst = firstEnd;
  grid.betweenEnd = first;
  const qint64 lastScreen = WaitFilled(grid, first, count);
  std::printf("letzte Seite %d Zellen %lld ms\n", count, static_cast<long long>(lastScreen));
  std::printf("dazwischen vorher %d von %d\n", grid.between, std::max(first - firstEnd, 0));
  std::fflush(stdout);
  if (hold > 0) Wait(hold * 1000, [] { return false; });
  grid.StopBackgroundWork(PICK_WORK_SHOWN);
  return 0;
}
