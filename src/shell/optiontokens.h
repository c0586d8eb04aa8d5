// The tokens of an option text: splitting the text, telling the forms apart ("/" key ":" value,
// short forms, window-state lines) and handing each token to the record it changes.
#pragma once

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
  kSkipped,      // not an option ("/" alone, or not starting with "/")
  kLongForm,     // "/" key ":" value
  kShortForm,    // "/" letter rest
  kWindowState,  // "/$" tag ":" numbers
};
eTokenKind ClassifyToken(std::u16string_view token);

// The field a long-form token names (its key of two or three letters, any case), or nullptr.
const cOptionField* LongFormField(std::u16string_view token);

// Applies one token; returns the number of recognised keys it held (0 or 1; a short form that
// sets two fields counts once). Window-state lines go to windowState, "ft" to the reader
// factory's extension table; everything else to record.
int ApplyOptionToken(cOptions& record, cWindowState& windowState, std::u16string_view token,
                     eOptionOrigin origin);
// Applies every token of the text in order; returns the number of recognised keys.
int ApplyOptionText(cOptions& record, cWindowState& windowState, std::u16string_view text,
                    eOptionOrigin origin);
