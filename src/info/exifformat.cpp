/*
 * Turns one EXIF entry into German display text. FormatExifEntry looks up the tag's catalogue
 * entry and tries its formatter through FormatSpecial. When that formatter is generic, or the
 * entry's type and count do not fit it, FormatGeneric prints the values by type instead. cValues
 * reads units in the block's byte order, and every helper relies on the type and count having been
 * checked first. Numbers use a decimal comma, and a unit is appended last, only when the text
 * starts with a digit or a sign.
 */
#include "info/exifformat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "info/exifcatalogue.h"
#include "support/texts.h"

namespace {

// A number with the given decimals and a decimal comma.
std::u16string Decimal(double value, int decimals) {
  std::u16string text;
  lm::FormatShort(text, "%1.*f", decimals, value);
  // For example, 2.5 with 1 decimal prints "2.5", which becomes "2,5".
  lm::ReplaceChar(text, u'.', u',');
  return text;
}

std::u16string Fraction(int64_t n, int64_t d) {
  std::u16string text;
  lm::FormatShort(text, "%lld/%lld", static_cast<long long>(n), static_cast<long long>(d));
  return text;
}

// n / d with as many decimals as the denominator suggests.
std::u16string AutoRational(int64_t n, int64_t d) {
  // A zero denominator prints the raw fraction, such as "5/0", instead of dividing.
  if (d == 0) return Fraction(n, d);
  const int64_t an = std::llabs(n), ad = std::llabs(d);
  // The decimals follow the denominator. 72/1 gives "72", 28/10 gives "2,8", 1/3 gives "0,33"
  // (denominator below 10) and 1/50 gives "0,020". 1/400 keeps the default five decimals and gives
  // "0,00250".
  int decimals = 5;
  if (ad == 1)
    decimals = 0;
  else if (ad == 10)
    decimals = 1;
  else if (ad < an || ad < 10 || ad == 100)
    decimals = 2;
  else if (ad < 100 || ad == 1000)
    decimals = 3;
  return Decimal(static_cast<double>(n) / static_cast<double>(d), decimals);
}

// n / d with fixed decimals, or the fraction when d is 0.
std::u16string FixedRational(int64_t n, int64_t d, int decimals) {
  if (d == 0) return Fraction(n, d);
  return Decimal(static_cast<double>(n) / static_cast<double>(d), decimals);
}

std::u16string Printed(const char* format, long long value) {
  std::u16string text;
  lm::FormatShort(text, format, value);
  return text;
}

std::u16string UnknownMeaning(int32_t value) {
  return Printed("%lld (Bedeutung unbekannt)", value);
}

std::u16string NameOrNumber(std::span<const cExifValueName> names, int32_t value) {
  const char16_t* name = FindExifValueName(names, value);
  return name ? std::u16string(name) : UnknownMeaning(value);
}

// Reads the values of one entry; the formatters below check the type and count first.
class cValues {
 public:
  explicit cValues(const ExifEntry& entry) : entry_(entry) {}

  bool Is(uint16_t type, uint32_t count) const {
    return entry_.Type() == type && entry_.Count() == count;
  }
  uint16_t Short(size_t i) const { return entry_.Unsigned16(i); }
  uint32_t Long(size_t i) const { return entry_.Unsigned32(i); }
  // Unsigned rationals are read without the sign bit of numerator and denominator.
  int64_t Numerator(size_t i) const { return Long(2 * i) & 0x7FFFFFFF; }
  int64_t Denominator(size_t i) const { return Long(2 * i + 1) & 0x7FFFFFFF; }
  // Signed rationals reinterpret all 32 bits, so 0xFFFFFFFF reads as -1.
  int64_t SignedNumerator(size_t i) const { return static_cast<int32_t>(Long(2 * i)); }
  int64_t SignedDenominator(size_t i) const { return static_cast<int32_t>(Long(2 * i + 1)); }
  uint8_t Byte(size_t i) const { return entry_.Data()[i]; }
  // The position of the first zero byte at or after start, or the data size.
  size_t TextEnd(size_t start) const {
    const uint8_t* data = entry_.Data();
    // Without a zero byte, the scan stops at DataSize(), so unterminated data is still bounded.
    size_t end = start;
    while (end < entry_.DataSize() && data[end] != 0) ++end;
    return end;
  }
  // The 8-bit characters of the data from start up to the first zero byte.
  std::u16string Text(size_t start = 0) const {
    // The length is capped at kExifMaxValueText characters.
    const size_t length = std::min(TextEnd(start) - start, kExifMaxValueText);
    return lm::AnsiToWide({reinterpret_cast<const char*>(entry_.Data()) + start, length});
  }

