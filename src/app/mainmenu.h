// The main menu and the tool bar of the main frame: which commands they hold, in which order,
// with which texts. The picture window's commands take their texts from its command table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct cMenuEntry {
  int32_t command = 0;         // 0: a separator
  std::u16string text;         // with "&" mnemonic and "\t" accelerator text
  std::vector<cMenuEntry> submenu;  // a popup inside the popup when not empty
};

struct cMenuPopup {
  std::u16string title;
  std::vector<cMenuEntry> entries;
};

// The popups of the menu bar, in order; the undocumented popup goes in before the last one.
const std::vector<cMenuPopup>& MainMenu();
// The popup of the undocumented mode ("&Undokum.").
const cMenuPopup& UndocumentedMenu();

// Tool-bar items: command numbers, separators, and the zoom text field.
enum : int32_t { TOOLBAR_SEPARATOR = 0, TOOLBAR_TEXT_FIELD = -1 };
const std::vector<int32_t>& ToolBarLayout();

// The menu text of a command of the menus; empty for an unknown one.
std::u16string CommandText(int32_t command);

// The popup menu of the picture windows (right mouse button, F10).
const std::vector<cMenuEntry>& PopupMenu();

// The keyboard accelerators of the main frame: a command and its keys in Qt's portable text.
// They work in every window of the program, the full-screen picture window included.
struct cAccelerator {
  int32_t command;
  const char16_t* keys;
};
const std::vector<cAccelerator>& Accelerators();
