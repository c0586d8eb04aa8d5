// The width of the tree pane beside the list in the folder and the script window. Both windows
// start from the splitter position saved with the configuration; the one that saves last decides
// what the next start uses.
#pragma once

#include <cstdint>

#include "shell/options.h"

class cPaneLayout {
 public:
  // The width is unknown until a saved position or the window gives one.
  cPaneLayout() = default;
  // Starts from the saved splitter position.
  explicit cPaneLayout(const cWindowState& state) { TakeSavedWidth(state); }

  // While the width is unknown: takes the saved splitter position when it is valid and not
  // negative.
  void TakeSavedWidth(const cWindowState& state);
  // The tree pane's width in a window windowWidth pixels wide: the width kept, or 28 percent of
  // the window while none is known.
  int32_t TreeWidth(int32_t windowWidth) const;
  // The narrow tree of the script window: 14 percent of the window.
  static int32_t NarrowTreeWidth(int32_t windowWidth);
  // Keeps the width the splitter shows (0 for a negative one).
  void StoreTreeWidth(int32_t width);
  // Writes the width into the saved splitter position and marks it valid.
  void SaveTreeWidth(cWindowState& state) const;

  // The width kept; -1 while unknown.
  int32_t treeWidth() const { return treeWidth_; }

 private:
  int32_t treeWidth_ = -1;
};
