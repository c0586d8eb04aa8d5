// The option text: the one syntax ("/" key ":" value, short forms, window-state lines) through
// which the command line, the configuration files, script option lines and the option input
// boxes change a settings record; and the value texts the configuration file is written with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/options.h"

// Where an option text comes from. Only two rules depend on it: the key aa is ignored in the
// configuration files, and window-state lines are accepted only from LUMORA.CFG.
enum class eOptionOrigin {
  commandLinePrescan,
  configFile,      // LUMORA.CFG
  userConfigFile,  // LUMORA.CFU
  commandLine,
  scriptOptions,
  scriptEntryOptions,
  inputAllPictures,
  inputThisPicture,
};

// Splits an option text into tokens: characters up to 32 are blanks, a double quote toggles
// quoting and is dropped, outside quotes a blank ends a token.
std::vector<std::u16string> TokenizeOptionText(std::u16string_view text);

enum class eTokenKind {
  skipped,      // not an option ("/" alone, or not starting with "/")
  longForm,     // "/" key ":" value
  shortForm,    // "/" letter rest
  windowState,  // "/$" tag ":" numbers
};
eTokenKind ClassifyToken(std::u16string_view token);

// The field a long-form token names (its key of two or three letters, any case), or nullptr.
const cOptionField* LongFormField(std::u16string_view token);

// Applies one token; returns the number of recognised keys it held (0 or 1; a short form that
// sets two fields counts once). Window-state lines go to windowState, "ft" to the reader
// factory's extension table; everything else to record.
int ApplyOptionToken(cOptions& record, std::u16string_view token, eOptionOrigin origin);
// Applies every token of the text in order; returns the number of recognised keys.
int ApplyOptionText(cOptions& record, std::u16string_view text, eOptionOrigin origin);

// Applies a value to a field as the long form "/key:value" would.
void ApplyOptionValue(cOptions& record, const cOptionField& field, std::u16string_view value);

// The value text the configuration file holds for a field; false when the line is left out
// (a negative number, or a letter that no row has).
bool FormatOptionValue(const cOptionField& field, const cOptions& options, std::u16string& out);

// The screen the main window geometry ("aw") is measured against: the work area for per-mille
// values, and the area the geometry is clamped into (the virtual screen with several monitors,
// else the work area). Rectangles are left, top, width, height.
struct cScreenArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};
struct cScreenAreas {
  cScreenArea workArea;
  cScreenArea boundingArea;
};
// Replaces the source of the screen areas; an empty function restores the stand-in of
// 1920 x 1080 pixels at 0, 0, used until the windows report the real screen.
void SetScreenAreaProvider(std::function<cScreenAreas()> provider);
cScreenAreas CurrentScreenAreas();

// Keeps a main window geometry inside the area: unset values stay unset, width and height at
// least 64 and at most the area's, the window's left and top edge inside the area (at least 64
// pixels of it when it fits). Marks the geometry as set.
void ClampWindowGeometry(cWindowGeometry& geometry, const cScreenArea& area);

// Receives the lines of the window state, each without its leading "/".
class cSerialAccumulator {
 public:
  virtual ~cSerialAccumulator() = default;
  virtual void AddLine(std::u16string_view line) = 0;
};

// Writes the window-state lines ("$wpl0:", "$spl0:", "$pro0:") that hold a value.
void WriteWindowState(const cWindowState& state, cSerialAccumulator& sink);
// Reads one window-state token (with its leading "/"); false when it is rejected (unknown tag,
// wrong count, a number that is empty, too big or has other characters). A rejected line changes
// nothing.
bool ReadWindowStateLine(cWindowState& state, std::u16string_view token);
