// EXIF values as German text: every formatter of the catalogue, the generic formatting of each
// type with its automatic decimals, value names and units, and formatters that fall back to the
// generic text when the type or count does not fit. Each case is read in both byte orders.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "helpers/exifblock.h"
#include "info/exifmanager.h"
#include "support/utf.h"

namespace {

using lmtest::cExifBlockBuilder;

struct cFormatCase {
  uint16_t tag;
  uint16_t type;
  std::vector<uint32_t> values;  // Short, Long, SLong; numerator and denominator of rationals
  std::string bytes;             // Byte, Ascii, Undefined
  const char* expected;
};

// Field type codes of the TIFF standard on which EXIF builds; Format below picks the builder call
// by them.
constexpr uint16_t kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7,
                   kSLong = 9, kSRational = 10;

// Builds a block that holds only this case's field in the EXIF IFD, parses it, and returns what
// FormatTag makes of that tag. The builder writes the field in the byte order given by little.
std::u16string Format(const cFormatCase& c, bool little) {
  cExifBlockBuilder block(little);
  const int group = cExifBlockBuilder::kExif;
  if (c.type == kShort) {
    block.Shorts(group, c.tag, {c.values.begin(), c.values.end()});
  } else if (c.type == kLong || c.type == kSLong) {
    // Long and SLong share one builder call; the type code passed along decides which of the two
    // the field is written as.
    block.Longs(group, c.tag, c.values, c.type);
  } else if (c.type == kRational || c.type == kSRational) {
    // The flat value list is read in numerator/denominator pairs, so {3127, 10000, 3290, 10000}
    // becomes two rationals. An odd last value is dropped.
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (size_t i = 0; i + 1 < c.values.size(); i += 2)
      pairs.push_back({c.values[i], c.values[i + 1]});
    block.Rationals(group, c.tag, pairs, c.type);
  } else {
    // Byte, Ascii, Undefined and any other type go in as raw bytes with the case's type code.
    // Strings built with the s suffix keep their embedded NULs.
    block.Bytes(group, c.tag, c.type, {c.bytes.begin(), c.bytes.end()});
  }
  const std::vector<uint8_t> data = block.Build();
  ExifManager manager;
  // kParseMain is enough here because the manager tests below expect it to read IFD0 and the EXIF
  // IFD, and the field sits in the EXIF IFD.
  EXPECT_TRUE(manager.Parse(data.data(), data.size(), ExifManager::kParseMain));
  std::u16string text;
  const size_t length = manager.FormatTag(c.tag, text);
  // The returned length must be the length of the text written, not a capacity or a count of
  // bytes.
  EXPECT_EQ(length, text.size());
  return text;
}

// Runs every case in little-endian order first, then in big-endian order. The trace names the tag
// in hex and II or MM, so a failure shows which order broke.
void CheckCases(const std::vector<cFormatCase>& cases) {
  for (const bool little : {true, false}) {
    for (const cFormatCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "tag 0x" << std::hex << c.tag << (little ? " II" : " MM"));
      // Compared as UTF-8, so expected texts with umlauts can be written directly in the source.
      EXPECT_EQ(lm::ToUtf8(Format(c, little)), c.expected);
    }
  }
}

TEST(ExifFormat, ExposureTimeAndFNumber) {
  // A time below one second whose reciprocal is 10 or more prints as 1/n, with n rounded: 200/3 =
  // 66.7 gives 1/67. Below that, decimals are used: 10/25 gives 0,40 s. A zero numerator or
  // denominator prints the raw fraction.
  CheckCases({
      {0x829A, kRational, {1, 125}, "", "1/125 s"},
      {0x829A, kRational, {10, 25}, "", "0,40 s"},
      {0x829A, kRational, {13, 10}, "", "1,3 s"},
      {0x829A, kRational, {30, 1}, "", "30 s"},
      {0x829A, kRational, {25, 2}, "", "12 s"},     // 12.5 is no longer below 10: no decimals
      {0x829A, kRational, {3, 200}, "", "1/67 s"},  // 200 / 3 is not below 10
      {0x829A, kRational, {0, 1}, "", "0/1 s"},
      {0x829A, kRational, {5, 0}, "", "5/0 s"},
      {0x829D, kRational, {28, 10}, "", "F 2,8"},
      {0x829D, kRational, {71, 10}, "", "F 7,1"},
      {0x829D, kRational, {28, 0}, "", "F 28/0"},
  });
}

