// "Programm&information" (command 1089): what the program knows of itself, its configuration
// and the machine, in the text box.
#pragma once

#include "shell/programinfo.h"

class QWidget;
struct cShellContext;

// The facts the window system and the libraries give now.
cProgramFacts GatherProgramFacts();
// Shows the text box over owner.
void ShowProgramInformation(cShellContext& context, QWidget* owner);
