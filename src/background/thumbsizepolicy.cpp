/*
 * Picks the size a folder's thumbnails are built at from the configured size, the item count and a
 * memory limit, and shows a message when that size shrinks or no thumbnails fit. Each evaluation
 * compares its outcome with the last one, kept in effectiveSize_, so messages appear only on a
 * change. While messages are suppressed, the evaluation is marked deferred, and Reevaluate repeats
 * it after a reset.
 */
#include "background/thumbsizepolicy.h"

#include <cstdio>
#include <string>

#include "shell/messageservice.h"
#include "shell/options.h"
#include "support/utf.h"

namespace {

// 300 MiB: the budget of all thumbnails of a folder must stay below it.
constexpr int64_t kThumbMemoryLimit = int64_t{300} << 20;

constexpr char16_t kImpossibleText[] =
    u"Die Vorschau kann nicht erstellt werden, weil der Speicherbedarf für die Vorschaubilder zu "
    u"hoch ist!\n\nUm das Problem zu beheben, müssen Sie die Anzahl der Bilder in diesem Ordner "
    u"reduzieren.";

std::u16string ReducedSizeText(int64_t count, int32_t size, int32_t reduced) {
  char text[512];
  std::snprintf(text, sizeof text,
                "Der Speicherbedarf für die Vorschaubilder dieses Ordners ist zu hoch (%lld Bilder "
                "in der Größe %dx%d)!\n\n"
                "Die Vorschaubilder werden deshalb in reduzierter Größe (%dx%d) erstellt.\n\nUm "
                "dieses Problem dauerhaft zu beheben, müssen Sie die Anzahl der Bilder in diesem "
                "Ordner verringern oder eine kleinere Vorschaubildgröße einstellen.",
                static_cast<long long>(count), size, size, reduced, reduced);
  return lm::FromUtf8(text);
}

}  // namespace

// The height is size * 3 / 4 rounded down, at 3 bytes a pixel: size 100 budgets 100 * 75 * 3 =
// 22,500 bytes an item, size 50 budgets 50 * 37 * 3 = 5,550.
int64_t ThumbBudgetBytes(int32_t size, int64_t count) {
  return int64_t{size} * (int64_t{size} * 3 / 4) * 3 * count;
}

cThumbSizePolicy::cThumbSizePolicy(const cOptions& options, cMessageService& messages)
    : options_(options), messages_(messages) {}

void cThumbSizePolicy::Reset() {
  configuredSize_ = effectiveSize_ = options_.thumbSize;
  status_ = kUndecided;
  changed_ = false;
}

void cThumbSizePolicy::Evaluate(int64_t count) {
  status_ = kUndecided;
  count_ = count;
  const int32_t size = options_.thumbSize;
  const bool autoRotate = options_.autoRotate != 0;
  // A changed setting restarts from the configured size and sets changed_, which stays set until
  // Reset.
  if (size != configuredSize_ || autoRotate != autoRotate_) {
    configuredSize_ = size;
    autoRotate_ = autoRotate;
    effectiveSize_ = size;
    changed_ = true;
  }
  if (suppressed_) deferred_ = true;
  if (count <= 0) {
    effectiveSize_ = size;
    return;
  }

  int32_t fitting = 0;
  // kThumbSizes grows, so the last candidate under the limit is the largest that fits: 2000 items
  // need 405,000,000 bytes at size 300, too many, but 259,200,000 at 240, so fitting is 240.
  if (ThumbBudgetBytes(size, count) < kThumbMemoryLimit) {
    fitting = size;
  } else {
    for (int32_t candidate : kThumbSizes)
      if (ThumbBudgetBytes(candidate, count) < kThumbMemoryLimit) fitting = candidate;
  }

  const int32_t previous = effectiveSize_;
  if (fitting >= size) {
    effectiveSize_ = size;
    status_ = kBuild;
    if (!suppressed_) deferred_ = false;
    return;
  }
  // Once the outcome is 0, later evaluations stay impossible until Reset or a changed setting
  // gives effectiveSize_ a size again; the error shows only on the step from a size to none.
  if (fitting == 0 || previous == 0) {
    if (previous > 0 && !suppressed_) {
      messages_.ShowMessage({}, kImpossibleText, MSG_ICON_ERROR, MSG_BUTTONS_OK);
      deferred_ = false;
    }
    effectiveSize_ = 0;
    status_ = kImpossible;
    return;
  }
  status_ = kBuild;
  effectiveSize_ = fitting;
  if (fitting != previous && !suppressed_) {
    // The answer does not matter: the thumbnails are made at the reduced size either way.
    messages_.ShowMessage({}, ReducedSizeText(count, size, fitting), MSG_ICON_NONE,
                          MSG_BUTTONS_OK_CANCEL);
    deferred_ = false;
  }
}

void cThumbSizePolicy::Reevaluate(int64_t count) {
  if (!deferred_) return;
  Reset();
  Evaluate(count);
}
