// The commands of the "Hilfe" menu and the program information: the help pages (F1), the
// keyboard summary, the facts of the program and the machine, and the program's home page (an
// address set when the program is built; without one the command is not offered).
#pragma once

#include <cstdint>

struct cAppContext;
class cMainView;

bool IsHelpCommand(int32_t id);
// The address "LUMORA im Internet" opens; empty when the build set none.
const char* HomePageAddress();
bool RunHelpCommand(int32_t id, cAppContext& context, cMainView& view);
