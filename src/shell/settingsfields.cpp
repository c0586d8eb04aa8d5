/*
 * Converts the settings dialogs' edit fields between text and numbers and builds the German
 * messages shown for bad input. Each Read function pairs a Parse call with its range message. On
 * failure it returns a cFieldError that names the control and leaves the output untouched. On
 * success it writes the value and returns no error.
 */
#include "shell/settingsfields.h"

#include <algorithm>

#include "shell/options.h"
#include "support/numbers.h"
#include "support/texts.h"

namespace {

// std::to_string yields only ASCII digits and '-', so widening each char to char16_t is exact.
std::u16string Decimal(int64_t value) {
  std::u16string out;
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
  return out;
}

std::u16string RangeMessage(std::u16string_view from, std::u16string_view to) {
  std::u16string message = u"Ungültige Eingabe!\n\nGeben Sie eine Zahl von ";
  message += from;
  message += u" bis ";
  message += to;
  message += u" ein.";
  return message;
}

}  // namespace

int32_t cIntRange::Clamp(int32_t value) const {
  return std::clamp(value, minimum, maximum);
}

std::u16string FormatIntField(int32_t value, cIntRange range) {
  // The value shown is clamped first: 150 with the range {1, 100} gives "100".
  return Decimal(range.Clamp(value));
}

std::optional<int32_t> ParseIntField(std::u16string_view text, cIntRange range) {
  text = lm::TrimView(text);
  if (!lm::IsIntegerText(text)) return std::nullopt;
  const bool negative = text.front() == u'-';
  int64_t value = 0;
  // The digits are added up in int64_t, so a value just past the int32_t range can still be
  // compared with the bounds before the cast.
  for (char16_t c : text.substr(negative ? 1 : 0)) value = value * 10 + (c - u'0');
  if (negative) value = -value;
  // The range check comes before the cast, so a returned value always lies within the range. For
  // example, " -5 " with the range {1, 100} gives -5, which is rejected.
  if (value < range.minimum || value > range.maximum) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::u16string IntRangeMessage(cIntRange range) {
  return RangeMessage(Decimal(range.minimum), Decimal(range.maximum));
}

tFieldCheck ReadIntField(std::u16string_view text, cIntRange range, int control, int32_t& value) {
  const std::optional<int32_t> parsed = ParseIntField(text, range);
  if (!parsed) return cFieldError{control, IntRangeMessage(range)};
  value = *parsed;
  return std::nullopt;
}

std::u16string FormatSecondsField(int32_t ms) {
  std::u16string text;
  lm::FormatFixed(text, ms, 3, 1, u',');
  return text;
}

std::optional<int32_t> ParseSecondsField(std::u16string_view text) {
  int32_t ms = 0;
  // The argument 3 asks for three decimals, which turns seconds into milliseconds: "2,5" gives
  // 2500.
  if (lm::ParseFixed(text, 3, &ms) != lm::kFixedOk) return std::nullopt;
  // Negative values and values above an hour are rejected rather than clamped.
  if (ms < 0 || ms > kSecondsFieldMaxMs) return std::nullopt;
  return ms;
}

std::u16string SecondsRangeMessage() {
  // Both bounds are built with FormatSecondsField, so the message shows them in the field's own
  // format.
  return RangeMessage(FormatSecondsField(0), FormatSecondsField(kSecondsFieldMaxMs));
}

tFieldCheck ReadSecondsField(std::u16string_view text, int control, int32_t& ms) {
  const std::optional<int32_t> parsed = ParseSecondsField(text);
  if (!parsed) return cFieldError{control, SecondsRangeMessage()};
  ms = *parsed;
  return std::nullopt;
}

std::u16string ScriptExtensionMessage() {
  std::u16string message = u"Ungültige Angabe für die Scriptdateiendung.\n\nDie Endung muss 1 bis ";
  message += Decimal(kMaxScriptExtension);
  message +=
      u" Zeichen lang sein\nund darf keines der folgenden Zeichen enthalten:\n"
      u"    . \\ / : * ? \" < > | sowie Leerzeichen.";
  return message;
}

std::array<int32_t, 16> ChooserCustomColors(int32_t current) {
  const int32_t c = current;
  return {c, c, 0x000000, 0x404040, 0x606060, 0x808080, 0x909090, 0xA0A0A0,
          c, c, 0xB0B0B0, 0xC0C0C0, 0xD0D0D0, 0xE0E0E0, 0xF0F0F0, 0xFFFFFF};
}
