/*
 * Copies flags, margins and size between cPrintSettings and the window state's saved array through
 * a table of member pointers, so the table's order is the saved order; the font size and name are
 * never copied.
 */
#include "shell/printsettings.h"

#include <iterator>
#include <tuple>

namespace {

// The order of the saved values.
constexpr int32_t cPrintSettings::*kSavedValues[] = {
    &cPrintSettings::flags,       &cPrintSettings::leftMargin,   &cPrintSettings::topMargin,
    &cPrintSettings::rightMargin, &cPrintSettings::bottomMargin, &cPrintSettings::width,
    &cPrintSettings::height};
// Compilation fails when the table and the saved array differ in length.
static_assert(std::size(kSavedValues) == std::tuple_size_v<decltype(cWindowState::printSettings)>);

}  // namespace

cPrintSettings LoadPrintSettings(const cWindowState& state) {
  cPrintSettings settings;
  // With nothing valid saved, every field keeps its default, the font included.
  if (!state.printSettingsValid) return settings;
  for (size_t i = 0; i < std::size(kSavedValues); ++i)
    settings.*kSavedValues[i] = state.printSettings[i];
  return settings;
}

void StorePrintSettings(const cPrintSettings& settings, cWindowState& state) {
  for (size_t i = 0; i < std::size(kSavedValues); ++i)
    state.printSettings[i] = settings.*kSavedValues[i];
  state.printSettingsValid = true;
}
