// The window-state lines of LUMORA.CFG ("$wpl0:", "$spl0:", "$pro0:"): the main window
// placement, the splitter position and the print settings, each a list of numbers ending in
// their count.
#pragma once

#include <string_view>

#include "shell/options.h"

// Receives the lines of the window state, each without its leading "/".
class cSerialAccumulator {
 public:
  virtual ~cSerialAccumulator() = default;
  virtual void AddLine(std::u16string_view line) = 0;
};

// Writes the window-state lines that hold a value.
void WriteWindowState(const cWindowState& state, cSerialAccumulator& sink);
// Reads one window-state token (with its leading "/"); false when it is rejected (unknown tag,
// wrong count, a number that is empty, too big or has other characters). A rejected line changes
// nothing.
bool ReadWindowStateLine(cWindowState& state, std::u16string_view token);
