/*
 * Checks cMainViewCommands, which handles the autozoom, folder window, script window and script
 * commands for the main view. It writes to the fixture's settings_, switches sub-windows through
 * switcher_, and reaches script and dialog actions through hooks that record their calls here.
 * OnCommand returns whether the command was taken. OnUpdateCommand fills a cCommandState with
 * enabled, checked and radio. The last test puts the commands into a cCommandRouter together with
 * frame commands to show which stage takes each command.
 */
#include "shell/mainviewcommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakeshellwindows.h"
#include "shell/framecommands.h"
#include "shell/shellcommands.h"

namespace {

using lmtest::cCallLog;

class MainViewCommands : public lmtest::cMainViewFixture {
 protected:
  // Each test starts with the framed picture as the current sub-window.
  void SetUp() override { switcher_.SwitchSubWin(SUBWIN_FRAMED_PICTURE, 0); }

  // The hooks capture this and read the flags when they are called, so a test can change
  // scriptLoaded_ or canCreate_ midway.
  cMainViewHooks Hooks() {
    cMainViewHooks hooks;
    hooks.scriptLoaded = [this] { return scriptLoaded_; };
    hooks.showMarkFileDialog = [this] { ++markFileDialogs_; };
    hooks.openScript = [this] { scriptCalls_.push_back("open"); };
    hooks.closeScript = [this] { scriptCalls_.push_back("close"); };
    hooks.createScript = [this](bool withSubfolders) {
      scriptCalls_.push_back(withSubfolders ? "create with subfolders" : "create with options");
    };
    hooks.canCreateScript = [this] { return canCreate_; };
    return hooks;
  }

