// The settings the whole program shares: the live records (all pictures, this picture), the
// snapshots that keep command-line overrides out of the saved file, the copy a script's option
// lines are kept apart from, the window state, and where the configuration files lie.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/options.h"

// Where the configuration files are read and written, as found at start or set by a switch or a
// test, and the windows' hook that stores their state before a save.
struct cConfigPlaces {
  // The folder that holds the files instead of the user's configuration folder; empty: that one.
  std::u16string configDirOverride;
  // The installation folder instead of the executable's folder (for tests); empty: the real one.
  std::u16string installDirOverride;
  // The installation folder found by the last LoadOptions.
  std::u16string installationFolder;
  // The path of LUMORA.CFG last read or written.
  std::u16string configFilePath;
  // A LUMORA.CFG that is there but could not be read: it is never saved over in this run, so
  // that settings the program could not see are not replaced by others.
  std::u16string unreadableConfigFile;
  // Called before a save (atExit tells which save) so that the windows can store their placement,
  // splitter position and print settings into the window state.
  std::function<void(bool atExit)> windowStateCollector;
};

struct cSettings {
  // The settings for all pictures: loaded, edited in the dialogs, saved.
  cOptions globalOptions;
  // The settings of the picture being shown; a copy of globalOptions changed for this picture.
  cOptions pictureOptions;
  // The persistent block right after the configuration files were read and right after the
  // command line was applied (only the persistent fields of these records are used).
  cOptions fileValues;
  cOptions commandLineValues;
  // A copy of globalOptions held while a script with option lines is open.
  cPushedOptions pushedOptions;
  // The state of the windows that is saved with the configuration.
  cWindowState windowState;
  cConfigPlaces configPlaces;
};

// Copies globalOptions into pushedOptions unless a copy is held already; true when it copied.
bool PushOptions(cSettings& settings);
// Copies pushedOptions back into globalOptions and releases it; true when a copy was held.
bool PopOptions(cSettings& settings);

// Applies the text of the option input box: for all pictures to globalOptions (then copied to
// pictureOptions), else to pictureOptions alone. Returns the number of recognised keys.
int ApplyOptionInput(cSettings& settings, std::u16string_view text, bool forAllPictures);