TEST(ExifFormat, ApexValues) {
  // APEX values turn into real ones. Shutter speed 7 gives 2^-7 = 1/128 s, and 59/8 = 7.375 gives
  // 2^-7.375, about 1/166. Aperture 3 gives sqrt(2)^3 = 2.83, shown as F 2,8, and 45/8 gives
  // 2^2.8125 = 7.02. Brightness -1 is unknown, 0/0 is invalid, and exposure bias always carries a
  // sign.
  CheckCases({
      {0x9201, kSRational, {7, 1}, "", "1/128 s  (APEX: 7,00)"},
      {0x9201, kSRational, {59, 8}, "", "1/166 s  (APEX: 7,38)"},
      {0x9201, kSRational, {static_cast<uint32_t>(-2), 1}, "", "4,0 s  (APEX: -2,00)"},
      {0x9201, kSRational, {static_cast<uint32_t>(-4), 1}, "", "16 s  (APEX: -4,00)"},
      {0x9201, kSRational, {0, 0}, "", "Ungültiger Wert 0/0"},
      {0x9202, kRational, {3, 1}, "", "F 2,8  (APEX: 3,00)"},
      {0x9202, kRational, {45, 8}, "", "F 7,0  (APEX: 5,62)"},
      {0x9205, kRational, {31, 10}, "", "F 2,9  (APEX: 3,10)"},
      {0x9205, kRational, {0, 0}, "", "Ungültiger Wert 0/0"},
      {0x9203, kSRational, {static_cast<uint32_t>(-1), 1}, "", "Unbekannt"},
      {0x9203, kSRational, {239, 50}, "", "APEX: 4,78"},
      {0x9204, kSRational, {static_cast<uint32_t>(-2), 3}, "", "-0,67 Stufen"},
      {0x9204, kSRational, {1, 3}, "", "+0,33 Stufen"},
      {0x9204, kSRational, {0, 1}, "", "+0,00 Stufen"},
      // The unsigned kind reads numerator and denominator without their sign bits.
      {0x9202, kRational, {0x80000004, 0x80000001}, "", "F 4,0  (APEX: 4,00)"},
  });
}

TEST(ExifFormat, DistanceZoomAndFlash) {
  // The flash value is a bit field. 0x19 sets fired (bit 0) and mode 3 in bits 3-4, which is
  // automatic. 0x5F adds return 3 in bits 1-2 (detected) and red-eye in bit 6. A combination
  // missing from the table falls back to the unknown-meaning text.
  CheckCases({
      {0x9206, kRational, {0xFFFFFFFF, 1}, "", "Unendlich"},
      {0x9206, kRational, {0, 1}, "", "Unbekannt"},
      {0x9206, kRational, {350, 100}, "", "3,50 m"},
      {0xA404, kRational, {0, 100}, "", "Nicht benutzt"},
      {0xA404, kRational, {2, 1}, "", "2,0 x"},
      {0xA404, kRational, {15, 10}, "", "1,5 x"},
      {0x9209, kShort, {0x19}, "", "Blitz benutzt, Automatikmodus"},
      {0x9209, kShort, {0x10}, "", "Blitz nicht benutzt, manuell abgeschaltet"},
      {0x9209, kShort, {0x00}, "", "Blitz nicht benutzt"},
      {0x9209, kShort, {0x09}, "", "Blitz benutzt, manuell eingeschaltet"},
      {0x9209, kShort, {0x20}, "", "Kein Blitz verfügbar"},
      {0x9209, kShort, {0x5F}, "", "Blitz benutzt, ermittelt, Automatikmodus, Vorblitz"},
      {0x9209, kShort, {0x45}, "", "Blitz benutzt, nicht ermittelt, Vorblitz"},
      {0x9209, kShort, {0x3B}, "", "33 (Bedeutung unbekannt)"},
  });
}

