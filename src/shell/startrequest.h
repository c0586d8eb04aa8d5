// What the start argument asks for, and the main view's first sub-window: a script named with a
// leading "@" opens in the script window; anything else goes to the folder window, which may ask
// for its first picture to be opened at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/options.h"
#include "shell/subwinswitcher.h"

struct cStartRequest {
  // What the folder window resolves (a file or a folder); empty for a script.
  std::u16string startArgument;
  // The script to open first; empty when none.
  std::u16string scriptPath;
  // Open the first picture as soon as the first sub-window is shown (command 1008). The folder
  // window may set it while it resolves the start argument.
  bool openPictureAtStart = false;
};

// Reads the start argument: "@" and a path names a script (the path cut to the path limit),
// whose first picture opens at once when openFileMode is 1; any other argument is left for the
// folder window.
cStartRequest MakeStartRequest(std::u16string_view argument, const cOptions& options);

// Shows the first sub-window: the script window when a script was named and openScript opened
// it, else the folder window (and the script path is forgotten). True when command 1008 is to be
// posted to the sub-window now shown; the request is then cleared.
bool StartMainView(cSubWinSwitcher& switcher, cStartRequest& request,
                   const std::function<bool(std::u16string_view path)>& openScript);
