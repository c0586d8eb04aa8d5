/*
 * Builds a cStartRequest from the start argument; StartMainView then shows the first sub-window
 * from it and uses up the open-picture flag.
 */
#include "shell/startrequest.h"

#include "support/paths.h"

cStartRequest MakeStartRequest(std::u16string_view argument, const cOptions& options) {
  cStartRequest request;
  if (!argument.empty() && argument.front() == u'@') {
    lm::CopyPath(request.scriptPath, argument.substr(1));
    request.openPictureAtStart = options.openFileMode == 1;
  } else {
    request.startArgument = argument;
  }
  return request;
}

bool StartMainView(cSubWinSwitcher& switcher, cStartRequest& request,
                   const std::function<bool(std::u16string_view path)>& openScript) {
  int32_t mode = SUBWIN_FOLDER;
  // An empty openScript or a failed open falls back to the folder window and clears the script
  // path.
  if (!request.scriptPath.empty() && openScript && openScript(request.scriptPath))
    mode = SUBWIN_SCRIPT;
  else
    request.scriptPath.clear();
  switcher.SwitchSubWin(mode, 0);
  if (!request.openPictureAtStart) return false;
  request.openPictureAtStart = false;
  return true;
}
