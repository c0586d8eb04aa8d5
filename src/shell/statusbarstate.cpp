/*
 * Holds what the status bar shows; the QuickAction flag is read again from the settings at
 * construction and on each change of the tool-bar text.
 */
#include "shell/statusbarstate.h"

#include "support/texts.h"

cStatusBarState::cStatusBarState(const cSettings& settings) : settings_(settings) {
  RefreshQuickActionIndicator();
}

bool cStatusBarState::ShowStatusText(std::u16string_view text) {
  const std::u16string_view shown = lm::CutText(text, kMaxStatusText);
  // Compared after cutting, so two texts that cut to the same text count as unchanged.
  if (shown == statusText_) return false;
  statusText_ = shown;
  return true;
}

void cStatusBarState::SetToolbarText(std::u16string_view text) {
  toolbarText_ = text;
  RefreshQuickActionIndicator();
}

void cStatusBarState::RefreshQuickActionIndicator() {
  quickActionIndicator_ = settings_.globalOptions.quickAction.enabled != 0;
}
