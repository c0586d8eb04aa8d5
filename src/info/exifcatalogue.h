// The built-in catalogue of EXIF tags: English name, German label, sort key, how the value is
// formatted, the names of its values and its unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// How a tag's value becomes text.
enum class eExifFormatter : uint8_t {
  kGeneric,       // by type
  kExposureTime,  // seconds as a fraction or with decimals
  kFNumber,       // "F 2,8"
  kApexUnsigned,  // APEX value of an unsigned rational
  kApexSigned,    // APEX value of a signed rational
  kDistance,      // metres, "Unendlich", "Unbekannt"
  kZoomRatio,     // "2,0 x", "Nicht benutzt"
  kFlash,         // the flash bits
  kCopyright,     // photographer and editor
  kSubsampling,   // "YCbCr4:2:2"
  kComponents,    // "Y Cb Cr -"
  kVersion,       // "2.21"
  kNameOfByte,    // value name of one Undefined byte
  kNameOfShort,   // value name of one Short
};

// Units appended to numbers.
enum : uint8_t {
  EXIF_UNIT_NONE = 0,
  EXIF_UNIT_SECONDS = 1,
  EXIF_UNIT_METRES = 2,
  EXIF_UNIT_MILLIMETRES = 3,
  EXIF_UNIT_BCPS = 4,
  EXIF_UNIT_POINTS = 5,
  EXIF_UNIT_PIXELS = 6,
  EXIF_UNIT_STEPS = 7,
  EXIF_UNIT_APEX = 8,
  EXIF_UNIT_ISO = 9,
};

struct cExifValueName {
  int32_t value;
  const char16_t* text;
};

struct cExifTagInfo {
  uint16_t tag;
  const char* name;       // English name
  const char16_t* label;  // German label
  uint16_t sortKey;
  eExifFormatter formatter;
  std::span<const cExifValueName> valueNames;
  uint8_t unit;
};

// Entries from this sort key on are technical and left out of the short listing.
inline constexpr uint16_t kExifTechnicalSortKey = 0x900;
// The sort key of tags the catalogue does not know.
inline constexpr uint16_t kExifUnknownSortKey = 0x998;

// All 96 catalogue entries in listing order.
std::span<const cExifTagInfo> ExifCatalogue();
// The entry of a tag, or the unknown entry {0, "Unknown", "Unbekanntes Feld", 0x998, generic}.
const cExifTagInfo& FindExifTag(uint16_t tag);
// The unit's text (" s", " mm" ...); empty for EXIF_UNIT_NONE and values outside the list.
const char16_t* ExifUnitText(uint8_t unit);
// The name of a value in a table, or null when the table has none.
const char16_t* FindExifValueName(std::span<const cExifValueName> names, int32_t value);

// The parts of a flash value and the names of colour components.
std::span<const cExifValueName> ExifFlashNames();
std::span<const cExifValueName> ExifComponentNames();
