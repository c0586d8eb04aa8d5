/*
 * Keeps the entries of one parsed EXIF block and answers questions about them. Parse builds a
 * fresh list through ParseExifBlock, and the queries walk that list in its stored order. Values
 * are formatted through FormatExifEntry and labels come from the catalogue. Before a successful
 * Parse the list is null, so every query returns an empty result or 0.
 */
#include "info/exifmanager.h"

#include <new>

#include "info/exifcatalogue.h"
#include "info/exifformat.h"
#include "info/exifparser.h"
#include "support/texts.h"

namespace {

constexpr uint16_t kOrientationTag = 0x0112;

}  // namespace

std::u16string ExifLabel(uint16_t tag) {
  const cExifTagInfo& info = FindExifTag(tag);
  // The catalogue label is used only when the entry found carries this very tag and is not marked
  // unknown. Otherwise a hex label is built, so tag 0xC4A5 gives "(Unbekanntes Feld xC4A5)".
  if (info.tag == tag && info.sortKey != kExifUnknownSortKey) return info.label;
  std::u16string label;
  lm::FormatShort(label, "(Unbekanntes Feld x%04X)", static_cast<unsigned>(tag));
  return label;
}

bool ExifManager::Parse(const uint8_t* data, size_t length, int mode) {
  // The old list is dropped first, so after a failed parse the queries report nothing rather than
  // the previous picture's entries.
  list_.reset();
  try {
    auto list = std::make_unique<cExifEntryList>();
    // Only kParseMain limits the groups to IFD0 and EXIF; any other mode value parses every group.
    const int groups = mode == kParseMain ? EXIF_GROUP_IFD0 | EXIF_GROUP_EXIF : EXIF_GROUPS_ALL;
    ParseExifBlock(data, length, groups, *list);
    // The list is stored only once parsing has finished, so a bad_alloc part way through never
    // leaves a half-filled list behind.
    list_ = std::move(list);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

int ExifManager::EnumerateEntries(ExifEnumWork& sink, int mode) const {
  if (!list_) return 0;
  int listed = 0;
  for (size_t i = 0; i < list_->Size(); ++i) {
    const ExifEntry& entry = (*list_)[i];
    // The short listing skips every entry whose sort key reaches the technical key.
    if (mode == kListShort && entry.SortKey() >= kExifTechnicalSortKey) continue;
    const cExifTagInfo& info = FindExifTag(entry.Tag());
    // The sink gets the catalogue entry's tag rather than the entry's own tag.
    sink.PutEntry(info.tag, ExifLabel(entry.Tag()), FormatExifEntry(entry));
    ++listed;
  }
  return listed;
}

size_t ExifManager::FormatTag(uint16_t tag, std::u16string& out) const {
  out.clear();
  if (!list_) return 0;
  for (size_t i = 0; i < list_->Size(); ++i) {
    // Only the first match counts; later entries with the same tag in other groups are ignored.
    if ((*list_)[i].Tag() != tag) continue;
    out = FormatExifEntry((*list_)[i]);
    break;
  }
  return out.size();
}

int ExifManager::GetOrientation() const {
  if (!list_) return 0;
  for (size_t i = 0; i < list_->Size(); ++i) {
    const ExifEntry& entry = (*list_)[i];
    if (entry.Tag() != kOrientationTag || entry.Group() != EXIF_GROUP_IFD0) continue;
    // An orientation entry with more than one value or no data ends the search with 0 instead of
    // looking further.
    if (entry.Count() != 1 || !entry.HasData()) return 0;
    uint32_t value = 0;
    if (entry.Type() == EXIF_SHORT)
      value = entry.Unsigned16(0);
    else if (entry.Type() == EXIF_LONG || entry.Type() == EXIF_SLONG)
      value = entry.Unsigned32(0);
    else
      return 0;
    // Values outside 1 ... 8 give 0, the same range ExifOrientationFlags accepts.
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 0;
  }
  return 0;
}
