/*
 * Implements Load and Store for each settings page, mapping option fields to the state of the
 * controls: radio and combo indexes, checkbox bools and formatted text fields. Load maps stored
 * values it does not know to a default index. Store parses the text fields first and returns their
 * error before any option is written. It then clamps every index, so an out-of-range control state
 * still stores a listed value. Where a page owns only some bits of a field, WithBit changes just
 * those bits.
 */
#include "shell/settingspages.h"

#include <algorithm>

#include "support/paths.h"

namespace {

// Radio i stores kAutoZoomModes[i]. On load, a mode not found in this list selects index 0.
constexpr std::array<int32_t, 5> kAutoZoomModes = {0, -1, -2, -3, -4};
// The smoothing radios in their order and the method each stores.
constexpr std::array<int32_t, 5> kSmoothingMethods = {-1, -2, -3, -5, -6};
// The mask stored when smoothing is on. Off stores 0, and Load treats any non-zero mask as on.
constexpr int32_t kSmoothingOn = 7;
// Only this bit of folderTreeFlags belongs to the page.
constexpr int32_t kFastTreeBit = 1;
constexpr int32_t kInvertLeftRight = 1;
constexpr int32_t kInvertUpDown = 2;

int32_t Flag(bool on) {
  return on ? 1 : 0;
}

// Sets or clears only the given bit: WithBit(6, 1, true) gives 7, and WithBit(7, 2, false) gives
// 5.
int32_t WithBit(int32_t value, int32_t bit, bool on) {
  return on ? value | bit : value & ~bit;
}

// -4 and -6 share the last radio, so a Load followed by Store turns -4 into -6. Any other unlisted
// method, like -2 itself, selects index 1, which stores -2.
int SmoothingIndex(int32_t method) {
  switch (method) {
    case -1:
      return 0;
    case -3:
      return 2;
    case -5:
      return 3;
    case -4:
    case -6:
      return 4;
    default:
      return 1;
  }
}

std::u16string Decimal(int32_t value) {
  std::u16string out;
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
  return out;
}

}  // namespace

cIntRange cZoomPageState::ZoomFactorRange(const cOptions& options) {
  return {1, options.testLevel != 0 ? 99999 : 10000};
}

cZoomPageState cZoomPageState::Load(const cOptions& options) {
  cZoomPageState state;
  const auto mode = std::find(kAutoZoomModes.begin(), kAutoZoomModes.end(), options.autoZoomMode);
  state.autoZoomIndex =
      mode == kAutoZoomModes.end() ? 0 : static_cast<int>(mode - kAutoZoomModes.begin());
  // The stored factor is clamped for display, so a value outside the range shows as the nearest
  // bound.
  state.zoomFactor = FormatIntField(options.zoomFactorPercent, ZoomFactorRange(options));
  state.widthDistortOn = options.widthDistortOn != 0;
  state.widthDistort = FormatIntField(options.widthDistortPercent, kDistortRange);
  state.smoothingOn = options.smoothingMask != 0;
  state.smoothingIndex = SmoothingIndex(options.smoothingMethod);
  // zoomStepSet values 1 to 3 map to indexes 0 to 2. Values outside that span are pulled to the
  // nearest end.
  state.zoomStepIndex = std::clamp(options.zoomStepSet - 1, 0, 2);
  return state;
}

tFieldCheck cZoomPageState::Store(cOptions& options) const {
  // The range comes from the record being written, so that record's testLevel decides how large a
  // factor passes.
  const cIntRange factorRange = ZoomFactorRange(options);
  int32_t factor = 0;
  int32_t distort = 0;
  // The zoom factor is checked before the distortion. When both are wrong, only the zoom factor's
  // error is returned, and nothing has been written yet.
  if (tFieldCheck error = ReadIntField(zoomFactor, factorRange, IDC_ZOOM_FACTOR, factor))
    return error;
  if (tFieldCheck error = ReadIntField(widthDistort, kDistortRange, IDC_DISTORT, distort))
    return error;
  options.autoZoomMode = kAutoZoomModes[std::clamp(autoZoomIndex, 0, 4)];
  options.zoomFactorPercent = factorRange.Clamp(factor);
  options.widthDistortOn = Flag(widthDistortOn);
  options.widthDistortPercent = kDistortRange.Clamp(distort);
  options.smoothingMask = smoothingOn ? kSmoothingOn : 0;
  options.smoothingMethod = kSmoothingMethods[std::clamp(smoothingIndex, 0, 4)];
  options.zoomStepSet = std::clamp(zoomStepIndex, 0, 2) + 1;
  return std::nullopt;
}

cPicViewPageState cPicViewPageState::Load(const cOptions& options) {
  cPicViewPageState state;
  // Only -1 counts as full screen. Store writes back -1 or 0, so any other picture mode becomes 0
  // after a round trip.
  state.fullScreen = options.pictureMode == -1;
  state.autoRotate = options.autoRotate != 0;
  state.playAnimations = options.playAnimations != 0;
  state.hideMousePointer = options.hideMousePointer != 0;
  state.interval = FormatSecondsField(options.slideShowIntervalMs);
  state.windowBackColor = options.windowBackColor;
  state.fullScreenBackColor = options.fullScreenBackColor;
  state.statusLineItems = options.statusLineItems;
  state.titleItems = options.titleItems;
  state.titleDisplayIndex =
      options.titleDisplay >= 1 && options.titleDisplay <= 3 ? options.titleDisplay : 0;
  state.titleAlwaysVisible = options.titleAlwaysVisible != 0;
  return state;
}

