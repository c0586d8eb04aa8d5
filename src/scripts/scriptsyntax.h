// The syntax of script lines: the parts of a file line, the commands and the classification.
//
// A file line is "file [/options] [// comment]": the file part ends before the first blank
// followed by "/", the options run from that "/" to the first " //", the comment follows it. A
// command starts with ">" in the first column: ">path ", ">subpath ", ">section ", ">label " or
// ">options " in any case, then its argument.
#pragma once

#include <string>
#include <string_view>

struct cScriptLineParts {
  std::u16string file;     // without surrounding blanks and one pair of double quotes
  std::u16string options;  // from the "/" on, or empty
  std::u16string comment;  // after " //", leading blanks skipped
};

// The line with its trailing blanks (characters 1 to 32) removed.
std::u16string_view TrimScriptLine(std::u16string_view line);

// The parts of a file line. A line that is empty, starts with "//" or starts with "/" has an
// empty file part.
cScriptLineParts SplitScriptFileLine(std::u16string_view line);

// The file part of a file line; empty for a line that starts with "/".
std::u16string ScriptFilePart(std::u16string_view text);
// The argument of ">path " and ">subpath ", read like a file part; it may start with "/" (an
// absolute path).
std::u16string ScriptPathArgument(std::u16string_view text);

// The text that ScriptFilePart and ScriptPathArgument read back as the path: the path itself, or
// in double quotes when it would otherwise be read differently (an absolute path, a blank at
// either end or before a "/", a ">" or a double quote at the start, a double quote at the end).
std::u16string ScriptTextForPath(std::u16string_view path);

struct cScriptCommand {
  int kind = 0;             // SCRIPT_LINE_PATH ... SCRIPT_LINE_SUBPATH, or SCRIPT_LINE_OTHER
  std::u16string argument;  // path, name or option text by kind
};

// The command of a line starting with ">"; kind SCRIPT_LINE_OTHER for an unknown command and for
// an argument that is empty or starts with "//".
cScriptCommand ParseScriptCommand(std::u16string_view line);

// The kind of a line; picture lines are recognised by the extension of their file part.
int ClassifyScriptLine(std::u16string_view line);
