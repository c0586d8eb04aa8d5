/*
 * Routes the main frame's own commands. HasCommand lists the ids taken, and OnCommand runs the id
 * blocks for window positions and test errors before the single ids. OnUpdateCommand sets the
 * enabled, checked and text states for saving, keeping the section and two status-bar panes.
 * Window moves go through the frame port, and setting changes go straight into the shell context's
 * settings.
 */
#include "shell/framecommands.h"

#include <vector>

#include "shell/configfile.h"
#include "shell/shellcommands.h"
#include "shell/testerrors.h"
#include "shell/windowplacement.h"

namespace {

// The window-position commands are one contiguous block of ids, so any new one must lie between
// the half-left and quarter-bottom-right ids to be taken.
bool IsWindowPositionCommand(int id) {
  return id >= CMD_WINDOW_HALF_LEFT && id <= CMD_WINDOW_QUARTER_BOTTOM_RIGHT;
}

}  // namespace

cFrameCommands::cFrameCommands(cShellContext& context, cFramePort& frame,
                               cUndocumentedMode& undocumentedMode,
                               const cStatusBarState& statusBar,
                               std::function<bool()> thumbnailsRunning)
    : context_(context),
      frame_(frame),
      undocumentedMode_(undocumentedMode),
      statusBar_(statusBar),
      thumbnailsRunning_(std::move(thumbnailsRunning)) {}

bool cFrameCommands::HasCommand(int id) const {
  return id == CMD_SAVE_SETTINGS || id == CMD_ENTER_UNDOCUMENTED_MODE ||
         id == CMD_LEAVE_UNDOCUMENTED_MODE || IsWindowPositionCommand(id) ||
         id == CMD_KEEP_SECTION || IsTestErrorCommand(id);
}

bool cFrameCommands::OnCommand(int id) {
  if (IsWindowPositionCommand(id)) {
    PlaceMainWindow(id);
    return true;
  }
  if (IsTestErrorCommand(id)) {
    RaiseTestError(id);
    return true;
  }
  switch (id) {
    case CMD_SAVE_SETTINGS:
      SaveOptions(context_);
      return true;
    case CMD_ENTER_UNDOCUMENTED_MODE:
      undocumentedMode_.Enter();
      return true;
    case CMD_LEAVE_UNDOCUMENTED_MODE:
      undocumentedMode_.Leave();
      return true;
    case CMD_KEEP_SECTION:
      ToggleKeepSection();
      return true;
    default:
      return false;
  }
}

// The two pane ids only get states here; HasCommand does not list them and OnCommand does not run
// them.
bool cFrameCommands::OnUpdateCommand(int id, cCommandState& state) {
  switch (id) {
    case CMD_SAVE_SETTINGS:
      state.enabled = true;
      state.text = std::u16string(SaveCommandText(context_.settings));
      return true;
    case CMD_KEEP_SECTION:
      state.enabled = true;
      state.checked = context_.settings.globalOptions.keepSection == 1;
      return true;
    case PANE_QUICK_ACTION:
      state.enabled = statusBar_.QuickActionIndicator();
      return true;
    case PANE_THUMBNAILS:
      // An empty thumbnailsRunning function counts as not running, so the pane stays disabled.
      state.enabled = thumbnailsRunning_ && thumbnailsRunning_();
      return true;
    default:
      return false;
  }
}

void cFrameCommands::PlaceMainWindow(int id) {
  const std::vector<cMonitor> monitors = frame_.Monitors();
  const cMonitor* primary = PrimaryMonitor(monitors);
  // Without a primary monitor in the list, the window stays where it is.
  if (primary == nullptr) return;
  // When WindowPositionRect gives no rectangle, nothing moves.
  if (const std::optional<cRect> target =
          WindowPositionRect(id, primary->workArea, frame_.MainWindowRect()))
    frame_.MoveMainWindow(*target);
}

void cFrameCommands::ToggleKeepSection() {
  cSettings& settings = context_.settings;
  // Any value other than 1 counts as off, so a stored 2 toggles to 1. Both option sets get the
  // same value, which keeps the global and picture settings in step.
  const int32_t keep = settings.globalOptions.keepSection == 1 ? 0 : 1;
  settings.globalOptions.keepSection = keep;
  settings.pictureOptions.keepSection = keep;
}
