/*
 * Runs the thumbs command: it reads the arguments, lists the folder's pictures in name order and
 * lets the thumbnail builder make their thumbnails. cCliThumbGrid is the grid the builder works
 * against. It reports every item as visible. Each time the builder calls ItemChanged, it writes
 * that item's thumbnail as a BMP into the target folder and prints one line. The builder switches
 * its poll timer on and off through the grid, and the command polls the builder every few
 * milliseconds while that timer runs. Afterwards it counts the items' states for the summary line
 * and the exit code.
 */
#include "cli/thumbscommand.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "background/thumbbuilder.h"
#include "background/thumbcache.h"
#include "background/thumbgrid.h"
#include "background/thumbsizepolicy.h"
#include "browse/folderlisting.h"
#include "cli/clicommon.h"
#include "context/appcontext.h"
#include "shell/options.h"
#include "support/filesystem.h"
#include "support/nativepath.h"
#include "support/utf.h"

namespace {

constexpr const char* kThumbsUsage =
    "Aufruf: lumora-cli thumbs ORDNER ZIEL [--size N] [--no-cache] [--cache-dir ORDNER] "
    "[--auto-rotate]\n"
    "\n"
    "Erstellt die Vorschaubilder aller Bilder des Ordners (nach Namen sortiert) und speichert\n"
    "jedes als ZIEL/NAME.bmp.\n"
    "  --size N            Größe: 50, 60, 70, 80, 100, 120, 140, 160, 200, 240 oder 300\n"
    "                      (Vorgabe: die Einstellung, 100)\n"
    "  --no-cache          den gemeinsamen Vorschaubild-Cache des Desktops weder lesen noch\n"
    "                      schreiben\n"
    "  --cache-dir ORDNER  dieser Ordner statt ~/.cache/thumbnails\n"
    "  --auto-rotate       nach der EXIF-Ausrichtung drehen\n";

// How long the poll loop sleeps between two looks at the builder.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// One picture of the folder as the builder sees it; its thumbnail is written out as soon as it
// arrives and not kept.
class cCliThumbItem : public cThumbItem {
 public:
  // id is the listing entry's serial, path is what the builder reads, and name gives both the BMP
  // file name and the name in the report line.
  cCliThumbItem(uint32_t id, std::u16string path, std::u16string name)
      : id_(id), path_(std::move(path)), name_(std::move(name)) {}

  uint32_t Id() const override { return id_; }
  std::u16string FullPath() const override { return path_; }
  uint8_t ThumbState() const override { return state_; }
  // Keeps the bitmap only until ItemChanged takes it out. The fourth argument is not used.
  void TakeThumbnail(lm::cSharedDib thumbnail, int32_t width, int32_t height, int32_t,
                     uint8_t state) override {
    thumbnail_ = std::move(thumbnail);
    width_ = width;
    height_ = height;
    state_ = state;
  }
  // A state without a bitmap: ItemChanged then writes no file and reports by the state alone.
  void DropThumbnail(uint8_t state) override {
    thumbnail_.reset();
    state_ = state;
  }

  const std::u16string& Name() const { return name_; }
  // Moves the bitmap out, so each bitmap handed over is written at most once.
  lm::cSharedDib TakeDib() { return std::move(thumbnail_); }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Used when the BMP cannot be written, so an item the builder made still counts as failed in its
  // line and in the summary.
  void MarkFailed() { state_ = THUMB_FAILED; }

 private:
  uint32_t id_;
  std::u16string path_;
  std::u16string name_;
  lm::cSharedDib thumbnail_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  // An item the builder never reaches keeps THUMB_NONE and is counted as failed.
  uint8_t state_ = THUMB_NONE;
};

// The grid of the command: every item counts as visible; a finished thumbnail is written to the
// target folder and reported in a line.
class cCliThumbGrid : public cThumbGrid {
 public:
  cCliThumbGrid(std::string targetFolder, std::FILE* out)
      : targetFolder_(std::move(targetFolder)), out_(out) {}

  // Filled before the builder starts. Item hands out pointers into this vector, so it must not
  // grow once the builder runs.
  std::vector<cCliThumbItem> items;
  // Switched by the builder through StartPollTimer and StopPollTimer. The command's poll loop runs
  // as long as it is true.
  bool timerRunning = false;

  int ItemCount() const override { return static_cast<int>(items.size()); }
  cThumbItem* Item(int index) override {
    return index >= 0 && index < ItemCount() ? &items[static_cast<size_t>(index)] : nullptr;
  }
  void VisibleRange(int& first, int& count) const override {
    first = 0;
    count = ItemCount();
  }
  // The file is TARGET/NAME.bmp, with the display name in UTF-8. A failed write marks the item
  // failed before its line is printed. The line holds the name, the width and height last handed
  // over (0x0 when none came) and the outcome word.
  void ItemChanged(int index) override {
    cCliThumbItem& item = items[static_cast<size_t>(index)];
    const std::string name = lm::ToUtf8(item.Name());
    if (const lm::cSharedDib dib = item.TakeDib())
      if (!WriteBmpFile(*dib, targetFolder_ + '/' + name + ".bmp")) item.MarkFailed();
    // Any state other than built or message, THUMB_NONE included, reads as failed.
    const char* outcome = item.ThumbState() == THUMB_BUILT     ? "erstellt"
                          : item.ThumbState() == THUMB_MESSAGE ? "mit Meldung"
                                                               : "fehlgeschlagen";
    std::fprintf(out_, "%s\t%dx%d\t%s\n", TabField(item.Name()).c_str(), item.Width(),
                 item.Height(), outcome);
  }
  void StartPollTimer() override { timerRunning = true; }
  void StopPollTimer() override { timerRunning = false; }

