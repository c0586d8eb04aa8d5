// Starting a program for the user, with the messages when it cannot be done: the working folder
// is missing, or the program could not be started.
#pragma once

#include <string>
#include <string_view>

#include "platform/programlauncher.h"
#include "shell/services.h"

inline constexpr std::u16string_view kProgramCallCaption = u"Fehler bei Programmaufruf";

// The call as the user reads it in a message: the program and its arguments separated by
// blanks, an argument that holds a blank, a quote or is empty in double quotes.
std::u16string DescribeProgramCall(const cProgramCall& call);

// format with its "%s" replaced by value cut to 260 characters, the whole cut to maxChars.
std::u16string ProgramMessage(std::u16string_view format, std::u16string_view value,
                              size_t maxChars);

// Tells the user that call could not be started.
void ReportProgramCallFailure(cServices& services, const cProgramCall& call);

// Starts call in folder. A folder that is given but does not exist is reported and nothing is
// started; a start that fails is reported with the call. True when the program was started.
bool RunProgramInFolder(cServices& services, cProgramLauncher& launcher, const cProgramCall& call,
                        std::u16string_view folder);

// The path as a program is handed it: made absolute against the current folder when it is not,
// or else led by "./", so that it never begins with "-" and no program takes it for an option.
// Empty stays empty.
std::u16string PathForProgram(std::u16string_view path);
