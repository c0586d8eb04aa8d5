/*
 * Holds the catalogue of info-line items and converts between item bit sets and their
 * configuration text. Bit n of a set selects row n of kInfoItems. A stored text is either one
 * character choosing a preset or "9," followed by comma-separated two-letter codes. ParseItemSet
 * reads that text, and ItemSetText writes it back.
 */
#include "info/itemsets.h"

#include <algorithm>

#include "support/utf.h"

// Each row holds a value, a two-letter code, the two gaps and the dialog label. The last row, all
// zero and empty, ends the table.
const cInfoItem kInfoItems[kInfoItemCount + 1] = {
    {ITEM_INFO_CODE | 0x01, u"pd", 1, 1, u"Bilddimensionen  (b x h x bits)"},
    {ITEM_INFO_CODE | 0x02, u"pv", 1, 1, u"Bildanzeige  (b x h x bits)"},
    {ITEM_INFO_CODE | 0x03, u"zp", 3, 3, u"Zoom %"},
    {ITEM_INFO_CODE | 0x04, u"lt", 3, 3, u"Ladezeit"},
    {ITEM_INFO_CODE | 0x05, u"fd", 6, 6, u"Ordnername"},
    {ITEM_INFO_CODE | 0x06, u"fn", 6, 6, u"Dateiname"},
    {ITEM_INFO_CODE | 0x07, u"fs", 3, 3, u"Dateigröße (Bytes)"},
    {ITEM_INFO_CODE | 0x08, u"fc", 3, 3, u"Kompression auf %"},
    {ITEM_INFO_CODE | 0x09, u"ft", 3, 3, u"Letzte Änderung Datei"},
    {ITEM_INFO_CODE | 0x0A, u"pn", 3, 3, u"Laufende Datei-/Zeilen-Nummer"},
    {ITEM_INFO_CODE | 0x0B, u"pa", 4, 4, u"Gif-Animations-Daten"},
    {ITEM_EXIF_TAG | 0x9003, u"to", 3, 3, u"Datum/Uhrzeit original (Metadaten)"},
    {ITEM_EXIF_TAG | 0x829A, u"ct", 3, 3, u"Belichtungszeit (Metadaten)"},
    {ITEM_EXIF_TAG | 0x829D, u"cf", 3, 3, u"Blende (Metadaten)"},
    {ITEM_EXIF_TAG | 0x8827, u"cs", 3, 3, u"Empfindlichkeit (Metadaten)"},
    {ITEM_EXIF_TAG | 0x9204, u"cb", 3, 3, u"Belichtungskorrektur (Metadaten)"},
    {ITEM_EXIF_TAG | 0x920A, u"cl", 3, 3, u"Brennweite (Metadaten)"},
    {ITEM_EXIF_TAG | 0x010E, u"de", 4, 4, u"Beschreibung (Metadaten)"},
    {ITEM_EXIF_TAG | 0x9209, u"ch", 4, 4, u"Blitz (Metadaten)"},
    {ITEM_EXIF_TAG | 0x8822, u"cp", 4, 4, u"Belichtungsprogramm (Metadaten)"},
    {ITEM_EXIF_TAG | 0xA402, u"co", 4, 4, u"Belichtungsmodus (Metadaten)"},
    {ITEM_EXIF_TAG | 0x9207, u"cm", 4, 4, u"Belichtungsmessung (Metadaten)"},
    {ITEM_EXIF_TAG | 0x010F, u"ma", 4, 4, u"Hersteller (Metadaten)"},
    {ITEM_EXIF_TAG | 0x0110, u"mo", 4, 4, u"Modell (Metadaten)"},
    {0, u"", 0, 0, u""},
};

// Pieces are split at commas. A piece that is not exactly two units or matches no code is ignored.
// For example, "fd,fn" sets bits 4 and 5, giving 0x30. After the last piece, start passes the
// text's size and the loop ends.
uint32_t CodesToItems(std::u16string_view text) {
  uint32_t items = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u',', start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view piece = text.substr(start, end - start);
    if (piece.size() == 2) {
      for (size_t bit = 0; bit < kInfoItemCount; ++bit) {
        if (piece == std::u16string_view(kInfoItems[bit].code, 2)) items |= 1u << bit;
      }
    }
    start = end + 1;
  }
  return items;
}

// Appends to out without clearing it, in bit order, and ignores bits beyond the catalogue.
void ItemsToCodes(uint32_t items, std::u16string& out) {
  bool first = true;
  for (size_t bit = 0; bit < kInfoItemCount; ++bit) {
    if (!(items & (1u << bit))) continue;
    if (!first) out += u',';
    out += std::u16string_view(kInfoItems[bit].code, 2);
    first = false;
  }
}

// The title's standard set is folder and file name. The status line's set is both picture sizes,
// zoom, load time and file name. Both carry ITEMSET_STANDARD.
uint32_t StandardItemSet(int kind) {
  return kind == ITEMSET_KIND_TITLE ? CodesToItems(u"fd,fn") | ITEMSET_STANDARD
                                    : CodesToItems(u"pd,pv,zp,lt,fn") | ITEMSET_STANDARD;
}

uint32_t ParseItemSet(std::u16string_view text, int kind, uint32_t statusLineItems) {
  // The text as the configuration buffer holds it: at most 79 characters up to a terminator.
  text = text.substr(0, std::min<size_t>(text.find(u'\0'), 79));
  while (!text.empty() && text.back() >= 1 && text.back() <= 32) text.remove_suffix(1);
  const std::u16string value = lm::ToLower(text);
  const bool title = kind == ITEMSET_KIND_TITLE;

  // An empty text means no items at all.
  if (value.empty()) return 0;
  // A single character picks a preset. For the title, "2" or "s" follows the status line and "f"
  // gives the file name only. Any other single character gives the standard set.
  if (value.size() == 1) {
    if (title && (value[0] == u'2' || value[0] == u's'))
      return (statusLineItems & ITEMSET_ITEMS) | ITEMSET_LIKE_STATUS;
    if (title && value[0] == u'f') return CodesToItems(u"fn");
    return StandardItemSet(kind);
  }
  // Only a text starting with "9," lists codes; any other longer text falls back to the standard
  // set.
  if (value.starts_with(u"9,")) return CodesToItems(std::u16string_view(value).substr(2));
  return StandardItemSet(kind);
}

// This is the inverse of ParseItemSet. Marked sets in the like-status range write "2", and other
// marked sets write "1". A plain non-zero set writes its codes, and 0 writes nothing, which reads
// back as 0.
void ItemSetText(uint32_t items, std::u16string& out) {
  if (items >= ITEMSET_STANDARD) {
    out += (items >= ITEMSET_LIKE_STATUS && items <= 0x4FFFFFFF) ? u"2" : u"1";
  } else if (items != 0) {
    out += u"9,";
    ItemsToCodes(items, out);
  }
}