 private:
  std::string targetFolder_;
  std::FILE* out_;
};

// Prints the message on stderr and returns kNothing, the exit code for wrong arguments and
// unavailable folders.
int Fail(const char* message) {
  std::fprintf(stderr, "lumora-cli: %s\n", message);
  return kNothing;
}

// True only for a value found in kThumbSizes.
bool IsThumbSize(long size) {
  for (int32_t s : kThumbSizes)
    if (s == size) return true;
  return false;
}

}  // namespace

int RunThumbsCommand(cAppContext& context, int argc, char** argv, std::FILE* out) {
  const char* folder = nullptr;
  const char* target = nullptr;
  cOptions options;
  bool noCache = false;
  const char* cacheDir = nullptr;
  // Options may stand before, between or after the two positional arguments. An unknown "--"
  // option or a third positional argument prints the usage instead.
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--size") {
      char* end = nullptr;
      // A value such as "100px" is refused because end stops at 'p'. A missing value is caught by
      // the i + 1 >= argc test before end is read.
      const long size = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
      if (i + 1 >= argc || *end != '\0' || !IsThumbSize(size))
        return Fail("--size erwartet 50, 60, 70, 80, 100, 120, 140, 160, 200, 240 oder 300");
      options.thumbSize = static_cast<int32_t>(size);
      ++i;
    } else if (arg == "--no-cache") {
      noCache = true;
    } else if (arg == "--cache-dir") {
      // An empty folder name is refused, just like a missing one.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return Fail("--cache-dir erwartet einen Ordner");
      cacheDir = argv[++i];
    } else if (arg == "--auto-rotate") {
      options.autoRotate = 1;
    } else if (arg.starts_with("--") || (folder && target)) {
      return PrintUsage(kThumbsUsage);
    } else if (!folder) {
      folder = argv[i];
    } else {
      target = argv[i];
    }
  }
  if (!folder || !target) return PrintUsage(kThumbsUsage);

  const std::optional<cLocation> location = cLocation::FromPath(lm::FromUtf8(folder));
  if (!location || !lm::FolderExists(location->Path())) {
    std::fprintf(stderr, "lumora-cli: Der Ordner \"%s\" ist nicht verfügbar.\n", folder);
    return kNothing;
  }
  ::mkdir(target, 0777);
  if (!lm::FolderExists(lm::FromUtf8(target))) {
    std::fprintf(stderr, "lumora-cli: Der Zielordner \"%s\" kann nicht angelegt werden.\n",
                 target);
    return kNothing;
  }

  cFolderListing listing(options, SystemVolumes());
  listing.ReadFolder(*location);
  listing.SortList(SORT_NAME, false);
  cCliThumbGrid grid(target, out);
  // Only the picture view of the listing is used, in the name order set just above.
  const int count = listing.ViewSize(eFolderView::kPictures);
  // Reserving the full count keeps the vector from reallocating while it is filled.
  grid.items.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const cDirEntry& entry = *listing.Entry(eFolderView::kPictures, i);
    grid.items.emplace_back(entry.serial, listing.FullPath(entry), entry.displayName);
  }

  // An empty folder name stands for --no-cache. Otherwise --cache-dir wins over the default cache
  // folder.
  const std::u16string cacheFolder =
      noCache ? std::u16string() : cacheDir ? lm::FromUtf8(cacheDir) : DefaultThumbCacheFolder();
  // The policy is reset and evaluated for the number of pictures before the builder's Restart uses
  // it.
  cThumbSizePolicy policy(options, context.services.Messages());
  policy.Reset();
  policy.Evaluate(count);
  {
    // The builder lives only in this block, so it is gone before the items are counted.
    cThumbBuilder builder(grid, cacheFolder);
    builder.Restart(policy);
    // If the builder never starts its poll timer, the loop is skipped entirely.
    while (grid.timerRunning) {
      std::this_thread::sleep_for(kPollInterval);
      builder.Poll();
    }
  }

  int built = 0, withMessage = 0, failed = 0;
  for (const cCliThumbItem& item : grid.items) {
    if (item.ThumbState() == THUMB_BUILT)
      ++built;
    else if (item.ThumbState() == THUMB_MESSAGE)
      ++withMessage;
    else
      ++failed;
  }
  std::fprintf(out, "Vorschaubilder: %d erstellt, %d mit Meldung, %d fehlgeschlagen\n", built,
               withMessage, failed);
  // A failed flush of the output ends the command with kNothing, even when every thumbnail was
  // made.
  if (std::fflush(out) != 0) return Fail("Fehler beim Schreiben der Ausgabe");
  // A single failed item, a failed write included, makes the whole run report kReadWithError.
  return failed > 0 ? kReadWithError : kComplete;
}
