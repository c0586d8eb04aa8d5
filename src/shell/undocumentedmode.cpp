/*
 * Keeps the undocumented-mode setting in both option records and tells the frame through the
 * callback only when the menu's inserted state actually changes. OnFrameCreated restores the menu
 * from the global setting alone.
 */
#include "shell/undocumentedmode.h"

cUndocumentedMode::cUndocumentedMode(cSettings& settings,
                                     std::function<void(bool inserted)> menuChanged)
    : settings_(settings), menuChanged_(std::move(menuChanged)) {}

void cUndocumentedMode::SetMenu(bool inserted) {
  // Repeated calls return here, so Enter while the menu is already in does not insert it a second
  // time.
  if (menuInserted_ == inserted) return;
  menuInserted_ = inserted;
  if (menuChanged_) menuChanged_(inserted);
}

void cUndocumentedMode::OnFrameCreated() {
  if (settings_.globalOptions.undocumentedMode == 1) SetMenu(true);
}

void cUndocumentedMode::OnFrameDestroyed() {
  SetMenu(false);
}

void cUndocumentedMode::Enter() {
  settings_.globalOptions.undocumentedMode = 1;
  settings_.pictureOptions.undocumentedMode = 1;
  SetMenu(true);
}

void cUndocumentedMode::Leave() {
  settings_.globalOptions.undocumentedMode = 0;
  settings_.pictureOptions.undocumentedMode = 0;
  SetMenu(false);
}