 private:
  const ExifEntry& entry_;
};

std::u16string ExposureTime(int64_t n, int64_t d) {
  // A zero part prints the raw fraction, such as "0/1".
  if (n == 0 || d == 0) return Fraction(n, d);
  // Traced examples: 1/250 divides d evenly and gives "1/250"; 10/4 gives "2,5"; 3/10 has d%n=1
  // and d/n=3, so it gives "0,30"; 30/1 divides evenly and gives "30".
  if (n % d != 0 && n / d < 10) {
    if (n >= d) return Decimal(static_cast<double>(n) / d, 1);
    if (d % n != 0 && d / n < 10) return Decimal(static_cast<double>(n) / d, 2);
    return u"1/" + Decimal(static_cast<double>(d) / n, 0);
  }
  return Decimal(static_cast<double>(n) / d, 0);
}

std::u16string Apex(uint16_t tag, int64_t n, int64_t d) {
  // Only 0/0 is rejected; any other zero denominator yields an APEX value of 0.
  if (n == 0 && d == 0) return u"Ungültiger Wert 0/0";
  const double v = d == 0 ? 0.0 : static_cast<double>(n) / static_cast<double>(d);
  const std::u16string apex = u"  (APEX: " + Decimal(v, 2) + u")";
  switch (tag) {
    case 0x9201: {  // ShutterSpeedValue
      // The shutter time is t = 2^-v seconds. For example, v = 8 gives 1/256, printed "1/256 s
      // (APEX: 8,00)", and v = -2 gives t = 4, printed "4,0 s ...".
      const double t = std::exp2(-v);
      if (t >= 10) return Decimal(t, 0) + u" s" + apex;
      if (t >= 1) return Decimal(t, 1) + u" s" + apex;
      return u"1/" + Decimal(1 / t, 0) + u" s" + apex;
    }
    case 0x9203:  // BrightnessValue
      // A numerator of -1 prints "Unbekannt", whatever the denominator.
      return n == -1 ? u"Unbekannt" : u"APEX: " + Decimal(v, 2);
    case 0x9204:  // ExposureBiasValue
    {
      std::u16string text;
      lm::FormatShort(text, "%+1.2f Stufen", v);
      lm::ReplaceChar(text, u'.', u',');
      return text;
    }
    default:  // ApertureValue, MaxApertureValue
      // The aperture is 2^(v/2); for example, v = 5 gives 5.66, printed "F 5,7  (APEX: 5,00)".
      return u"F " + Decimal(std::exp2(v / 2), 1) + apex;
  }
}

std::u16string Flash(uint16_t f) {
  const auto names = ExifFlashNames();
  // Bits 0 and 5 choose the leading text. The parts 0, 1 and 0x20 have names, but 0x21 has none,
  // so that value prints "33 (Bedeutung unbekannt)".
  const char16_t* fired = FindExifValueName(names, f & 0x21);
  if (!fired) return UnknownMeaning(f & 0x21);
  std::u16string text = fired;
  // The return bits add text only for 4 or 6. The mode bits (8, 16 or 24) and bit 6 add their
  // names from the same table. For example, 0x19 gives "Blitz benutzt, Automatikmodus".
  const int returned = f & 6;
  if (returned == 4 || returned == 6)
    text += u", " + std::u16string(FindExifValueName(names, returned));
  if (const int mode = f & 0x18) text += u", " + std::u16string(FindExifValueName(names, mode));
  if (f & 0x40) text += u", " + std::u16string(FindExifValueName(names, 0x40));
  return text;
}

std::u16string Copyright(const cValues& values, size_t size) {
  const std::u16string photographer = values.Text();
  std::u16string text;
  // A photographer text of a single space counts as empty.
  if (photographer.size() > 1 || (photographer.size() == 1 && photographer[0] != u' '))
    text = u"Fotograf: " + photographer;
  // The editor follows the zero byte that ends the photographer's text.
  const size_t editorStart = values.TextEnd(0) + 1;
  // For example, data "A\0B\0" of size 4 gives editorStart 2 and "Fotograf: A / Herausgeber: B".
  // With only "A\0", the start equals the size and no editor is read.
  if (editorStart < size) {
    const std::u16string editor = values.Text(editorStart);
    if (!editor.empty()) text += (text.empty() ? u"" : u" / ") + (u"Herausgeber: " + editor);
  }
  return text;
}

std::u16string Components(const cValues& values) {
  std::u16string text;
  for (size_t i = 0; i < 4; ++i) {
    // Each byte is looked up in ExifComponentNames; bytes 1, 2, 3, 0 give "Y Cb Cr -", and unknown
    // bytes give "undefiniert".
    const char16_t* name = FindExifValueName(ExifComponentNames(), values.Byte(i));
    if (i) text += u' ';
    text += name ? name : u"undefiniert";
  }
  return text;
}

bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}

