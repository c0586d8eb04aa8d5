/*
 * Holds the fixed tables that describe EXIF tags for display. Each kCatalogue entry ties a tag
 * number to its English name, German label, sort key, formatter, value-name table and unit.
 * FindExifTag searches the catalogue in order and falls back to kUnknown. FindExifValueName maps a
 * number to its label in one of the k* tables, and ExifUnitText maps a unit code to the suffix
 * that follows a number. All data is constexpr with static storage, so the returned references,
 * spans and string pointers stay valid for the whole run.
 */
#include "info/exifcatalogue.h"

#include <algorithm>
#include <iterator>

namespace {

using F = eExifFormatter;

// Value names for the Compression tag, read through kNameOfShort. Value 6 prints
// "JPEG-Komprimierung", while a value missing here, such as 7, prints "7 (Bedeutung unbekannt)".
constexpr cExifValueName kCompression[] = {{1, u"Unkomprimiert"}, {6, u"JPEG-Komprimierung"}};
// PhotometricInterpretation names only 2 and 6; any other value prints as its number.
constexpr cExifValueName kPhotometric[] = {{2, u"RGB"}, {6, u"YCbCr"}};
// The Orientation tag's values 1 to 8; 0 or anything above 8 falls back to the number.
constexpr cExifValueName kOrientation[] = {
    {1, u"Oben - Links"}, {2, u"Oben - Rechts"}, {3, u"Unten - Rechts"}, {4, u"Unten - Links"},
    {5, u"Links - Oben"}, {6, u"Rechts - Oben"}, {7, u"Rechts - Unten"}, {8, u"Links - Unten"}};
// PlanarConfiguration values 1 and 2.
constexpr cExifValueName kPlanar[] = {{1, u"Nacheinander"}, {2, u"In Ebenen"}};
// Shared by ResolutionUnit and FocalPlaneResolutionUnit. Value 1 has no name here, so it prints as
// "1 (Bedeutung unbekannt)".
constexpr cExifValueName kResolutionUnit[] = {{2, u"Zoll"}, {3, u"cm"}};
// YCbCrPositioning values 1 and 2.
constexpr cExifValueName kYCbCrPositioning[] = {{1, u"Zentriert"}, {2, u"Auf Punkt"}};
// ExposureProgram 0 to 8 are all named, so only values above 8 fall back to the number.
constexpr cExifValueName kExposureProgram[] = {{0, u"Undefiniert"},
                                               {1, u"Manuell"},
                                               {2, u"Automatik"},
                                               {3, u"Zeitautomatik"},
                                               {4, u"Blendenautomatik"},
                                               {5, u"Kreativ (große Tiefenschärfe)"},
                                               {6, u"Sport (kurze Verschlusszeit)"},
                                               {7, u"Porträt (Einstellung auf Vordergrund)"},
                                               {8, u"Landschaft (Einstellung auf Hintergrund)"}};
// MeteringMode names 0 to 6 and 255; values 7 to 254 print as numbers.
constexpr cExifValueName kMeteringMode[] = {
    {0, u"Unbekannt"}, {1, u"Integral"},          {2, u"Integral mittenbetont"},
    {3, u"Spot"},      {4, u"Multi-Spot"},        {5, u"Mehrfeld"},
    {6, u"Selektiv"},  {255, u"Sonstige Methode"}};
// LightSource has gaps, such as 5 to 8 and 16, and those values print with "(Bedeutung
// unbekannt)".
constexpr cExifValueName kLightSource[] = {{0, u"Unbekannt"},
                                           {1, u"Tageslicht"},
                                           {2, u"Leuchtstoffröhre"},
                                           {3, u"Glühlampe"},
                                           {4, u"Blitz"},
                                           {9, u"Tageslicht, Sonne"},
                                           {10, u"Tageslicht, Wolken"},
                                           {11, u"Tageslicht, Schatten"},
                                           {12, u"Leuchstoffröhre (D 5700 - 7100K)"},
                                           {13, u"Leuchstoffröhre (N 4600 - 5400K)"},
                                           {14, u"Leuchstoffröhre (W 3900 - 4500K)"},
                                           {15, u"Leuchstoffröhre (WW 3200 - 3700K)"},
                                           {17, u"Standardlicht A"},
                                           {18, u"Standardlicht B"},
                                           {19, u"Standardlicht C"},
                                           {20, u"D55"},
                                           {21, u"D65"},
                                           {22, u"D75"},
                                           {23, u"D50"},
                                           {24, u"ISO Studiolampe"},
                                           {255, u"Sonstige"}};
// The value 65535 still fits the Short that kNameOfShort reads, and it is compared as an int32_t,
// so it matches.
constexpr cExifValueName kColorSpace[] = {{1, u"sRGB"}, {65535, u"Unkalibriert"}};
// SensingMethod starts at 1, and 6 has no entry.
constexpr cExifValueName kSensingMethod[] = {{1, u"Undefiniert"},
                                             {2, u"1-Chip Color Area Sensor"},
                                             {3, u"2-Chip Color Area Sensor"},
                                             {4, u"3-Chip Color Area Sensor"},
                                             {5, u"Color Sequential Area Sensor"},
                                             {7, u"Trilinear Sensor"},
                                             {8, u"Color Sequential Linear Sensor"}};
// FileSource and SceneType are read as one UNDEFINED byte through kNameOfByte, not as a Short.
constexpr cExifValueName kFileSource[] = {{3, u"Digitalkamera (DSC)"}};
constexpr cExifValueName kSceneType[] = {{1, u"Direkt fotografiertes Bild"}};
// CustomRendered values 0 and 1.
constexpr cExifValueName kCustomRendered[] = {{0, u"Normalverarbeitung"},
                                              {1, u"Sonderverarbeitung"}};
constexpr cExifValueName kExposureMode[] = {
    {0, u"Automatische Belichtung"}, {1, u"Manuelle Belichtung"}, {2, u"Belichtungsreihe"}};
constexpr cExifValueName kWhiteBalance[] = {{0, u"Automatisch"}, {1, u"Manuell"}};
constexpr cExifValueName kSceneCaptureType[] = {
    {0, u"Standard"}, {1, u"Landschaft"}, {2, u"Portrait"}, {3, u"Nachtszene"}};
// GainControl values 0 to 4.
constexpr cExifValueName kGainControl[] = {{0, u"Nicht benutzt"},
                                           {1, u"Low Gain up"},
                                           {2, u"High Gain up"},
                                           {3, u"Low Gain down"},
                                           {4, u"High Gain down"}};
// kContrast is used by both the Contrast and the Saturation entries.
constexpr cExifValueName kContrast[] = {{0, u"Normal"}, {1, u"Niedrig"}, {2, u"Hoch"}};
constexpr cExifValueName kSharpness[] = {{0, u"Normal"}, {1, u"Weich"}, {2, u"Hart"}};
// SubjectDistanceRange values 0 to 3.
constexpr cExifValueName kSubjectDistanceRange[] = {
    {0, u"Unbekannt"}, {1, u"Makro"}, {2, u"Nah"}, {3, u"Weit"}};
// These keys are not whole Flash values. The Flash formatter masks the Short into parts (0x21,
// 0x06, 0x18, 0x40) and looks up each part here. The keys are therefore the masked part values;
// for example, 24 is bits 3 and 4 together.
constexpr cExifValueName kFlash[] = {
    {0, u"Blitz nicht benutzt"}, {1, u"Blitz benutzt"},         {4, u"nicht ermittelt"},
    {6, u"ermittelt"},           {8, u"manuell eingeschaltet"}, {16, u"manuell abgeschaltet"},
    {24, u"Automatikmodus"},     {32, u"Kein Blitz verfügbar"}, {64, u"Vorblitz"}};
// ComponentsConfiguration looks up each of its four bytes here; 0 prints "-".
constexpr cExifValueName kComponents[] = {{0, u"-"}, {1, u"Y"}, {2, u"Cb"}, {3, u"Cr"},
                                          {4, u"R"}, {5, u"G"}, {6, u"B"}};

// The empty table for entries without value names; any lookup in it returns null, so the number is
// printed.
constexpr std::span<const cExifValueName> kNone;

// Short aliases for the unit codes in the catalogue's last column; 0 there means no unit.
constexpr uint8_t kS = EXIF_UNIT_SECONDS;
constexpr uint8_t kMm = EXIF_UNIT_MILLIMETRES;
constexpr uint8_t kBcps = EXIF_UNIT_BCPS;
constexpr uint8_t kIso = EXIF_UNIT_ISO;

// Entries in listing order, grouped by ascending sort key. Keys from kExifTechnicalSortKey (0x900)
// on mark technical entries that the short listing leaves out. The key 0x999 is above
// kExifUnknownSortKey (0x998), so those entries rank after tags the catalogue does not know. The
// formatter chooses how FormatExifEntry prints the value, and a formatter that does not fit the
// stored type falls back to the generic text. FindExifTag returns the first entry with a given
// tag, so a tag listed twice would only ever show its first entry.
constexpr cExifTagInfo kCatalogue[] = {
    {0x010F, "Make", u"Hersteller", 0x100, F::kGeneric, kNone, 0},
    {0x0110, "Model", u"Modell", 0x100, F::kGeneric, kNone, 0},

    {0x0132, "DateTime", u"Datum/Uhrzeit", 0x110, F::kGeneric, kNone, 0},
    {0x9003, "DateTimeOriginal", u"Datum/Uhrzeit Original", 0x110, F::kGeneric, kNone, 0},
    {0x9004, "DateTimeDigitized", u"Datum/Uhrzeit Digitalisierung", 0x110, F::kGeneric, kNone, 0},

    {0x010D, "DocumentName", u"Dokumentname", 0x120, F::kGeneric, kNone, 0},
    {0x010E, "ImageDescription", u"Bildbeschreibung", 0x120, F::kGeneric, kNone, 0},
    {0x013B, "Artist", u"Erzeuger", 0x120, F::kGeneric, kNone, 0},
    {0x8298, "Copyright", u"Copyright", 0x120, F::kCopyright, kNone, 0},
    {0xA004, "RelatedSoundFile", u"Zugehörige Sound-Datei", 0x120, F::kGeneric, kNone, 0},

    {0x829A, "ExposureTime", u"Belichtungszeit", 0x200, F::kExposureTime, kNone, kS},
    {0x829D, "FNumber", u"Blende", 0x200, F::kFNumber, kNone, 0},
    {0x8822, "ExposureProgram", u"Belichtungsprogramm", 0x200, F::kNameOfShort, kExposureProgram,
     0},
    {0x8827, "ISOSpeedRatings", u"Empfindlichkeit", 0x200, F::kGeneric, kNone, kIso},
    {0x9201, "ShutterSpeedValue", u"Belichtungszeit (APEX)", 0x200, F::kApexSigned, kNone, 0},
    {0x9202, "ApertureValue", u"Blende (APEX)", 0x200, F::kApexUnsigned, kNone, 0},
    {0x9203, "BrightnessValue", u"Helligkeit (APEX)", 0x200, F::kApexSigned, kNone, 0},
    {0x9204, "ExposureBiasValue", u"Belichtungskorrektur", 0x200, F::kApexSigned, kNone, 0},
    {0x9205, "MaxApertureValue", u"Max. Blende (APEX)", 0x200, F::kApexUnsigned, kNone, 0},
    {0x9206, "SubjectDistance", u"Entfernung", 0x200, F::kDistance, kNone, 0},
    {0x9207, "MeteringMode", u"Belichtungsmessung", 0x200, F::kNameOfShort, kMeteringMode, 0},
    {0x9208, "LightSource", u"Lichtquelle", 0x200, F::kNameOfShort, kLightSource, 0},
    {0x9209, "Flash", u"Blitz", 0x200, F::kFlash, kNone, 0},
    {0x920A, "FocalLength", u"Brennweite original", 0x200, F::kGeneric, kNone, kMm},
    {0xA20B, "FlashEnergy", u"Blitz-Leuchtstärke", 0x200, F::kGeneric, kNone, kBcps},
    {0xA20E, "FocalPlaneXResolution", u"Auflösung Bildebene X-Achse", 0x200, F::kGeneric, kNone, 0},
    {0xA20F, "FocalPlaneYResolution", u"Auflösung Bildebene Y-Achse", 0x200, F::kGeneric, kNone, 0},
    {0xA210, "FocalPlaneResolutionUnit", u"Auflösung Längeneinheit", 0x200, F::kNameOfShort,
     kResolutionUnit, 0},
    {0xA214, "SubjectLocation", u"Subjektposition (x,y)", 0x200, F::kGeneric, kNone, 0},
    {0xA215, "ExposureIndex", u"Belichtungsindex", 0x200, F::kGeneric, kNone, 0},
    {0xA217, "SensingMethod", u"Sensortyp", 0x200, F::kNameOfShort, kSensingMethod, 0},
    {0xA301, "SceneType", u"Bilderzeugung", 0x200, F::kNameOfByte, kSceneType, 0},
    {0xA401, "CustomRendered", u"Sonderverarbeitung", 0x200, F::kNameOfShort, kCustomRendered, 0},
    {0xA402, "ExposureMode", u"Belichtungsmodus", 0x200, F::kNameOfShort, kExposureMode, 0},
    {0xA403, "WhiteBalance", u"Weißabgleich", 0x200, F::kNameOfShort, kWhiteBalance, 0},
    {0xA404, "DigitalZoomRatio", u"Digitalzoom", 0x200, F::kZoomRatio, kNone, 0},
    {0xA405, "FocalLengthIn35mmFilm", u"Brennweite KB-äquivalent", 0x200, F::kGeneric, kNone, kMm},
    {0xA406, "SceneCaptureType", u"Aufnahmetyp", 0x200, F::kNameOfShort, kSceneCaptureType, 0},
    {0xA407, "GainControl", u"Gain Control", 0x200, F::kNameOfShort, kGainControl, 0},
    {0xA408, "Contrast", u"Kontrast", 0x200, F::kNameOfShort, kContrast, 0},
    {0xA409, "Saturation", u"Farbsättigung", 0x200, F::kNameOfShort, kContrast, 0},
    {0xA40A, "Sharpness", u"Schärfe", 0x200, F::kNameOfShort, kSharpness, 0},
    {0xA40B, "DeviceSettingDescription", u"Beschreibung Geräteeinstellung", 0x200, F::kGeneric,
     kNone, 0},
    {0xA40C, "SubjectDistanceRange", u"Entfernungsbereich", 0x200, F::kNameOfShort,
     kSubjectDistanceRange, 0},

    {0x9000, "ExifVersion", u"Exif Version", 0x600, F::kVersion, kNone, 0},
    {0x927C, "MakerNote", u"Herstellerdaten", 0x600, F::kGeneric, kNone, 0},
    {0x9286, "UserComment", u"Benutzerkommentar", 0x600, F::kGeneric, kNone, 0},
    {0xA000, "FlashPixVersion", u"FlashPix Version", 0x600, F::kVersion, kNone, 0},
    {0xA300, "FileSource", u"Dateiquelle", 0x600, F::kNameOfByte, kFileSource, 0},
    {0xA420, "ImageUniqueID", u"Eindeutige Bild-ID", 0x600, F::kGeneric, kNone, 0},

    {0x0131, "Software", u"Software", 0x610, F::kGeneric, kNone, 0},

    {0x0100, "ImageWidth", u"Bildbreite (TIFF)", 0x710, F::kGeneric, kNone, 0},
    {0x0101, "ImageLength", u"Bildhöhe (TIFF)", 0x710, F::kGeneric, kNone, 0},
    {0xA002, "PixelXDimension", u"Bildbreite (JPEG)", 0x710, F::kGeneric, kNone, 0},
    {0xA003, "PixelYDimension", u"Bildhöhe (JPEG)", 0x710, F::kGeneric, kNone, 0},

    {0x0102, "BitsPerSample", u"Bits pro Farbkomponente", 0x720, F::kGeneric, kNone, 0},
    {0x0103, "Compression", u"Komprimierung", 0x720, F::kNameOfShort, kCompression, 0},
    {0x0106, "PhotometricInterpretation", u"Farbformat", 0x720, F::kNameOfShort, kPhotometric, 0},
    {0x0112, "Orientation", u"Ausrichtung des Bildes", 0x720, F::kNameOfShort, kOrientation, 0},
    {0x0115, "SamplesPerPixel", u"Farbkomponenten pro Pixel", 0x720, F::kGeneric, kNone, 0},
    {0x011C, "PlanarConfiguration", u"Speicherung Farbkomponenten", 0x720, F::kNameOfShort, kPlanar,
     0},
    {0x0212, "YCbCrSubSampling", u"YCbCr-Subsampling", 0x720, F::kSubsampling, kNone, 0},
    {0x0213, "YCbCrPositioning", u"YCbCr-Position", 0x720, F::kNameOfShort, kYCbCrPositioning, 0},
    {0x9101, "ComponentsConfiguration", u"Anordnung Farbkomponenten", 0x720, F::kComponents, kNone,
     0},
    {0x9102, "CompressedBitsPerPixel", u"Komprimierte Bits pro Pixel", 0x720, F::kGeneric, kNone,
     0},
    {0xA001, "ColorSpace", u"Farbraum", 0x720, F::kNameOfShort, kColorSpace, 0},

    {0x011A, "XResolution", u"Auflösung horizontal", 0x730, F::kGeneric, kNone, 0},
    {0x011B, "YResolution", u"Auflösung vertikal", 0x730, F::kGeneric, kNone, 0},
    {0x0128, "ResolutionUnit", u"Auflösung Längeneinheit", 0x730, F::kNameOfShort, kResolutionUnit,
     0},

    {0x0001, "InteroperabilityIndex", u"Interoperability-Index", 0x900, F::kGeneric, kNone, 0},
    {0x0002, "InteroperabilityVersion", u"Interoperability-Version", 0x900, F::kGeneric, kNone, 0},
    {0x013E, "WhitePoint", u"Weißpunkt", 0x900, F::kGeneric, kNone, 0},
    {0x013F, "PrimaryChromaticities", u"Primary Chromaticities", 0x900, F::kGeneric, kNone, 0},
    {0x0211, "YCbCrCoefficients", u"YCbCr Umwandlungsfaktoren", 0x900, F::kGeneric, kNone, 0},
    {0x0214, "ReferenceBlackWhite", u"Referenz-Schwarz/Weiß-Werte", 0x900, F::kGeneric, kNone, 0},
    {0x8824, "SpectralSensitivity", u"Spektralempfindlichkeit", 0x900, F::kGeneric, kNone, 0},
    {0x9290, "SubsecTime", u"Subsek. Zeit", 0x900, F::kGeneric, kNone, 0},
    {0x9291, "SubsecTimeOriginal", u"Subsek. Zeit Original", 0x900, F::kGeneric, kNone, 0},
    {0x9292, "SubsecTimeDigitized", u"Subsek. Zeit Digitalisierung", 0x900, F::kGeneric, kNone, 0},

    {0x010A, "FillOrder", u"Bit-Anordnung", 0x999, F::kGeneric, kNone, 0},
    {0x0111, "StripOffsets", u"TIFF Strip Offsets", 0x999, F::kGeneric, kNone, 0},
    {0x0116, "RowsPerStrip", u"TIFF Rows per Strip", 0x999, F::kGeneric, kNone, 0},
    {0x0117, "StripByteCounts", u"TIFF Strip Byte Count", 0x999, F::kGeneric, kNone, 0},
    {0x012D, "TransferFunction", u"Transfer Function", 0x999, F::kGeneric, kNone, 0},
    {0x0156, "TransferRange", u"Transfer Range (TIFF)", 0x999, F::kGeneric, kNone, 0},
    {0x0200, "JPEGProc", u"JPEGProc (TIFF)", 0x999, F::kGeneric, kNone, 0},
    {0x0201, "JPEGInterchangeFormat", u"JPEG Thumbnail Offset", 0x999, F::kGeneric, kNone, 0},
    {0x0202, "JPEGInterchangeFormatLength", u"JPEG Thumbnail Größe", 0x999, F::kGeneric, kNone, 0},
    {0x83BB, "IPTC/NAA", u"IPTC/NAA", 0x999, F::kGeneric, kNone, 0},
    {0x8769, "ExifIFDPointer", u"ExifIFDPointer", 0x999, F::kGeneric, kNone, 0},
    {0x8773, "InterColorProfile", u"Inter Color Profile", 0x999, F::kGeneric, kNone, 0},
    {0x8825, "GPSInfoIFDPointer", u"GPSInfoIFDPointer", 0x999, F::kGeneric, kNone, 0},
    {0x8828, "OECF", u"OECF Umwandlungsfunktion", 0x999, F::kGeneric, kNone, 0},
    {0xA005, "InteroperabilityIFDPointer", u"InteroperabilityIFDPointer", 0x999, F::kGeneric, kNone,
     0},
    {0xA20C, "SpatialFrequencyResponse", u"Räumlicher Frequenzgang", 0x999, F::kGeneric, kNone, 0},
    {0xA302, "CFAPattern", u"CFA Muster", 0x999, F::kGeneric, kNone, 0},
};

// Returned by reference for any tag not in kCatalogue. Its tag field is 0, not the tag that was
// searched for, so the real tag is known only from the entry itself. It uses the generic formatter
// with no unit.
constexpr cExifTagInfo kUnknown = {
    0, "Unknown", u"Unbekanntes Feld", kExifUnknownSortKey, F::kGeneric, kNone, 0};

// Indexed by the EXIF_UNIT_* codes, so the order must match that enum; for example, kUnits[3] is "
// mm" for EXIF_UNIT_MILLIMETRES. Each text starts with a space because it is appended straight
// after the number, giving "50 mm". Index 0 is empty.
constexpr const char16_t* kUnits[] = {
    u"",    u" s", u" m", u" mm", u" BCPS", u" Punkte", u" Pixel", u" Stufen", u" APEX-Einheiten",
    u" ISO"};

}  // namespace

// The whole table as a span, in the order written above.
std::span<const cExifTagInfo> ExifCatalogue() {
  return kCatalogue;
}

const cExifTagInfo& FindExifTag(uint16_t tag) {
  // A linear search over the catalogue; the first entry with a matching tag wins.
  const auto* found = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                                   [tag](const cExifTagInfo& info) { return info.tag == tag; });
  return found == std::end(kCatalogue) ? kUnknown : *found;
}

const char16_t* ExifUnitText(uint8_t unit) {
  // Codes beyond the table, such as 10 or 255, give an empty text instead of reading past the
  // array.
  return unit < std::size(kUnits) ? kUnits[unit] : u"";
}

// A linear search in table order where the first matching value wins; an empty table such as kNone
// always gives null.
const char16_t* FindExifValueName(std::span<const cExifValueName> names, int32_t value) {
  for (const cExifValueName& name : names)
    if (name.value == value) return name.text;
  return nullptr;
}

// Used by the Flash formatter for the bit-field parts.
std::span<const cExifValueName> ExifFlashNames() {
  return kFlash;
}

// Used by the Components formatter for each of the four bytes.
std::span<const cExifValueName> ExifComponentNames() {
  return kComponents;
}
