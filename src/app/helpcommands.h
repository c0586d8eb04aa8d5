// The commands of the "Hilfe" menu and the program information: the help pages (F1), the
// keyboard summary, and the facts of the program and the machine.
#pragma once

#include <cstdint>

struct cAppContext;
class cMainView;

bool IsHelpCommand(int32_t id);
bool RunHelpCommand(int32_t id, cAppContext& context, cMainView& view);
