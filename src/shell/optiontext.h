// The option text: the one syntax ("/" key ":" value, short forms, window-state lines) through
// which the command line, the configuration files, script option lines and the option input
// boxes change a settings record; and the value texts the configuration file is written with.
// Its pieces: the tokens, the values of the keys, the window geometry and the window-state lines.
#pragma once

#include "shell/optiontokens.h"
#include "shell/optionvalues.h"
#include "shell/windowgeometry.h"
#include "shell/windowstatelines.h"
