// The keys of the picture window: every key with and without Ctrl and Shift, in and out of the
// undocumented mode, the Space key's choice between QuickAction and the mark file, and the zoom
// characters.
#include <gtest/gtest.h>

#include <string>

#include "picwin/picwinkeys.h"
#include "shell/options.h"

namespace {

// Expected actions written with the plain numbers the commands and operations carry.
constexpr cPicAction kNone{};
// Each helper builds the exact action a row expects, with unused values zero; Cmd(1036) equals
// {kCommand, 1036, 0}, the action that both 0 and Num 0 give.
constexpr cPicAction Cmd(int32_t id) {
  return {ePicAction::kCommand, id, 0};
}
constexpr cPicAction Nav(int32_t flags) {
  return {ePicAction::kNavigate, flags, 0};
}
// Scroll puts the kind first and the direction second, so Scroll(kV, 2), the Ctrl+W row, equals
// {kScroll, 2, 1}; in every scroll row Ctrl turns kind 0 into 2 and kind 1 into 3.
constexpr cPicAction Scroll(int32_t direction, int32_t kind) {
  return {ePicAction::kScroll, kind, direction};
}
constexpr cPicAction Anim(int32_t op) {
  return {ePicAction::kAnimation, op, 0};
}
constexpr int32_t kH = 0, kV = 1;  // scroll directions

// One row per key: plain holds with Shift as well, Ctrl together with Shift is expected to do
// nothing for any key, and rows with undocumentedOnly expect nothing at all while the mode is off.
struct cKeyCase {
  ePicKey key;
  const char* name;
  cPicAction plain;     // without Ctrl, with or without Shift
  cPicAction withCtrl;  // Ctrl alone
  bool undocumentedOnly;
};

// Keys that step back give Nav(1) and with Ctrl Nav(3), keys that step forward give Nav(0) and
// Nav(2), so Ctrl adds 2 to the navigation value; the kOther row checks that an unlisted key
// yields kNone under all four modifier combinations.
const cKeyCase kKeyCases[] = {
    {ePicKey::kBackspace, "Backspace", Nav(1), Nav(3), false},
    {ePicKey::kPageUp, "Page Up", Nav(1), Nav(3), false},
    {ePicKey::kLeft, "Left", Nav(1), Nav(3), false},
    {ePicKey::kUp, "Up", Nav(1), Nav(3), false},
    {ePicKey::kEnter, "Enter", Nav(0), Nav(2), false},
    {ePicKey::kPageDown, "Page Down", Nav(0), Nav(2), false},
    {ePicKey::kRight, "Right", Nav(0), Nav(2), false},
    {ePicKey::kDown, "Down", Nav(0), Nav(2), false},
    {ePicKey::kEscape,
     "Esc",
     {ePicAction::kBackToBrowser, 0, 0},
     {ePicAction::kHideHint, 0, 0},
     false},
    {ePicKey::kHome, "Home", Scroll(kH, 6), kNone, false},
    {ePicKey::kEnd, "End", Scroll(kH, 7), kNone, false},
    {ePicKey::k0, "0", Cmd(1036), kNone, false},
    {ePicKey::kNum0, "Num 0", Cmd(1036), kNone, false},
    {ePicKey::k1, "1", Cmd(1035), kNone, false},
    {ePicKey::kNum1, "Num 1", Cmd(1035), kNone, false},
    {ePicKey::kA, "A", Scroll(kH, 0), Scroll(kH, 2), false},
    {ePicKey::kS, "S", Scroll(kH, 1), Scroll(kH, 3), false},
    {ePicKey::kW, "W", Scroll(kV, 0), Scroll(kV, 2), false},
    {ePicKey::kY, "Y", Scroll(kV, 1), Scroll(kV, 3), false},
    {ePicKey::kX, "X", Cmd(1019), kNone, false},
    {ePicKey::kNumMultiply, "Num *", Cmd(1094), kNone, false},
    {ePicKey::kNumPlus, "Num +", Cmd(1033), kNone, false},
    {ePicKey::kNumMinus, "Num -", Cmd(1034), kNone, false},
    {ePicKey::kN, "N", Anim(0), kNone, true},
    {ePicKey::kM, "M", Anim(1), kNone, true},
    {ePicKey::kH, "H", Anim(2), kNone, true},
    {ePicKey::kK, "K", Anim(3), kNone, true},
    {ePicKey::kJ, "J", Anim(4), kNone, true},
    {ePicKey::kC, "C", kNone, Cmd(1037), true},
    {ePicKey::kV, "V", kNone, Cmd(1038), true},
    {ePicKey::kOther, "other", kNone, kNone, false},
};

TEST(PicWinKeys, EveryKeyWithEveryModifierInBothModes) {
  for (int undocumented = 0; undocumented <= 1; ++undocumented) {
    cOptions options;
    options.undocumentedMode = undocumented;
    for (const cKeyCase& c : kKeyCases) {
      // off only drops the expectation for N, M, H, K, J, C and V while undocumentedMode is 0;
      // with the mode at 1, N yields Anim(0) and Ctrl+C yields Cmd(1037).
      const bool off = c.undocumentedOnly && !undocumented;
      const cPicAction plain = off ? kNone : c.plain;
      const cPicAction withCtrl = off ? kNone : c.withCtrl;
      SCOPED_TRACE(std::string(c.name) + (undocumented ? " undocumented" : ""));
      // The two booleans are Ctrl then Shift, as the rows show: this call differs from the one
      // before only by Shift and expects the same action.
      EXPECT_EQ(PicWinKeyAction(c.key, false, false, options), plain);
      EXPECT_EQ(PicWinKeyAction(c.key, false, true, options), plain);
      EXPECT_EQ(PicWinKeyAction(c.key, true, false, options), withCtrl);
      EXPECT_EQ(PicWinKeyAction(c.key, true, true, options), kNone);
    }
  }
}

// The Space key under the settings that decide it.
struct cSpaceCase {
  const char* name;
  int32_t quickEnabled;
  int32_t spaceAction;
  int32_t markFlags;
  const char16_t* markPath;
  cPicAction expected;
};

// QuickAction wins whenever it is enabled and has a nonzero Space action, which passes on as the
// file-action value (1 copy, 2 move); otherwise the mark file gives Cmd(1019) only if its flags
// carry the 2 (as 2 and 11 do and 9 does not) and its path is not empty.
TEST(PicWinKeys, SpaceTakesQuickActionBeforeTheMarkFile) {
  const cPicAction copy{ePicAction::kFileAction, 1, 0};
  const cPicAction move{ePicAction::kFileAction, 2, 0};
  const cSpaceCase cases[] = {
      {"QuickAction copy", 1, 1, 0, u"", copy},
      {"QuickAction move", 1, 2, 0, u"", move},
      {"QuickAction before the mark file", 1, 2, 11, u"/m/marks.lmscript", move},
      {"QuickAction off: the mark file", 0, 1, 2, u"/m/marks.lmscript", Cmd(1019)},
      {"QuickAction without a Space action", 1, 0, 2, u"/m/marks.lmscript", Cmd(1019)},
      {"mark file without the Space flag", 0, 0, 9, u"/m/marks.lmscript", kNone},
      {"mark file flag without a file", 0, 0, 2, u"", kNone},
      {"nothing set", 0, 0, 0, u"", kNone},
  };
  for (const cSpaceCase& c : cases) {
    cOptions options;
    options.quickAction.enabled = c.quickEnabled;
    options.quickAction.spaceAction = c.spaceAction;
    options.markFile.flags = c.markFlags;
    options.markFile.path = c.markPath;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PicWinKeyAction(ePicKey::kSpace, false, false, options), c.expected);
    EXPECT_EQ(PicWinKeyAction(ePicKey::kSpace, false, true, options), c.expected);
    // With Ctrl, Space does nothing under any of these settings.
    EXPECT_EQ(PicWinKeyAction(ePicKey::kSpace, true, false, options), kNone);
    EXPECT_EQ(PicWinKeyAction(ePicKey::kSpace, true, true, options), kNone);
  }
}

// PicWinCharAction works on the typed character rather than a key, so '#', '+' and '-' zoom
// (values 1, 3 and 2) on any layout, while look-alikes such as '*', '=', '_', the digits, space
// and the Unicode minus sign give nothing.
TEST(PicWinKeys, ZoomCharactersWhateverTheLayout) {
  EXPECT_EQ(PicWinCharAction(u'#'), (cPicAction{ePicAction::kZoom, 1, 0}));
  EXPECT_EQ(PicWinCharAction(u'+'), (cPicAction{ePicAction::kZoom, 3, 0}));
  EXPECT_EQ(PicWinCharAction(u'-'), (cPicAction{ePicAction::kZoom, 2, 0}));
  for (char16_t c : std::u16string(u"*01x=_ \u2212")) EXPECT_EQ(PicWinCharAction(c), kNone);
}

}  // namespace
