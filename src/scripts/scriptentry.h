// One line of a script and the kinds a line can have.
#pragma once

#include <string>

enum : int {
  SCRIPT_LINE_OTHER = 0,       // unknown command, command without argument, line starting "/"
  SCRIPT_LINE_PICTURE = 1,     // a file of a readable picture type
  SCRIPT_LINE_FILE = 2,        // a file of another type
  SCRIPT_LINE_COMMENT = 4,     // empty or "//" line
  SCRIPT_LINE_PATH = 256,      // ">path "
  SCRIPT_LINE_LABEL = 512,     // ">label "
  SCRIPT_LINE_OPTIONS = 1024,  // ">options "
  SCRIPT_LINE_SECTION = 2048,  // ">section "
  SCRIPT_LINE_SUBPATH = 4096,  // ">subpath "
  SCRIPT_LINE_KIND_MASK = 0xFFFF,
  SCRIPT_LINE_DELETED = 65536,  // flag beside the kind
};

struct cScriptArrayEntry {
  std::u16string text;           // the line as read or created, without its line end
  int kind = SCRIPT_LINE_OTHER;  // kind, and SCRIPT_LINE_DELETED when marked deleted
  int value = 0;                 // carried for the script creator; 0 for lines read from a file

  int Kind() const { return kind & SCRIPT_LINE_KIND_MASK; }
  bool IsDeleted() const { return (kind & SCRIPT_LINE_DELETED) != 0; }
};
