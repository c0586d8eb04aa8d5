/*
 * Builds the texts of the information dialog. RefreshInfo clears the strings it rebuilds, reserves
 * room, and then feeds two sinks. cConcatInfoLines collects the general lines. cConcatExifLines
 * writes each EXIF entry to the full text and the listed tags to the selected text. Each line is
 * formatted by AppendInfoTextLine.
 */
#include "info/infotexts.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint16_t kSelectedTags[] = {
    0x010D, 0x010E, 0x010F, 0x0110, 0x0132, 0x013B, 0x8298, 0x829A, 0x829D, 0x8822, 0x8827,
    0x9003, 0x9004, 0x9204, 0x9207, 0x9209, 0x920A, 0xA002, 0xA003, 0xA402, 0xA404, 0xA405,
};

constexpr size_t kDateKept = 39;
constexpr size_t kGeneralReserve = 8000;
constexpr size_t kFullMetaReserve = 16000;
constexpr size_t kSelectedMetaReserve = 8000;

bool IsDateTag(uint16_t tag) {
  return tag == 0x0132 || tag == 0x9003 || tag == 0x9004;
}

}  // namespace

void AppendInfoTextLine(std::u16string& text, std::u16string_view label,
                        std::u16string_view value) {
  text += u"  ";
  text += label;
  text += u'\t';
  const size_t start = text.size();
  text += value;
  // Only the value's units are scanned. Codes 1 ... 31 become blanks, so a tab, CR or LF inside a
  // value can neither split the line nor add a column.
  for (auto it = text.begin() + static_cast<std::ptrdiff_t>(start); it != text.end(); ++it) {
    if (*it >= 1 && *it <= 31) *it = u' ';
  }
  text += u"\r\n";
}

void cConcatInfoLines::PutLine(int level, std::u16string_view label, std::u16string_view value) {
  // Level 0 writes only an empty line; its label and value are ignored.
  if (level == 0) {
    text_ += u"\r\n";
    return;
  }
  AppendInfoTextLine(text_, label, value);
}

bool cConcatExifLines::IsSelectedTag(uint16_t tag) {
  return tag != 0 && std::find(std::begin(kSelectedTags), std::end(kSelectedTags), tag) !=
                         std::end(kSelectedTags);
}

void cConcatExifLines::PutEntry(uint16_t tag, std::u16string_view label,
                                std::u16string_view value) {
  AppendInfoTextLine(full_, label, value);
  // Tag 0 is never selected, so entries the catalogue does not know appear only in the full text.
  if (!IsSelectedTag(tag)) return;
  if (IsDateTag(tag)) {
    // lastDate_ keeps at most kDateKept units. A date longer than that never compares equal and is
    // always written again. A non-date entry in between does not reset the last date.
    if (hasDate_ && value == lastDate_) return;
    lastDate_ = value.substr(0, kDateKept);
    hasDate_ = true;
  }
  AppendInfoTextLine(selected_, label, value);
}

void RefreshInfo(cPicInfoTexts& texts, bool full, const cInfoTextSource& source, int testLevel) {
  texts.general.clear();
  texts.hasGeneral = false;
  // A refresh that is not full leaves the metadata texts and hasMeta as they were.
  if (full) {
    texts.fullMeta.clear();
    texts.selectedMeta.clear();
    texts.hasMeta = false;
  }
  try {
    texts.general.reserve(kGeneralReserve);
    cConcatInfoLines general(texts.general);
    source.WriteInfoLines(general);
    // hasGeneral is set only once the source has written every line without an exception.
    texts.hasGeneral = true;
    if (!full) return;
    const std::shared_ptr<ExifManager> exif = source.GetExif();
    if (!exif) return;
    texts.fullMeta.reserve(kFullMetaReserve);
    texts.selectedMeta.reserve(kSelectedMetaReserve);
    cConcatExifLines meta(texts.fullMeta, texts.selectedMeta);
    // Any non-zero test level lists every entry; otherwise the short listing is used.
    const int mode = testLevel != 0 ? ExifManager::kListAll : ExifManager::kListShort;
    // hasMeta stays false when the listing produced no entry.
    if (exif->EnumerateEntries(meta, mode) > 0) texts.hasMeta = true;
  } catch (...) {
    // The texts keep what was built before the fault; the dialog shows that much.
  }
}
