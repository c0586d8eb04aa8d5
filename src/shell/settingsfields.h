// The edit fields of the settings dialogs as text: integer fields with a range, decimal seconds
// fields, and the messages shown when a field does not hold an acceptable value. Also the colour
// chooser's row of custom colours.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A value the user typed that cannot be stored: the control that holds it (the focus returns
// there) and the message that says why.
struct cFieldError {
  int control = 0;
  std::u16string message;
  bool operator==(const cFieldError&) const = default;
};

using tFieldCheck = std::optional<cFieldError>;

struct cIntRange {
  int32_t minimum;
  int32_t maximum;
  int32_t Clamp(int32_t value) const;
};

// The value clamped into the range, as "%d".
std::u16string FormatIntField(int32_t value, cIntRange range);
// The number the text holds (blanks around it allowed) when it is an integer within the range.
std::optional<int32_t> ParseIntField(std::u16string_view text, cIntRange range);
// "Ungültige Eingabe!\n\nGeben Sie eine Zahl von %d bis %d ein." with the range.
std::u16string IntRangeMessage(cIntRange range);
// The value of an integer field, or the error for its control.
tFieldCheck ReadIntField(std::u16string_view text, cIntRange range, int control, int32_t& value);

// Seconds fields hold milliseconds from 0 to an hour.
inline constexpr int32_t kSecondsFieldMaxMs = 3600 * 1000;

// Milliseconds as seconds with a decimal comma and one to three decimals: 6000 gives "6,0",
// 2500 "2,5", 125 "0,125".
std::u16string FormatSecondsField(int32_t ms);
// Seconds with a comma or a point and up to three decimals (more are dropped), within 0 to 3600.
std::optional<int32_t> ParseSecondsField(std::u16string_view text);
// "Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0,0 bis 3600,0 ein."
std::u16string SecondsRangeMessage();
// The milliseconds of a seconds field, or the error for its control.
tFieldCheck ReadSecondsField(std::u16string_view text, int control, int32_t& ms);

// The message for a script extension that may not be used.
std::u16string ScriptExtensionMessage();

// The sixteen custom colours the colour chooser offers around the current colour (colour values
// with red in the low byte): the current colour twice, greys from black, the current colour
// twice again, greys up to white.
std::array<int32_t, 16> ChooserCustomColors(int32_t current);
