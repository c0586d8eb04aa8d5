// The EXIF metadata of one picture: parsing the block a reader hands over, listing its entries
// for the picture information and answering single tags and the orientation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "info/exifentry.h"

// Receives the entries of a listing.
class ExifEnumWork {
 public:
  virtual ~ExifEnumWork() = default;
  // tag is the catalogue's tag, 0 for tags the catalogue does not know.
  virtual void PutEntry(uint16_t tag, std::u16string_view label, std::u16string_view value) = 0;
};

class ExifManager {
 public:
  // Parse modes: the IFDs a picture's own information needs, or every IFD.
  static constexpr int kParseMain = 1;  // IFD0 and EXIF IFD
  static constexpr int kParseAll = 0;   // also IFD1, GPS and Interoperability
  // Listing modes: every entry, or the short listing without technical entries.
  static constexpr int kListAll = 0;
  static constexpr int kListShort = 2;

  // Replaces the entries with those of the block. False only when memory is short.
  bool Parse(const uint8_t* data, size_t length, int mode);
  // Hands each entry in listing order to the sink; returns how many it received.
  int EnumerateEntries(ExifEnumWork& sink, int mode) const;
  // The formatted value of the first entry with this tag (empty when there is none) and its
  // length.
  size_t FormatTag(uint16_t tag, std::u16string& out) const;
  // The orientation 1 ... 8 that IFD0 gives as a single integer, else 0.
  int GetOrientation() const;

  // The parsed entries; null before a successful Parse.
  const cExifEntryList* Entries() const { return list_.get(); }

 private:
  std::unique_ptr<cExifEntryList> list_;
};

// The label a listing shows for a tag: the catalogue's German label, or for unknown tags
// "(Unbekanntes Feld xC4A5)".
std::u16string ExifLabel(uint16_t tag);