  bool scriptLoaded_ = false;
  bool canCreate_ = false;
  int markFileDialogs_ = 0;
  std::vector<std::string> scriptCalls_;
  // Declared after the flags and the call list, so these exist when Hooks() runs in this
  // initializer.
  cMainViewCommands commands_{settings_, switcher_, Hooks()};
};

TEST_F(MainViewCommands, AutoZoomCommandsSetBothRecordsAndTellTheCurrentSubWindow) {
  struct cCase {
    int command;
    int32_t mode;
  };
  const cCase cases[] = {
      {CMD_AUTOZOOM_WINDOW, -1},
      {CMD_AUTOZOOM_TOO_BIG, -2},
      {CMD_AUTOZOOM_HALF, -3},
      {CMD_AUTOZOOM_NATURAL, 0},
  };
  for (const cCase& c : cases) {
    // Both records are first set to other values, which shows that each one is overwritten.
    settings_.globalOptions.autoZoomMode = -4;
    settings_.pictureOptions.autoZoomMode = 7;
    log_.clear();
    EXPECT_TRUE(commands_.OnCommand(c.command));
    EXPECT_EQ(settings_.globalOptions.autoZoomMode, c.mode) << c.command;
    EXPECT_EQ(settings_.pictureOptions.autoZoomMode, c.mode) << c.command;
    // The current sub-window is told to apply its options exactly once.
    EXPECT_EQ(log_, cCallLog{"framed.ApplyOptions 1"}) << c.command;
  }
}

TEST_F(MainViewCommands, AutoZoomItemsCarryTheRadioMarkOfTheModeShown) {
  struct cCase {
    int32_t mode;
    int checkedCommand;  // 0: none
  };
  const cCase cases[] = {
      {-1, CMD_AUTOZOOM_WINDOW}, {-2, CMD_AUTOZOOM_TOO_BIG}, {-3, CMD_AUTOZOOM_HALF},
      {0, CMD_AUTOZOOM_NATURAL}, {2, CMD_AUTOZOOM_NATURAL},  {-4, 0},
  };
  for (const cCase& c : cases) {
    settings_.globalOptions.autoZoomMode = -1;
    settings_.pictureOptions.autoZoomMode = c.mode;  // this picture's own mode shows
    for (const int command :
         {CMD_AUTOZOOM_WINDOW, CMD_AUTOZOOM_TOO_BIG, CMD_AUTOZOOM_HALF, CMD_AUTOZOOM_NATURAL}) {
      cCommandState state;
      ASSERT_TRUE(commands_.OnUpdateCommand(command, state));
      EXPECT_TRUE(state.radio);
      EXPECT_EQ(state.checked, command == c.checkedCommand) << c.mode << " " << command;
    }
  }
}

TEST_F(MainViewCommands, FolderAndScriptWindowCommands) {
  // The command is taken even when there is no script to show, and the window stays unchanged.
  EXPECT_TRUE(commands_.OnCommand(CMD_SHOW_SCRIPT_WINDOW));
  EXPECT_EQ(switcher_.Mode(), SUBWIN_FRAMED_PICTURE);  // no script to show
  scriptLoaded_ = true;
  commands_.OnCommand(CMD_SHOW_SCRIPT_WINDOW);
  EXPECT_EQ(switcher_.Mode(), SUBWIN_SCRIPT);
  commands_.OnCommand(CMD_SHOW_FOLDER_WINDOW);
  EXPECT_EQ(switcher_.Mode(), SUBWIN_FOLDER);
  EXPECT_TRUE(commands_.OnCommand(CMD_MARK_FILE_DIALOG));
  EXPECT_EQ(markFileDialogs_, 1);
  // Keep-section is not a main view command; the router passes it on to the frame.
  EXPECT_FALSE(commands_.OnCommand(CMD_KEEP_SECTION));
}

TEST_F(MainViewCommands, ScriptCommandsFollowWhetherAScriptIsOpenAndAFolderIsShown) {
  const auto state = [this](int command) {
    cCommandState s;
    EXPECT_TRUE(commands_.OnUpdateCommand(command, s)) << command;
    return s;
  };
  EXPECT_FALSE(state(CMD_CLOSE_SCRIPT).enabled);
  EXPECT_FALSE(state(CMD_CREATE_SCRIPT_WITH_OPTIONS).enabled);
  EXPECT_FALSE(state(CMD_SHOW_SCRIPT_WINDOW).enabled);
  // Nothing runs while the command is disabled.
  commands_.OnCommand(CMD_CLOSE_SCRIPT);
  commands_.OnCommand(CMD_CREATE_SCRIPT_WITH_SUBFOLDERS);
  EXPECT_TRUE(scriptCalls_.empty());
  // Opening is not tied to a loaded script and runs at once.
  commands_.OnCommand(CMD_OPEN_SCRIPT);
  scriptLoaded_ = canCreate_ = true;
  EXPECT_TRUE(state(CMD_CLOSE_SCRIPT).enabled);
  EXPECT_TRUE(state(CMD_CREATE_SCRIPT_WITH_SUBFOLDERS).enabled);
  commands_.OnCommand(CMD_CLOSE_SCRIPT);
  commands_.OnCommand(CMD_CREATE_SCRIPT_WITH_OPTIONS);
  commands_.OnCommand(CMD_CREATE_SCRIPT_WITH_SUBFOLDERS);
  EXPECT_EQ(scriptCalls_, (std::vector<std::string>{"open", "close", "create with options",
                                                     "create with subfolders"}));
  // The radio mark is on the selection window to go back to.
  commands_.OnCommand(CMD_SHOW_SCRIPT_WINDOW);
  EXPECT_TRUE(state(CMD_SHOW_SCRIPT_WINDOW).checked);
  EXPECT_FALSE(state(CMD_SHOW_FOLDER_WINDOW).checked);
  commands_.OnCommand(CMD_SHOW_FOLDER_WINDOW);
  EXPECT_FALSE(state(CMD_SHOW_SCRIPT_WINDOW).checked);
  EXPECT_TRUE(state(CMD_SHOW_FOLDER_WINDOW).checked);
}

TEST_F(MainViewCommands, RoutedWithTheFrameASubWindowComesFirst) {
  cShellContext context;
  cUndocumentedMode undocumented(context.settings, nullptr);
  cStatusBarState statusBar(context.settings);
  cFrameCommands frameCommands(context, frame_, undocumented, statusBar, nullptr);
  // The router tries the current sub-window first, then the main view, then the frame.
  cCommandRouter router([this] { return switcher_.Current(); }, &commands_, &frameCommands,
                        nullptr);
  // The framed picture window takes the autozoom commands itself.
  framed_.takes = {CMD_AUTOZOOM_HALF};
  log_.clear();
  EXPECT_EQ(router.Route(CMD_AUTOZOOM_HALF), eCommandStage::kSubWin);
  // The sub-window took the command, so the main view never set autozoom to -3.
  EXPECT_NE(settings_.globalOptions.autoZoomMode, -3);
  EXPECT_EQ(router.Route(CMD_AUTOZOOM_WINDOW), eCommandStage::kMainView);
  EXPECT_EQ(settings_.globalOptions.autoZoomMode, -1);
  EXPECT_EQ(router.Route(CMD_KEEP_SECTION), eCommandStage::kFrame);
  EXPECT_EQ(context.settings.globalOptions.keepSection, 1);
  EXPECT_EQ(router.Route(CMD_ABOUT), eCommandStage::kNone);
  // The framed window logs every command the router offers it, taken or not. ApplyOptions follows
  // the autozoom command the main view took.
  EXPECT_EQ(log_, (cCallLog{"framed.Command 1031", "framed.Command 1029", "framed.ApplyOptions 1",
                            "framed.Command 1090", "framed.Command 1001"}));

  // The updates take the same way: an item the view updates, one only the frame knows, and one
  // nobody takes.
  cCommandState state;
  // state is reused across the three calls. enabled is false after the last one, which shows that
  // an update nobody takes clears it.
  EXPECT_EQ(router.RouteUpdate(CMD_AUTOZOOM_WINDOW, state), eCommandStage::kMainView);
  EXPECT_TRUE(state.checked);
  EXPECT_EQ(router.RouteUpdate(CMD_WINDOW_HALF_LEFT, state), eCommandStage::kFrame);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(router.RouteUpdate(CMD_ABOUT, state), eCommandStage::kNone);
  EXPECT_FALSE(state.enabled);
}

}  // namespace