std::u16string Version(const cValues& values) {
  std::u16string text;
  // A leading and a trailing '0' are dropped, so "0221" gives "2.21" and "0100" gives "1.0".
  // FormatSpecial has already checked that all four bytes are digits.
  if (values.Byte(0) != '0') text += values.Byte(0);
  text += values.Byte(1);
  text += u'.';
  text += values.Byte(2);
  if (values.Byte(3) != '0') text += values.Byte(3);
  return text;
}

// The formatter's text, or nothing when the entry's type and count do not fit it.
bool FormatSpecial(const ExifEntry& entry, const cExifTagInfo& info, std::u16string& text) {
  const cValues v(entry);
  switch (info.formatter) {
    case eExifFormatter::kGeneric:
      return false;
    case eExifFormatter::kExposureTime:
      // Each case checks the type and count first. A mismatch returns false, and the entry then
      // falls back to FormatGeneric; for example, an ExposureTime stored as SRATIONAL is printed
      // generically.
      if (!v.Is(EXIF_RATIONAL, 1)) return false;
      text = ExposureTime(v.Numerator(0), v.Denominator(0));
      return true;
    case eExifFormatter::kFNumber:
      if (!v.Is(EXIF_RATIONAL, 1)) return false;
      text = u"F " + FixedRational(v.Numerator(0), v.Denominator(0), 1);
      return true;
    case eExifFormatter::kApexUnsigned:
      if (!v.Is(EXIF_RATIONAL, 1)) return false;
      text = Apex(entry.Tag(), v.Numerator(0), v.Denominator(0));
      return true;
    case eExifFormatter::kApexSigned:
      if (!v.Is(EXIF_SRATIONAL, 1)) return false;
      text = Apex(entry.Tag(), v.SignedNumerator(0), v.SignedDenominator(0));
      return true;
    case eExifFormatter::kDistance:
      if (!v.Is(EXIF_RATIONAL, 1)) return false;
      // The raw value 0xFFFFFFFF is tested before the sign bit is masked off; a numerator of 0
      // means the distance is unknown.
      if (v.Long(0) == 0xFFFFFFFF)
        text = u"Unendlich";
      else if (v.Numerator(0) == 0)
        text = u"Unbekannt";
      else
        text = FixedRational(v.Numerator(0), v.Denominator(0), 2) + u" m";
      return true;
    case eExifFormatter::kZoomRatio:
      if (!v.Is(EXIF_RATIONAL, 1)) return false;
      text = v.Numerator(0) == 0 ? u"Nicht benutzt"
                                 : FixedRational(v.Numerator(0), v.Denominator(0), 1) + u" x";
      return true;
    case eExifFormatter::kFlash:
      if (!v.Is(EXIF_SHORT, 1)) return false;
      text = Flash(v.Short(0));
      return true;
    case eExifFormatter::kCopyright:
      if (entry.Type() != EXIF_ASCII) return false;
      text = Copyright(v, entry.DataSize());
      return true;
    case eExifFormatter::kSubsampling:
      if (!v.Is(EXIF_SHORT, 2)) return false;
      // The pairs (2,1) and (2,2) are named; any other pair prints as "h, v".
      if (v.Short(0) == 2 && v.Short(1) == 1)
        text = u"YCbCr4:2:2";
      else if (v.Short(0) == 2 && v.Short(1) == 2)
        text = u"YCbCr4:2:0";
      else
        lm::FormatShort(text, "%d, %d", v.Short(0), v.Short(1));
      return true;
    case eExifFormatter::kComponents:
      if (!v.Is(EXIF_UNDEFINED, 4)) return false;
      text = Components(v);
      return true;
    case eExifFormatter::kVersion:
      if (!v.Is(EXIF_UNDEFINED, 4)) return false;
      // A version whose bytes are not all digits is left to the generic text.
      for (size_t i = 0; i < 4; ++i)
        if (!IsDigit(v.Byte(i))) return false;
      text = Version(v);
      return true;
    case eExifFormatter::kNameOfByte:
      if (!v.Is(EXIF_UNDEFINED, 1)) return false;
      text = NameOrNumber(info.valueNames, v.Byte(0));
      return true;
    case eExifFormatter::kNameOfShort:
      if (!v.Is(EXIF_SHORT, 1)) return false;
      // A Short that is not in the entry's table prints as "N (Bedeutung unbekannt)".
      text = NameOrNumber(info.valueNames, v.Short(0));
      return true;
  }
  return false;
}

