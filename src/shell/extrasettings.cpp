/*
 * Converts the slide-show dialog and the undocumented settings page between stored option values
 * and the texts and check boxes they show. Load formats the stored numbers into field texts. Store
 * parses them back and writes them only when every field reads.
 */
#include "shell/extrasettings.h"

namespace {

// The bit of slideShowFlags that means repeat. Load tests only this bit, while Store writes the
// whole value, so any other bits are cleared on store.
constexpr int32_t kRepeatFlag = 1;

}  // namespace

cSlideShowOptionsState cSlideShowOptionsState::Load(const cOptions& options) {
  return {(options.slideShowFlags & kRepeatFlag) != 0,
          FormatSecondsField(options.slideShowIntervalMs)};
}

tFieldCheck cSlideShowOptionsState::Store(cSettings& settings) const {
  int32_t ms = 0;
  // A field that does not read returns its check before any setting changes, so a failed Store
  // leaves the settings untouched.
  if (tFieldCheck error = ReadSecondsField(interval, IDC_INTERVAL, ms)) return error;
  settings.globalOptions.slideShowFlags = repeat ? kRepeatFlag : 0;
  settings.globalOptions.slideShowIntervalMs = ms;
  settings.pictureOptions.slideShowIntervalMs = ms;
  return std::nullopt;
}

cUndocPageState cUndocPageState::Load(const cOptions& options) {
  return {FormatIntField(options.joystickButtonDelayMs, kDelayRange), options.asyncFileRead != 0};
}

tFieldCheck cUndocPageState::Store(cOptions& options) const {
  int32_t delay = 0;
  if (tFieldCheck error = ReadIntField(buttonDelay, kDelayRange, IDC_BUTTON_DELAY, delay))
    return error;
  // The field accepts up to 10000, but the value is clamped into kStoredDelayRange before it is
  // stored.
  options.joystickButtonDelayMs = kStoredDelayRange.Clamp(delay);
  options.asyncFileRead = asyncFileRead ? 1 : 0;
  return std::nullopt;
}