tFieldCheck cPicViewPageState::Store(cOptions& options) const {
  int32_t interval = 0;
  // this-> picks the member string, because the local int32_t has the same name.
  if (tFieldCheck error = ReadSecondsField(this->interval, IDC_INTERVAL, interval)) return error;
  options.pictureMode = fullScreen ? -1 : 0;
  options.autoRotate = Flag(autoRotate);
  options.playAnimations = Flag(playAnimations);
  options.hideMousePointer = Flag(hideMousePointer);
  options.slideShowIntervalMs = interval;
  options.windowBackColor = windowBackColor;
  options.fullScreenBackColor = fullScreenBackColor;
  options.statusLineItems = statusLineItems;
  options.titleItems = titleItems;
  options.titleDisplay = std::clamp(titleDisplayIndex, 0, 3);
  options.titleAlwaysVisible = Flag(titleAlwaysVisible);
  return std::nullopt;
}

cFileViewPageState cFileViewPageState::Load(const cOptions& options) {
  // The values follow the order in which the fields are declared: showAllFileTypes,
  // numericNameSort, fastTree.
  return {options.showAllFileTypes != 0, options.numericNameSort != 0,
          (options.folderTreeFlags & kFastTreeBit) != 0};
}

tFieldCheck cFileViewPageState::Store(cOptions& options) const {
  options.showAllFileTypes = Flag(showAllFileTypes);
  options.numericNameSort = Flag(numericNameSort);
  // The other bits of folderTreeFlags are kept.
  options.folderTreeFlags = WithBit(options.folderTreeFlags, kFastTreeBit, fastTree);
  return std::nullopt;
}

std::u16string cThumbPageState::EntryText(int32_t size) {
  std::u16string text = Decimal(size) + u" x " + Decimal(size) + u" pixel";
  // EntryText(100) gives "100 x 100 pixel (Standard)".
  if (size == kStandardSize) text += u" (Standard)";
  return text;
}

cThumbPageState cThumbPageState::Load(const cOptions& options) {
  const auto size = std::find(kSizes.begin(), kSizes.end(), options.thumbSize);
  // A thumbSize that is not in kSizes selects index 0, that is 50, not the standard size.
  return {size == kSizes.end() ? 0 : static_cast<int>(size - kSizes.begin())};
}

tFieldCheck cThumbPageState::Store(cOptions& options) const {
  const bool chosen = sizeIndex >= 0 && sizeIndex < static_cast<int>(kSizes.size());
  // -1 and any other index outside kSizes store kStandardSize.
  options.thumbSize = chosen ? kSizes[static_cast<size_t>(sizeIndex)] : kStandardSize;
  return std::nullopt;
}

cJoystickPageState cJoystickPageState::Load(const cOptions& options) {
  return {options.joystickEnabled != 0, options.joystickInBackground != 0,
          (options.joystickInvert & kInvertLeftRight) != 0,
          (options.joystickInvert & kInvertUpDown) != 0};
}

tFieldCheck cJoystickPageState::Store(cOptions& options) const {
  options.joystickEnabled = Flag(enabled);
  options.joystickInBackground = Flag(inBackground);
  // Each invert bit follows its own checkbox, and all bits other than 1 and 2 stay as they were.
  options.joystickInvert = WithBit(options.joystickInvert, kInvertLeftRight, invertLeftRight);
  options.joystickInvert = WithBit(options.joystickInvert, kInvertUpDown, invertUpDown);
  return std::nullopt;
}

cPerformPageState cPerformPageState::Load(const cOptions& options) {
  return {options.prefetchNext != 0, options.keepPrevious != 0, options.showOnlyWhenComplete != 0};
}

tFieldCheck cPerformPageState::Store(cOptions& options) const {
  options.prefetchNext = Flag(prefetchNext);
  options.keepPrevious = Flag(keepPrevious);
  options.showOnlyWhenComplete = Flag(showOnlyWhenComplete);
  return std::nullopt;
}

cScriptPageState cScriptPageState::Load(const cOptions& options) {
  const int32_t encoding = options.scriptEncoding;
  return {options.showScriptFiles != 0, options.scriptExtension,
          encoding >= 1 && encoding <= 3 ? encoding - 1 : 0};
}

tFieldCheck cScriptPageState::Store(cOptions& options) const {
  // An invalid extension returns before anything is written, so all three fields stay unchanged.
  if (!lm::IsValidExtension(extension)) return cFieldError{IDC_EXTENSION, ScriptExtensionMessage()};
  options.showScriptFiles = Flag(showScriptFiles);
  options.scriptExtension = extension;
  // Indexes 0 to 2 are stored as 1 to 3, the reverse of the mapping in Load.
  options.scriptEncoding = std::clamp(encodingIndex, 0, 2) + 1;
  return std::nullopt;
}
