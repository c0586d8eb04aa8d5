/*
 * Writes and reads the window-state lines through one table, kStateLines. Each entry pairs a tag
 * and a value count with a function that copies the values out of the record and one that copies
 * them in. WriteWindowState emits each line whose part of the record is valid. ReadWindowStateLine
 * matches a token to an entry, checks all its numbers and only then stores them.
 */
#include "shell/windowstatelines.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "shell/optiontextchars.h"
#include "support/numbers.h"

namespace {

using namespace optiontext;

// The window-state lines: a tag, the values and their count.
constexpr int32_t cWindowPlacement::*kPlacementValues[] = {
    &cWindowPlacement::flags, &cWindowPlacement::showCmd, &cWindowPlacement::minX,
    &cWindowPlacement::minY,  &cWindowPlacement::maxX,    &cWindowPlacement::maxY,
    &cWindowPlacement::left,  &cWindowPlacement::top,     &cWindowPlacement::right,
    &cWindowPlacement::bottom};

// get and set are plain function pointers, which the captureless lambdas below convert to, so the
// table can be constexpr.
struct cStateLine {
  std::u16string_view tag;
  size_t count;
  // Fills values (count of them); false when the record holds no value.
  bool (*get)(const cWindowState&, int32_t* values);
  void (*set)(cWindowState&, const int32_t* values);
};

constexpr cStateLine kStateLines[] = {
    {u"$wpl0:", std::size(kPlacementValues),
     [](const cWindowState& s, int32_t* v) {
       // The order of kPlacementValues is the order of the numbers in the line, for writing and
       // reading alike.
       for (auto member : kPlacementValues) *v++ = s.mainWindowPlacement.*member;
       return s.mainWindowPlacement.valid;
     },
     [](cWindowState& s, const int32_t* v) {
       for (auto member : kPlacementValues) s.mainWindowPlacement.*member = *v++;
       s.mainWindowPlacement.valid = true;
     }},
    {u"$spl0:", 1,
     [](const cWindowState& s, int32_t* v) {
       v[0] = s.splitterPosition;
       return s.splitterValid;
     },
     [](cWindowState& s, const int32_t* v) {
       s.splitterPosition = v[0];
       s.splitterValid = true;
     }},
    {u"$pro0:", std::tuple_size_v<decltype(cWindowState::printSettings)>,
     [](const cWindowState& s, int32_t* v) {
       std::copy(s.printSettings.begin(), s.printSettings.end(), v);
       return s.printSettingsValid;
     },
     [](cWindowState& s, const int32_t* v) {
       std::copy(v, v + s.printSettings.size(), s.printSettings.begin());
       s.printSettingsValid = true;
     }},
};
// This must be at least every entry's count; the placement line uses ten.
constexpr size_t kMaxStateValues = 10;

}  // namespace

void WriteWindowState(const cWindowState& state, cSerialAccumulator& sink) {
  for (const cStateLine& line : kStateLines) {
    std::array<int32_t, kMaxStateValues> values{};
    if (!line.get(state, values.data())) continue;
    // Example: a valid splitter at 250 gives "$spl0:250,1", that is, each value followed by a
    // comma and then the count.
    std::u16string text(line.tag);
    for (size_t i = 0; i < line.count; ++i) {
      AppendDecimal(text, values[i]);
      text += u',';
    }
    AppendDecimal(text, static_cast<int64_t>(line.count));
    sink.AddLine(text);
  }
}

bool ReadWindowStateLine(cWindowState& state, std::u16string_view token) {
  if (token.empty() || token[0] != u'/') return false;
  token.remove_prefix(1);
  for (const cStateLine& line : kStateLines) {
    // The first tag the token starts with decides, and no later entry is tried.
    if (!token.starts_with(line.tag)) continue;
    std::u16string_view numbers = token.substr(line.tag.size());
    // One slot more than the values, for the trailing count.
    std::array<int32_t, kMaxStateValues + 1> values{};
    size_t count = 0;
    while (true) {
      const size_t comma = numbers.find(u',');
      const std::u16string_view number = numbers.substr(0, comma);
      // The check comes before storing, so a token with more than count + 1 numbers is rejected
      // without writing past the array.
      if (count > line.count || !lm::IsIntegerText(number)) return false;
      // The sign is stripped before LeadingNumber and applied afterwards.
      int64_t n = LeadingNumber(number[0] == u'-' ? number.substr(1) : number);
      values[count++] = static_cast<int32_t>(number[0] == u'-' ? -n : n);
      if (comma == std::u16string_view::npos) break;
      numbers.remove_prefix(comma + 1);
    }
    // Example: "/$spl0:250,1" reads 250 and 1. The count 2 equals 1 + 1 and the last number equals
    // 1, so the splitter is set. Values go only into the local array until set runs, so a rejected
    // token leaves the state unchanged.
    if (count != line.count + 1 || values[line.count] != static_cast<int32_t>(line.count))
      return false;
    line.set(state, values.data());
    return true;
  }
  return false;
}
