#include "browse/entrytexts.h"

#include <cstdio>
#include <ctime>

#include "support/dates.h"
#include "support/numbers.h"
#include "support/utf.h"

std::u16string EntryDateLong(const cDirEntry& entry) {
  if ((entry.type != EntryType::File && entry.type != EntryType::Folder) || entry.lastWrite == 0)
    return {};
  // Whole seconds, rounded down also before 1970.
  int64_t seconds = entry.lastWrite / 1000000000;
  if (entry.lastWrite % 1000000000 < 0) --seconds;
  return lm::FormatDateTimeLong(static_cast<std::time_t>(seconds));
}

std::u16string EntrySizeText(const cDirEntry& entry) {
  return entry.type == EntryType::File ? lm::FormatGroupedUInt64(entry.size) : std::u16string();
}

std::u16string ThumbTipText(const cDirEntry* entry) {
  if (!entry) return u"???\n\n B";
  std::u16string text = entry->displayName.empty() ? u"???" : entry->displayName;
  text += u'\n';
  text += EntryDateLong(*entry);
  text += u'\n';
  text += EntrySizeText(*entry);
  text += u" B";
  if (entry->width > 0 && entry->height > 0 && entry->bits > 0) {
    char line[64];
    std::snprintf(line, sizeof line, "\n%d x %d x %d Bit", entry->width, entry->height,
                  entry->bits);
    text += lm::FromUtf8(line);
  }
  return text;
}
