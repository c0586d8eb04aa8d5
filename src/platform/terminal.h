// The user's terminal, and how a console program is run inside it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/programlauncher.h"

// Answers the full path of a program name (or a path given) that can be run; empty when none.
using cExecutableFinder = std::function<std::u16string(std::u16string_view name)>;

// The terminal to start: x-terminal-emulator (the system's chosen terminal), else the program
// $TERMINAL names, else the first of a short list of common terminals that is installed. Empty
// when none is found.
std::u16string FindTerminalProgram(const cExecutableFinder& findExecutable);

// The call that runs command inside terminal: the terminal with the option that takes a program
// and its arguments as separate arguments (which option depends on the terminal), then the
// command's program and arguments, each still one argument.
cProgramCall CommandInTerminal(std::u16string_view terminal, const cProgramCall& command);
