/*
 * Drives cSelectWin through a subclass whose window hooks do nothing and that counts what the base
 * class asks of it: the reasons passed to ApplyOptions, quick-action dialog runs and text
 * refreshes. Commands are sent by number through OnCommand and checked in OnUpdateCommand. The
 * tests then look at the shared settings in the shell context and at the scripted message service.
 * That service must be set in the context before the command that asks for input, and taken out
 * before it goes out of scope.
 */
#include <gtest/gtest.h>

#include "shell/messageservice.h"
#include "shell/selectwin.h"

namespace {

class cTestSelectWin : public cSelectWin {
 public:
  using cSelectWin::cSelectWin;
  void ShowSubWin() override {}
  void HideSubWin() override {}
  // Records each reason so a test can check both that options were applied and why.
  void ApplyOptions(int32_t reason) override { applied.push_back(reason); }
  void RunQuickActionDialog() override { ++quickActions; }
  void TextsChanged() override { ++textsChanged; }
  std::vector<int32_t> applied;
  int quickActions = 0;
  int textsChanged = 0;
};

TEST(SelectWin, StartsWithItsTitleAndStatus) {
  cShellContext context;
  cTestSelectWin window(context);
  EXPECT_EQ(window.Title(), u"LUMORA");
  EXPECT_EQ(window.StatusText(), u"Start");
}

TEST(SelectWin, FullScreenTogglesThePictureModeOfBothSettingsAndIsChecked) {
  cShellContext context;
  cTestSelectWin window(context);
  cCommandState state;
  // Before the command runs, the state comes back unchecked.
  ASSERT_TRUE(window.OnUpdateCommand(1020, state));
  EXPECT_FALSE(state.checked);
  ASSERT_TRUE(window.OnCommand(1020));
  EXPECT_EQ(context.settings.globalOptions.pictureMode, -1);
  EXPECT_EQ(context.settings.pictureOptions.pictureMode, -1);
  ASSERT_TRUE(window.OnUpdateCommand(1020, state));
  EXPECT_TRUE(state.checked);
  // A second run switches back. The global picture mode returns to 0.
  window.OnCommand(1020);
  EXPECT_EQ(context.settings.globalOptions.pictureMode, 0);
}

TEST(SelectWin, OptionsForAllPicturesApplyToBothSettingsOnlyOnOk) {
  cShellContext context;
  cScriptedMessageService messages;
  context.services.SetMessages(&messages);
  cTestSelectWin window(context);
  // A false first member stands for a cancelled input box, so neither settings nor ApplyOptions
  // may change.
  messages.inputAnswers.push_back({false, u"/pb:FFFFFF"});
  window.OnCommand(1016);
  EXPECT_TRUE(window.applied.empty());
  EXPECT_NE(context.settings.globalOptions.windowBackColor, 0xFFFFFF);
  messages.inputAnswers.push_back({true, u"/pb:FFFFFF"});
  window.OnCommand(1016);
  ASSERT_EQ(messages.inputs.size(), 2u);
  EXPECT_EQ(messages.inputs[1].title, u"Optionen");
  EXPECT_EQ(messages.inputs[1].label, u"Optionen für alle Bilder:");
  EXPECT_EQ(context.settings.globalOptions.windowBackColor, 0xFFFFFF);
  EXPECT_EQ(context.settings.pictureOptions.windowBackColor, 0xFFFFFF);
  // OK gives exactly one ApplyOptions call, with APPLY_OPTIONS_OTHER as its reason.
  EXPECT_EQ(window.applied, std::vector<int32_t>{APPLY_OPTIONS_OTHER});
  // Taken out before the local service is destroyed at the end of the test.
  context.services.SetMessages(nullptr);
}

TEST(SelectWin, QuickActionRunsTheDialogAndRefreshesTheTexts) {
  cShellContext context;
  cTestSelectWin window(context);
  EXPECT_TRUE(window.OnCommand(1041));
  EXPECT_EQ(window.quickActions, 1);
  EXPECT_EQ(window.textsChanged, 1);
  // OnCommand returns false for 1013.
  EXPECT_FALSE(window.OnCommand(1013));
}

}  // namespace
