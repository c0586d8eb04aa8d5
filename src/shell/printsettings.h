// The print settings of the run: page orientation, centring, the picture's size, the margins and
// the header and footer line. They start from the window state read with the configuration and
// go back into it, so that the next start finds them ("$pro0:" holds flags, margins and size; the
// font is not kept).
#pragma once

#include <cstdint>
#include <string>

#include "shell/options.h"

// Bits of cPrintSettings::flags.
enum : int32_t {
  PRINT_CENTER_HORIZONTAL = 0x1,
  PRINT_CENTER_VERTICAL = 0x2,
  PRINT_LANDSCAPE = 0x4,
  PRINT_FIT_TO_PAGE = 0x10,  // otherwise the special size (width x height)
  PRINT_KEEP_ASPECT = 0x20,
  PRINT_HEADER = 0x100,
  PRINT_FOOTER = 0x200,
  PRINT_FILE_NAME = 0x1000,
  PRINT_FOLDER_NAME = 0x2000,
  PRINT_DATE = 0x4000,
};

struct cPrintSettings {
  // Centred both ways, fitted to the page keeping the aspect ratio, no header and no footer, the
  // file name chosen as their content.
  int32_t flags = 0x1033;
  // Lengths in hundredths of a centimetre.
  int32_t leftMargin = 100;
  int32_t topMargin = 100;
  int32_t rightMargin = 100;
  int32_t bottomMargin = 100;
  int32_t width = 1000;
  int32_t height = 1000;
  // The header and footer font: its size in tenths of a point and its face.
  int32_t fontSize = 120;
  std::u16string fontName = u"Arial";

  bool Has(int32_t flag) const { return (flags & flag) != 0; }
  void Set(int32_t flag, bool on) { flags = on ? flags | flag : flags & ~flag; }
  bool operator==(const cPrintSettings&) const = default;
};

// The settings the window state holds, or the defaults when it holds none.
cPrintSettings LoadPrintSettings(const cWindowState& state);
// Writes flags, margins and size into the window state and marks them valid.
void StorePrintSettings(const cPrintSettings& settings, cWindowState& state);
