// What the commands of lumora-cli share: texts made fit for one output line, the usage text, the
// size argument and writing a picture as BMP.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/exitcodes.h"
#include "image/framework/dib.h"

// A status message or description on one line: each line break "\r\n" becomes " / ".
std::string OneLine(std::u16string_view text);
// A field of a tab-separated line: tabs, line breaks and carriage returns become blanks.
std::string TabField(std::u16string_view text);
// A value on one line: every control character (1 to 31) becomes a blank.
std::string PlainValue(std::u16string_view text);

// The overview of every command, as --help prints it.
const char* Overview();
// Prints a usage text on stderr (the overview unless a command's own is given); returns kNothing.
int PrintUsage(const char* usage = Overview());

// "BxH" with both numbers positive and at most limit; false (and nothing set) otherwise.
bool ParseSize(const char* text, int32_t* width, int32_t* height, long limit = long{1} << 30);

// Writes the picture to path as BMP. Says on stderr why it cannot (a depth BMP does not take,
// a file that cannot be made, a failed write, after which the partial file is removed).
bool WriteBmpFile(const lm::cDib& dib, const std::string& path);