TEST(ExifFormat, TextFormatters) {
  using namespace std::string_literals;
  CheckCases({
      {0x8298, kAscii, {}, "Anna\0Ben\0"s, "Fotograf: Anna / Herausgeber: Ben"},
      {0x8298, kAscii, {}, " \0Ben\0"s, "Herausgeber: Ben"},
      {0x8298, kAscii, {}, "A\0"s, "Fotograf: A"},
      {0x8298, kAscii, {}, "Anna"s, "Fotograf: Anna"},
      {0x8298, kAscii, {}, " \0\0"s, ""},
      {0x0212, kShort, {2, 1}, "", "YCbCr4:2:2"},
      {0x0212, kShort, {2, 2}, "", "YCbCr4:2:0"},
      {0x0212, kShort, {1, 1}, "", "1, 1"},
      {0x9101, kUndefined, {}, "\1\2\3\0"s, "Y Cb Cr -"},
      {0x9101, kUndefined, {}, "\4\5\6\7"s, "R G B undefiniert"},
      {0x9000, kUndefined, {}, "0220", "2.2"},
      {0x9000, kUndefined, {}, "0221", "2.21"},
      {0xA000, kUndefined, {}, "0100", "1.0"},
      {0xA000, kUndefined, {}, "1234", "12.34"},
      {0x9000, kUndefined, {}, "02x0", "4 Byte(s) undefinierte Daten"},
  });
}

TEST(ExifFormat, ValueNames) {
  // Each listed number maps to its German name. A number outside a tag's table prints as itself
  // with "(Bedeutung unbekannt)".
  CheckCases({
      {0x0112, kShort, {1}, "", "Oben - Links"},
      {0x0112, kShort, {6}, "", "Rechts - Oben"},
      {0x0112, kShort, {8}, "", "Links - Unten"},
      {0x0112, kShort, {9}, "", "9 (Bedeutung unbekannt)"},
      {0x0103, kShort, {6}, "", "JPEG-Komprimierung"},
      {0x0106, kShort, {2}, "", "RGB"},
      {0x011C, kShort, {2}, "", "In Ebenen"},
      {0x0128, kShort, {2}, "", "Zoll"},
      {0xA210, kShort, {3}, "", "cm"},
      {0x0213, kShort, {2}, "", "Auf Punkt"},
      {0x8822, kShort, {5}, "", "Kreativ (große Tiefenschärfe)"},
      {0x9207, kShort, {255}, "", "Sonstige Methode"},
      {0x9208, kShort, {12}, "", "Leuchstoffröhre (D 5700 - 7100K)"},
      {0x9208, kShort, {16}, "", "16 (Bedeutung unbekannt)"},
      {0xA001, kShort, {65535}, "", "Unkalibriert"},
      {0xA217, kShort, {2}, "", "1-Chip Color Area Sensor"},
      {0xA401, kShort, {1}, "", "Sonderverarbeitung"},
      {0xA402, kShort, {2}, "", "Belichtungsreihe"},
      {0xA403, kShort, {1}, "", "Manuell"},
      {0xA406, kShort, {3}, "", "Nachtszene"},
      {0xA407, kShort, {4}, "", "High Gain down"},
      {0xA408, kShort, {1}, "", "Niedrig"},
      {0xA409, kShort, {2}, "", "Hoch"},
      {0xA40A, kShort, {1}, "", "Weich"},
      {0xA40C, kShort, {1}, "", "Makro"},
      {0xA300, kUndefined, {}, "\3", "Digitalkamera (DSC)"},
      {0xA301, kUndefined, {}, "\1", "Direkt fotografiertes Bild"},
      {0xA301, kUndefined, {}, "\2", "2 (Bedeutung unbekannt)"},
  });
}

