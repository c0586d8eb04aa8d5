#include "shell/mainviewcommands.h"

#include <gtest/gtest.h>

#include "fakeshellwindows.h"
#include "shell/framecommands.h"
#include "shell/shellcommands.h"

namespace {

using lmtest::cCallLog;

class MainViewCommands : public lmtest::cMainViewFixture {
 protected:
  void SetUp() override { switcher_.SwitchSubWin(SUBWIN_FRAMED_PICTURE, 0); }

  bool scriptLoaded_ = false;
  int markFileDialogs_ = 0;
  cMainViewCommands commands_{
      settings_, switcher_,
      cMainViewHooks{[this] { return scriptLoaded_; }, [this] { ++markFileDialogs_; }}};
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
    settings_.globalOptions.autoZoomMode = -4;
    settings_.pictureOptions.autoZoomMode = 7;
    log_.clear();
    EXPECT_TRUE(commands_.OnCommand(c.command));
    EXPECT_EQ(settings_.globalOptions.autoZoomMode, c.mode) << c.command;
    EXPECT_EQ(settings_.pictureOptions.autoZoomMode, c.mode) << c.command;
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
  EXPECT_TRUE(commands_.OnCommand(CMD_SHOW_SCRIPT_WINDOW));
  EXPECT_EQ(switcher_.Mode(), SUBWIN_FRAMED_PICTURE);  // no script to show
  scriptLoaded_ = true;
  commands_.OnCommand(CMD_SHOW_SCRIPT_WINDOW);
  EXPECT_EQ(switcher_.Mode(), SUBWIN_SCRIPT);
  commands_.OnCommand(CMD_SHOW_FOLDER_WINDOW);
  EXPECT_EQ(switcher_.Mode(), SUBWIN_FOLDER);
  EXPECT_TRUE(commands_.OnCommand(CMD_MARK_FILE_DIALOG));
  EXPECT_EQ(markFileDialogs_, 1);
  EXPECT_FALSE(commands_.OnCommand(CMD_KEEP_SECTION));
}

TEST_F(MainViewCommands, RoutedWithTheFrameASubWindowComesFirst) {
  cShellContext context;
  cUndocumentedMode undocumented(context.settings, nullptr);
  cStatusBarState statusBar(context.settings);
  cFrameCommands frameCommands(context, frame_, undocumented, statusBar, nullptr);
  cCommandRouter router([this] { return switcher_.Current(); }, &commands_, &frameCommands,
                        nullptr);
  // The framed picture window takes the autozoom commands itself.
  framed_.takes = {CMD_AUTOZOOM_HALF};
  log_.clear();
  EXPECT_EQ(router.Route(CMD_AUTOZOOM_HALF), eCommandStage::kSubWin);
  EXPECT_NE(settings_.globalOptions.autoZoomMode, -3);
  EXPECT_EQ(router.Route(CMD_AUTOZOOM_WINDOW), eCommandStage::kMainView);
  EXPECT_EQ(settings_.globalOptions.autoZoomMode, -1);
  EXPECT_EQ(router.Route(CMD_KEEP_SECTION), eCommandStage::kFrame);
  EXPECT_EQ(context.settings.globalOptions.keepSection, 1);
  EXPECT_EQ(router.Route(CMD_ABOUT), eCommandStage::kNone);
  EXPECT_EQ(log_, (cCallLog{"framed.Command 1031", "framed.Command 1029", "framed.ApplyOptions 1",
                            "framed.Command 1090", "framed.Command 1001"}));

  // The updates take the same way: an item the view updates, one only the frame knows, and one
  // nobody takes.
  cCommandState state;
  EXPECT_EQ(router.RouteUpdate(CMD_AUTOZOOM_WINDOW, state), eCommandStage::kMainView);
  EXPECT_TRUE(state.checked);
  EXPECT_EQ(router.RouteUpdate(CMD_WINDOW_HALF_LEFT, state), eCommandStage::kFrame);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(router.RouteUpdate(CMD_ABOUT, state), eCommandStage::kNone);
  EXPECT_FALSE(state.enabled);
}

}  // namespace
