// What the status bar and the tool-bar text field of the main frame show: the text of the status
// pane, the zoom factor text, and the QuickAction indicator. The sub-windows set them through the
// frame; the frame repaints what changed.
#pragma once

#include <string>
#include <string_view>

#include "shell/settings.h"

class cStatusBarState {
 public:
  // The longest status text; a longer one is cut.
  static constexpr size_t kMaxStatusText = 512;

  explicit cStatusBarState(const cSettings& settings);

  // Sets the text of status pane 0; false when it equals the shown one and nothing needs to be
  // repainted.
  bool ShowStatusText(std::u16string_view text);
  const std::u16string& StatusText() const { return statusText_; }

  // Sets the tool-bar text field (the picture window shows its zoom factor there) and refreshes
  // the QuickAction indicator.
  void SetToolbarText(std::u16string_view text);
  const std::u16string& ToolbarText() const { return toolbarText_; }

  // Copies quickAction.enabled into the indicator of pane "QA".
  void RefreshQuickActionIndicator();
  bool QuickActionIndicator() const { return quickActionIndicator_; }

 private:
  const cSettings& settings_;
  std::u16string statusText_ = u"Initialisierung";
  std::u16string toolbarText_ = u"100%";
  bool quickActionIndicator_ = false;
};