TEST(ExifFormat, GenericByType) {
  using namespace std::string_literals;
  // Generic text by type. Bytes print as two-digit lowercase hex, ASCII stops at the first NUL,
  // and bytes above 0x7F become the characters of the same code. The number of decimals of a
  // rational depends on its size; the cases below pin each width. An unsigned rational drops the
  // sign bits, and a signed one is negative when either half is.
  CheckCases({
      {0x0002, kByte, {}, "\x01\xab"s, "0x01, 0xab"},
      {0x010F, kAscii, {}, "Canon\0junk"s, "Canon"},
      {0x010F, kAscii, {}, "Gr\xfc\xdf"s, "Grüß"},  // 8-bit characters
      {0x0102, kShort, {8, 8, 8}, "", "8, 8, 8"},
      {0xA002, kLong, {4000000000u}, "", "4000000000"},
      {0xA002, kSLong, {static_cast<uint32_t>(-5)}, "", "-5"},
      {0x927C, kUndefined, {}, "abcdefghi", "9 Byte(s) undefinierte Daten"},
      // Automatic decimals of rationals.
      {0x011A, kRational, {72, 1}, "", "72"},
      {0x011A, kRational, {725, 10}, "", "72,5"},
      {0x011A, kRational, {2, 3}, "", "0,67"},
      {0x011A, kRational, {300, 7}, "", "42,86"},
      {0x011A, kRational, {1, 100}, "", "0,01"},
      {0x011A, kRational, {1, 30}, "", "0,033"},
      {0x011A, kRational, {7, 1000}, "", "0,007"},
      {0x011A, kRational, {1, 200}, "", "0,00500"},
      {0x011A, kRational, {5, 0}, "", "5/0"},
      {0x011A, kRational, {0x80000005, 1}, "", "5"},
      {0x013E, kRational, {3127, 10000, 3290, 10000}, "", "0,31270, 0,32900"},
      {0x9102, kSRational, {static_cast<uint32_t>(-5), 10}, "", "-0,5"},
      {0x9102, kSRational, {5, static_cast<uint32_t>(-10)}, "", "-0,5"},
  });
}

TEST(ExifFormat, UnitsAndFallbacks) {
  // Units are appended after a number or a list of numbers, never after text. When a formatter
  // does not fit the type or the count of a field, the generic text is used, still with the tag's
  // unit.
  CheckCases({
      {0x8827, kShort, {200}, "", "200 ISO"},
      {0x8827, kShort, {100, 200}, "", "100, 200 ISO"},
      {0x920A, kRational, {185, 10}, "", "18,5 mm"},
      {0xA405, kShort, {28}, "", "28 mm"},
      {0xA20B, kRational, {5, 1}, "", "5 BCPS"},
      {0x8827, kAscii, {}, std::string("abc", 4), "abc"},  // a unit only after a number
      // A formatter that does not fit the type or count formats generically.
      {0x829A, kShort, {5}, "", "5 s"},
      {0x829D, kRational, {28, 10, 1, 1}, "", "2,8, 1"},
      {0x9202, kSRational, {3, 1}, "", "3"},
      {0x9201, kRational, {7, 1}, "", "7"},
      {0x0112, kLong, {6}, "", "6"},
      {0x9209, kLong, {0x19}, "", "25"},
      {0x0212, kShort, {2}, "", "2"},
      {0xA300, kByte, {}, "\3", "0x03"},
  });
}

TEST(ExifFormat, ValueOutsideTheBlockFormatsEmpty) {
  cExifBlockBuilder block;
  // The value offset lies far beyond the built block, so the entry stays but has no data.
  block.Raw(cExifBlockBuilder::kIfd0, 0x010F, kAscii, 20, 0x7FFFFFF0);
  const std::vector<uint8_t> data = block.Build();
  ExifManager manager;
  ASSERT_TRUE(manager.Parse(data.data(), data.size(), ExifManager::kParseAll));
  ASSERT_EQ(manager.Entries()->Size(), 1u);
  EXPECT_FALSE((*manager.Entries())[0].HasData());
  // Starts non-empty to show that FormatTag clears the text even when it writes nothing.
  std::u16string text = u"alt";
  EXPECT_EQ(manager.FormatTag(0x010F, text), 0u);
  EXPECT_TRUE(text.empty());
  // A tag with no entry also answers length 0.
  EXPECT_EQ(manager.FormatTag(0x0110, text), 0u);  // no such entry
}

}  // namespace
