/*
 * Maps the picture window's keys and typed characters to actions. PicWinKeyAction rejects Ctrl
 * together with Shift and hands Space to SpaceAction, which reads the QuickAction and mark-file
 * options. Any other key is looked up in kKeyRows, and the row's plain or Ctrl action is returned.
 * The small constexpr builders pack each kind of action into the same three-value cPicAction.
 * PicWinCharAction takes no options and maps three typed characters to zoom actions.
 */
#include "picwin/picwinkeys.h"

#include "display/picfilering.h"
#include "display/viewgeometry.h"
#include "fileops/fileaction.h"
#include "picwin/picwincommands.h"
#include "shell/options.h"

namespace {

constexpr cPicAction kNothing{};

constexpr cPicAction Command(int32_t id) {
  return {ePicAction::kCommand, id, 0};
}
constexpr cPicAction Navigate(int32_t flags) {
  return {ePicAction::kNavigate, flags, 0};
}
// The scroll kind goes into the action's first value and the direction into the second, the
// reverse of the parameter order, so Scroll(SCROLL_VERTICAL, SCROLL_PAGE_BACK) stores
// SCROLL_PAGE_BACK first.
constexpr cPicAction Scroll(int32_t direction, int32_t kind) {
  return {ePicAction::kScroll, kind, direction};
}
constexpr cPicAction Animation(int32_t operation) {
  return {ePicAction::kAnimation, operation, 0};
}

constexpr cPicAction kPrevious = Navigate(NAVIGATE_BACKWARD);
constexpr cPicAction kPreviousKeeping = Navigate(NAVIGATE_BACKWARD | NAVIGATE_KEEP_SECTION);
constexpr cPicAction kNext = Navigate(0);
constexpr cPicAction kNextKeeping = Navigate(NAVIGATE_KEEP_SECTION);

// One key: its action without Ctrl (Shift or not) and with Ctrl alone.
struct cKeyRow {
  ePicKey key;
  cPicAction plain;
  cPicAction withCtrl;
  // A row with this set acts only while the options' undocumented mode is on; otherwise its key
  // does nothing, even with Ctrl.
  bool undocumentedOnly;
};

// PicWinKeyAction searches this front to back and stops at the first row for the key, so a second
// row for the same key would never be reached; keys with no row, such as kOther, do nothing.
constexpr cKeyRow kKeyRows[] = {
    {ePicKey::kBackspace, kPrevious, kPreviousKeeping, false},
    {ePicKey::kPageUp, kPrevious, kPreviousKeeping, false},
    {ePicKey::kLeft, kPrevious, kPreviousKeeping, false},
    {ePicKey::kUp, kPrevious, kPreviousKeeping, false},
    {ePicKey::kEnter, kNext, kNextKeeping, false},
    {ePicKey::kPageDown, kNext, kNextKeeping, false},
    {ePicKey::kRight, kNext, kNextKeeping, false},
    {ePicKey::kDown, kNext, kNextKeeping, false},
    {ePicKey::kEscape, {ePicAction::kBackToBrowser, 0, 0}, {ePicAction::kHideHint, 0, 0}, false},
    {ePicKey::kHome, Scroll(SCROLL_HORIZONTAL, SCROLL_TO_START), kNothing, false},
    {ePicKey::kEnd, Scroll(SCROLL_HORIZONTAL, SCROLL_TO_END), kNothing, false},
    {ePicKey::k0, Command(PICCMD_ZOOM_AUTO), kNothing, false},
    {ePicKey::kNum0, Command(PICCMD_ZOOM_AUTO), kNothing, false},
    {ePicKey::k1, Command(PICCMD_ZOOM_ORIGINAL), kNothing, false},
    {ePicKey::kNum1, Command(PICCMD_ZOOM_ORIGINAL), kNothing, false},
    {ePicKey::kA, Scroll(SCROLL_HORIZONTAL, SCROLL_LINE_BACK),
     Scroll(SCROLL_HORIZONTAL, SCROLL_PAGE_BACK), false},
    {ePicKey::kS, Scroll(SCROLL_HORIZONTAL, SCROLL_LINE_FORWARD),
     Scroll(SCROLL_HORIZONTAL, SCROLL_PAGE_FORWARD), false},
    {ePicKey::kW, Scroll(SCROLL_VERTICAL, SCROLL_LINE_BACK),
     Scroll(SCROLL_VERTICAL, SCROLL_PAGE_BACK), false},
    {ePicKey::kY, Scroll(SCROLL_VERTICAL, SCROLL_LINE_FORWARD),
     Scroll(SCROLL_VERTICAL, SCROLL_PAGE_FORWARD), false},
    {ePicKey::kX, Command(PICCMD_MARK_LINE), kNothing, false},
    {ePicKey::kNumMultiply, Command(PICCMD_ZOOM_WINDOW), kNothing, false},
    {ePicKey::kNumPlus, Command(PICCMD_ZOOM_IN), kNothing, false},
    {ePicKey::kNumMinus, Command(PICCMD_ZOOM_OUT), kNothing, false},
    // Animation control: single step, play or stop, slower, faster, normal speed.
    {ePicKey::kN, Animation(0), kNothing, true},
    {ePicKey::kM, Animation(1), kNothing, true},
    {ePicKey::kH, Animation(2), kNothing, true},
    {ePicKey::kK, Animation(3), kNothing, true},
    {ePicKey::kJ, Animation(4), kNothing, true},
    {ePicKey::kC, kNothing, Command(PICCMD_COPY), true},
    {ePicKey::kV, kNothing, Command(PICCMD_MOVE), true},
};

// QuickAction takes the Space key when it has a Space action; otherwise the mark file may.
cPicAction SpaceAction(const cOptions& options) {
  const cQuickActionOptions& quick = options.quickAction;
  // Only a copy or a move counts as a QuickAction Space action; any other spaceAction falls
  // through to the mark file even while QuickAction is on.
  if (quick.enabled &&
      (quick.spaceAction == FILE_ACTION_COPY || quick.spaceAction == FILE_ACTION_MOVE)) {
    return {ePicAction::kFileAction, quick.spaceAction, 0};
  }
  const cMarkFileOptions& mark = options.markFile;
  // The mark file takes Space only when a path is set and its flags include MARKFILE_SPACE_WRITES;
  // Space then gives the same command as X.
  if (!mark.path.empty() && (mark.flags & MARKFILE_SPACE_WRITES)) return Command(PICCMD_MARK_LINE);
  return kNothing;
}

}  // namespace

cPicAction PicWinKeyAction(ePicKey key, bool ctrl, bool shift, const cOptions& options) {
  // Apart from this, Shift is ignored, so Shift+Left gives the same action as Left.
  if (ctrl && shift) return kNothing;
  // Space has no table row, and Ctrl+Space never acts.
  if (key == ePicKey::kSpace) return ctrl ? kNothing : SpaceAction(options);
  for (const cKeyRow& row : kKeyRows) {
    if (row.key != key) continue;
    if (row.undocumentedOnly && !options.undocumentedMode) return kNothing;
    // Example: Ctrl+A gives a horizontal page-back scroll, while Ctrl+Home gives kNothing because
    // its Ctrl action is empty.
    return ctrl ? row.withCtrl : row.plain;
  }
  return kNothing;
}

cPicAction PicWinCharAction(char16_t c) {
  switch (c) {
    case u'#':
      return {ePicAction::kZoom, ZOOM_OP_WINDOW, 0};
    case u'+':
      return {ePicAction::kZoom, ZOOM_OP_IN, 0};
    case u'-':
      return {ePicAction::kZoom, ZOOM_OP_OUT, 0};
    default:
      return kNothing;
  }
}
