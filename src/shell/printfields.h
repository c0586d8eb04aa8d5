// The centimetre fields of the print dialog: their text ("1,00" for 100 hundredths), reading
// them back with the range message, and the other side of the picture's size while its aspect
// ratio is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The ranges of the fields in hundredths of a centimetre.
inline constexpr int32_t kPrintMarginMax = 10000;
inline constexpr int32_t kPrintSizeMax = 20000;

// Exactly two decimals after a comma.
std::u16string FormatCentimetres(int32_t hundredths);
// The field's value when it reads as a number from min to max (two decimals count).
std::optional<int32_t> ParseCentimetres(std::u16string_view text, int32_t min, int32_t max);
// "Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0,00 bis 100,00 ein."
std::u16string CentimetreRangeMessage(int32_t min, int32_t max);

// The height to a typed width for a picture of pictureWidth x pictureHeight pixels, and the width
// to a typed height; at least 1 each.
int32_t AspectHeight(int32_t width, int32_t pictureWidth, int32_t pictureHeight);
int32_t AspectWidth(int32_t height, int32_t pictureWidth, int32_t pictureHeight);
