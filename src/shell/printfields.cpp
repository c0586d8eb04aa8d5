/*
 * Converts between the print dialog's centimetre fields and their value in hundredths, builds the
 * out-of-range message from the same formatting, and derives one side of the picture's printed
 * size from the other by the picture's pixel proportions.
 */
#include "shell/printfields.h"

#include <algorithm>

#include "support/numbers.h"

std::u16string FormatCentimetres(int32_t hundredths) {
  std::u16string text;
  lm::FormatFixed(text, hundredths, 2, 2, u',');
  return text;
}

std::optional<int32_t> ParseCentimetres(std::u16string_view text, int32_t min, int32_t max) {
  int32_t value = 0;
  // Text that does not parse as a two-decimal number and a value outside min to max, both ends
  // included, both give nullopt.
  if (lm::ParseFixed(text, 2, &value) != lm::kFixedOk || value < min || value > max)
    return std::nullopt;
  return value;
}

std::u16string CentimetreRangeMessage(int32_t min, int32_t max) {
  return u"Ungültige Eingabe!\n\nGeben Sie eine Zahl von " + FormatCentimetres(min) + u" bis " +
         FormatCentimetres(max) + u" ein.";
}

int32_t AspectHeight(int32_t width, int32_t pictureWidth, int32_t pictureHeight) {
  // A picture without a positive size has no proportions, so the typed side is returned as the
  // other one, at least 1.
  if (pictureWidth <= 0 || pictureHeight <= 0) return std::max(width, 1);
  // A width of 1000 for a 400 x 300 picture gives 1000 * 300 / 400 = 750.
  return std::max(lm::MulDivRound(width, pictureHeight, pictureWidth), 1);
}

int32_t AspectWidth(int32_t height, int32_t pictureWidth, int32_t pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return std::max(height, 1);
  return std::max(lm::MulDivRound(height, pictureWidth, pictureHeight), 1);
}