// One value of a list by the entry's type.
std::u16string GenericValue(const cValues& v, uint16_t type, size_t i) {
  // Called only for the six numeric types that FormatGeneric lets through, so the default case is
  // SRATIONAL. Bytes print as two hex digits, such as "0x0a".
  switch (type) {
    case EXIF_BYTE:
      return Printed("0x%02llx", v.Byte(i));
    case EXIF_SHORT:
      return Printed("%lld", v.Short(i));
    case EXIF_LONG:
      return Printed("%lld", v.Long(i));
    case EXIF_SLONG:
      return Printed("%lld", static_cast<int32_t>(v.Long(i)));
    case EXIF_RATIONAL:
      return AutoRational(v.Numerator(i), v.Denominator(i));
    default:  // EXIF_SRATIONAL
      return AutoRational(v.SignedNumerator(i), v.SignedDenominator(i));
  }
}

std::u16string FormatGeneric(const ExifEntry& entry) {
  const cValues v(entry);
  switch (entry.Type()) {
    case EXIF_ASCII:
      return v.Text();
    case EXIF_UNDEFINED:
      // UNDEFINED data is not shown, only its count, as in "4 Byte(s) undefinierte Daten".
      return Printed("%lld Byte(s) undefinierte Daten", entry.Count());
    case EXIF_BYTE:
    case EXIF_SHORT:
    case EXIF_LONG:
    case EXIF_SLONG:
    case EXIF_RATIONAL:
    case EXIF_SRATIONAL:
      break;
    default:
      return Printed("Undefinierter Datentyp %lld", entry.Type());
  }
  std::u16string text;
  // The length is checked before each value, so the list stops after the value that reaches
  // kExifMaxValueText and may exceed that limit by one value.
  for (size_t i = 0; i < entry.Count() && text.size() < kExifMaxValueText; ++i) {
    if (i) text += u", ";
    text += GenericValue(v, entry.Type(), i);
  }
  return text;
}

}  // namespace

std::u16string FormatExifEntry(const ExifEntry& entry) {
  // An entry without data, because none was given or it lies outside the block, gives an empty
  // text.
  if (!entry.HasData()) return {};
  const cExifTagInfo& info = FindExifTag(entry.Tag());
  std::u16string text;
  if (!FormatSpecial(entry, info, text)) text = FormatGeneric(entry);
  // The unit follows only numeric-looking text: ISO 100 becomes "100 ISO" and ExposureTime 1/250
  // becomes "1/250 s", while "Unendlich" gets no unit.
  if (!text.empty() && ((text[0] >= u'0' && text[0] <= u'9') || text[0] == u'+' || text[0] == u'-'))
    text += ExifUnitText(info.unit);
  return text;
}
