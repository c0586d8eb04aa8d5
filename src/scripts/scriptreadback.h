// Whether a script file gives its lines back as they stand in the script. A line is written with
// the program's own writer for the encoding and read back with its own reader, then read as a
// script line against the folders of the lines before it; a line that comes back different, or
// splits, or names another file, cannot be carried by a file in that encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/scriptarray.h"

// For each line (encoding number of the text files: lm::kEncodingAnsi, lm::kEncodingUtf8,
// lm::kEncodingUtf16): true when a file of these lines in the encoding reads back that line as
// exactly one line of the same text. When no scratch file can be written nothing can be tested,
// and every line counts as carried.
std::vector<bool> LinesReadBackExactly(const std::vector<std::u16string_view>& lines, int encoding);

// The indexes of the lines that a script file in the encoding would lose or change: the lines
// it cannot carry, and the file lines that would then be read against other folders (a lost
// ">path " or ">subpath " line). The lines are read as the whole script is, from scriptFolder on.
std::vector<size_t> LinesLostInFile(const std::vector<std::u16string_view>& lines,
                                    std::u16string_view scriptFolder, int encoding);

// The same for the lines of a script that are not marked deleted (indexes into the script).
std::vector<size_t> ScriptLinesLostInFile(const cScriptArray& script, int encoding);

// How many of the lines at the indexes are picture lines.
size_t CountPictureLines(const cScriptArray& script, const std::vector<size_t>& indexes);

// The name of an encoding number in messages: "ANSI", "UTF-8", "UTF-16".
std::u16string_view EncodingName(int encoding);
