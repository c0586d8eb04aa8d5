// The keys of the picture window: what each key does with and without Ctrl, and the characters
// that zoom whatever the keyboard layout. The window maps its toolkit's keys onto ePicKey; keys
// not listed there do nothing here (the menus' accelerators take them).
#pragma once

#include <cstdint>

#include "picwin/picwinaction.h"

struct cOptions;

enum class ePicKey : uint8_t {
  kOther,
  kBackspace,
  kPageUp,
  kLeft,
  kUp,
  kEnter,
  kPageDown,
  kRight,
  kDown,
  kEscape,
  kSpace,
  kHome,
  kEnd,
  k0,
  kNum0,
  k1,
  kNum1,
  kA,
  kS,
  kW,
  kY,
  kX,
  kNumMultiply,
  kNumPlus,
  kNumMinus,
  kN,
  kM,
  kH,
  kK,
  kJ,
  kC,
  kV,
};

// The action of a key pressed with the modifiers held. Ctrl together with Shift does nothing.
// options give the undocumented mode and what the Space key does: a QuickAction copy or move
// when QuickAction is on with a Space action (its target folder is checked when the action
// runs), else the mark-file line when the mark file is set to take the Space key.
cPicAction PicWinKeyAction(ePicKey key, bool ctrl, bool shift, const cOptions& options);

// The zoom of a typed character: "#" window size, "+" in, "-" out; nothing for any other. A key
// press that already had an action as a key is not to be taken again as its character.
cPicAction PicWinCharAction(char16_t c);
