// What the folder window and the script window have in common as sub-windows of the main view:
// the caption and status line they put into the main window, the width of their tree pane, and
// the commands both answer (the option input box for all pictures, full screen or framed for
// the pictures, the QuickAction dialog).
#pragma once

#include <string>

#include "shell/panelayout.h"
#include "shell/shellcontext.h"
#include "shell/subwin.h"

class cSelectWin : public cSubWin {
 public:
  explicit cSelectWin(cShellContext& context);

  const std::u16string& Title() const { return title_; }
  const std::u16string& StatusText() const { return statusText_; }
  cPaneLayout& Layout() { return layout_; }

  bool OnCommand(int32_t id) override;
  bool OnUpdateCommand(int32_t id, cCommandState& state) override;
  bool HasCommand(int32_t id) const override;

 protected:
  void SetTitle(std::u16string title) { title_ = std::move(title); }
  void SetStatusText(std::u16string text) { statusText_ = std::move(text); }
  // The caption or the status line changed: the main window shows them anew.
  virtual void TextsChanged() {}
  // The QuickAction dialog from the folder GetCurrentPath gives; afterwards the status line's
  // indicator follows.
  virtual void RunQuickActionDialog() {}

  cShellContext& context_;

 private:
  std::u16string title_ = u"LUMORA";
  std::u16string statusText_ = u"Start";
  cPaneLayout layout_;
};
