/*
 * Turns a directory entry into the strings shown for it. The size and date texts serve both the
 * column texts and the thumbnail tooltip, which joins name, long date, size and picture data into
 * lines. The picture columns give text only once the entry holds a positive depth.
 */
#include "browse/entrytexts.h"

#include <cstdio>

#include <ctime>

#include "support/dates.h"
#include "support/numbers.h"
#include "support/utf.h"

namespace {

// Whole seconds of a time in nanoseconds, rounded down also before 1970.
std::time_t WholeSeconds(int64_t nanoseconds) {
  // Integer division truncates toward zero, so the remainder fixes times before 1970: -1500000000
  // ns gives -1 here, the remainder -500000000 is negative, and the step below makes it -2, the
  // floor.
  int64_t seconds = nanoseconds / 1000000000;
  if (nanoseconds % 1000000000 < 0) --seconds;
  return static_cast<std::time_t>(seconds);
}

// The digits of std::to_string are ASCII, so widening each char to char16_t gives the same text.
std::u16string Decimal(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string EntrySizeText(const cDirEntry& entry) {
  return entry.type == EntryType::File ? lm::FormatGroupedUInt64(entry.size) : std::u16string();
}

std::u16string EntryDateText(const cDirEntry& entry, bool longForm) {
  if ((entry.type != EntryType::Folder && entry.type != EntryType::File) || entry.lastWrite == 0)
    return {};
  const std::time_t seconds = WholeSeconds(entry.lastWrite);
  return longForm ? lm::FormatDateTimeLong(seconds) : lm::FormatDateTimeShort(seconds);
}

std::u16string EntryColumnText(const cDirEntry& entry, int32_t column) {
  switch (column) {
    case ENTRY_COLUMN_NAME:
      return entry.displayName;
    case ENTRY_COLUMN_SIZE:
      return EntrySizeText(entry);
    case ENTRY_COLUMN_DATE:
      return EntryDateText(entry, false);
    default:
      break;
  }
  // Until the entry holds a positive depth, every picture column stays empty, whatever width and
  // height hold.
  if (entry.bits <= 0) return {};
  switch (column) {
    case ENTRY_COLUMN_WIDTH:
      return Decimal(entry.width);
    case ENTRY_COLUMN_HEIGHT:
      return Decimal(entry.height);
    case ENTRY_COLUMN_BITS:
      return Decimal(entry.bits);
    case ENTRY_COLUMN_PIXELS: {
      // Widths and heights of up to 2^31 each: the product needs 64 bits.
      const int64_t pixels = int64_t{entry.width} * entry.height;
      // A negative width or height gives a negative product, for example -2 * 3 = -6, and so an
      // empty cell instead of a huge unsigned number.
      return pixels >= 0 ? lm::FormatGroupedUInt64(static_cast<uint64_t>(pixels))
                         : std::u16string();
    }
    default:
      return {};
  }
}

std::u16string ThumbTipText(const cDirEntry* entry) {
  // With no entry the reply still has three lines: the name placeholder, an empty date, and an
  // empty size followed by the unit.
  if (!entry) return u"???\n\n B";
  std::u16string text = entry->displayName.empty() ? u"???" : entry->displayName;
  text += u'\n';
  text += EntryDateText(*entry, true);
  text += u'\n';
  text += EntrySizeText(*entry);
  text += u" B";
  // The dimension line is added only when all three values are positive, so a picture that was
  // never read gets just three lines.
  if (entry->width > 0 && entry->height > 0 && entry->bits > 0) {
    char line[64];
    std::snprintf(line, sizeof line, "\n%d x %d x %d Bit", entry->width, entry->height,
                  entry->bits);
    text += lm::FromUtf8(line);
  }
  return text;
}
