/*
 * Tests cFrameCommands, which handles the main frame's command ids and menu updates on top of the
 * shared settings, the undocumented mode, the status bar and a frame port. The fixture's fake
 * frame port writes each call into a log, so window moves are checked as text. The thumbnail state
 * comes in through a callback that is read on every update.
 */
#include "shell/framecommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <vector>

#include "fakeshellwindows.h"
#include "helpers/tempdir.h"
#include "shell/configfile.h"
#include "shell/errors.h"
#include "shell/shellcommands.h"

namespace {

using lmtest::cCallLog;

class FrameCommands : public ::testing::Test {
 protected:
  // Fails the test when the update path does not handle the id, but still returns the state for
  // further checks.
  cCommandState Update(int id) {
    cCommandState state;
    EXPECT_TRUE(commands_.OnUpdateCommand(id, state)) << id;
    return state;
  }

  cCallLog log_;
  cShellContext context_;
  // Members start in declaration order, and this order must be kept. settings_ refers into
  // context_, undocumented_ and statusBar_ use settings_, and commands_ uses all of them.
  cSettings& settings_ = context_.settings;
  lmtest::cFakeFramePort frame_{log_};
  std::vector<bool> menuChanges_;
  // Records true for each menu insertion and false for each removal.
  cUndocumentedMode undocumented_{settings_,
                                  [this](bool inserted) { menuChanges_.push_back(inserted); }};
  cStatusBarState statusBar_{settings_};
  bool thumbnailsRunning_ = false;
  cFrameCommands commands_{context_, frame_, undocumented_, statusBar_,
                           [this] { return thumbnailsRunning_; }};
};

TEST_F(FrameCommands, UndocumentedMenuGoesInOnceAndOutAgain) {
  EXPECT_TRUE(commands_.OnCommand(CMD_ENTER_UNDOCUMENTED_MODE));
  EXPECT_TRUE(commands_.OnCommand(CMD_ENTER_UNDOCUMENTED_MODE));  // Ctrl+Shift+U twice
  // The second enter changes nothing: the menu goes in once and the mode is stored as 1.
  EXPECT_EQ(menuChanges_, std::vector<bool>{true});
  EXPECT_EQ(settings_.globalOptions.undocumentedMode, 1);
  EXPECT_TRUE(undocumented_.MenuInserted());

  EXPECT_TRUE(commands_.OnCommand(CMD_LEAVE_UNDOCUMENTED_MODE));
  EXPECT_TRUE(commands_.OnCommand(CMD_LEAVE_UNDOCUMENTED_MODE));
  // Leaving twice likewise removes the menu only once.
  EXPECT_EQ(menuChanges_, (std::vector<bool>{true, false}));
  EXPECT_EQ(settings_.globalOptions.undocumentedMode, 0);
  EXPECT_FALSE(undocumented_.MenuInserted());
}

TEST_F(FrameCommands, UndocumentedMenuFollowsTheFrameWhenTheOptionTurnedItOn) {
  undocumented_.OnFrameCreated();
  EXPECT_EQ(menuChanges_, std::vector<bool>{});  // the mode is off

  cUndocumentedMode fromOption(settings_,
                               [this](bool inserted) { menuChanges_.push_back(inserted); });
  settings_.globalOptions.undocumentedMode = 1;  // "wu:1"
  // With the option already set, frame creation and the enter together insert the menu only once.
  fromOption.OnFrameCreated();
  fromOption.Enter();
  EXPECT_EQ(menuChanges_, std::vector<bool>{true});
  fromOption.OnFrameDestroyed();
  EXPECT_EQ(menuChanges_, (std::vector<bool>{true, false}));
  // The mode itself stays on for the saved settings.
  EXPECT_EQ(settings_.globalOptions.undocumentedMode, 1);
}

TEST_F(FrameCommands, WindowPositionCommandsMoveTheMainWindowWithinTheWorkArea) {
  frame_.monitors = {{{0, 0, 1000, 800}, {0, 0, 1000, 760}, true}};
  frame_.window = {50, 30, 450, 530};
  // A third of the 1000-wide work area is 333, so the right third spans 666 to 999. Top and bottom
  // keep the window's 30 and 530.
  EXPECT_TRUE(commands_.OnCommand(CMD_WINDOW_THIRD_RIGHT));
  EXPECT_EQ(log_, cCallLog{"frame.Move 666,30,999,530"});
  log_.clear();
  // A quarter takes half of each side, 500 wide and 380 high, in the bottom left of the 760-high
  // work area.
  EXPECT_TRUE(commands_.OnCommand(CMD_WINDOW_QUARTER_BOTTOM_LEFT));
  EXPECT_EQ(log_, cCallLog{"frame.Move 0,380,500,760"});

  // The work area of the primary monitor counts, wherever the window is.
  frame_.monitors = {{{1000, 0, 2000, 800}, {1000, 0, 2000, 800}, false},
                     {{0, 0, 1000, 800}, {0, 0, 1000, 760}, true}};
  frame_.window = {1200, 30, 1600, 530};
  log_.clear();
  // A window on the second monitor is moved into the right half of the primary work area, from 500
  // to 1000.
  commands_.OnCommand(CMD_WINDOW_HALF_RIGHT);
  EXPECT_EQ(log_, cCallLog{"frame.Move 500,30,1000,530"});

  // No positive size: taken, but the window stays.
  frame_.window = {50, 30, 450, 30};
  log_.clear();
  EXPECT_TRUE(commands_.OnCommand(CMD_WINDOW_HALF_LEFT));
  // Without any monitor the command is still taken and nothing moves.
  frame_.monitors.clear();
  EXPECT_TRUE(commands_.OnCommand(CMD_WINDOW_QUARTER_TOP_LEFT));
  EXPECT_EQ(log_, cCallLog{});
}

TEST_F(FrameCommands, KeepSectionHoldsForEveryPictureFromNowOn) {
  EXPECT_FALSE(Update(CMD_KEEP_SECTION).checked);
  // Ctrl with the next picture kept the section for the picture shown alone.
  settings_.pictureOptions.keepSection = 1;
  // The check follows the setting for all pictures; the per-picture value on its own does not set
  // it.
  EXPECT_FALSE(Update(CMD_KEEP_SECTION).checked);

  EXPECT_TRUE(commands_.OnCommand(CMD_KEEP_SECTION));
  EXPECT_TRUE(Update(CMD_KEEP_SECTION).checked);
  // The command sets both the global and the per-picture value.
  EXPECT_EQ(settings_.pictureOptions.keepSection, 1);
  // The next picture starts from the settings for all pictures and still keeps it.
  settings_.pictureOptions = settings_.globalOptions;
  EXPECT_EQ(settings_.pictureOptions.keepSection, 1);

  // Switching it off clears both values again.
  commands_.OnCommand(CMD_KEEP_SECTION);
  EXPECT_FALSE(Update(CMD_KEEP_SECTION).checked);
  EXPECT_EQ(settings_.globalOptions.keepSection, 0);
  EXPECT_EQ(settings_.pictureOptions.keepSection, 0);
}

TEST_F(FrameCommands, SaveSettingsShowsTheAutomaticSaveAndWritesTheFile) {
  settings_.globalOptions.autoSave = 1;
  EXPECT_EQ(Update(CMD_SAVE_SETTINGS).text, u"Einstellungen jetzt speichern");
  settings_.globalOptions.autoSave = 0;
  EXPECT_EQ(Update(CMD_SAVE_SETTINGS).text, u"Einstellungen speichern (Autom. aus)");

  lmtest::cTempDir temp;
  // The file goes into a temporary directory. The window-state collector is called with atExit
  // false, as for a save during the run.
  SetConfigDirOverride(settings_, lmtest::U16(temp.Path()));
  bool collected = false;
  SetWindowStateCollector(settings_, [&collected](bool atExit) { collected = !atExit; });
  EXPECT_TRUE(commands_.OnCommand(CMD_SAVE_SETTINGS));
  EXPECT_TRUE(collected);
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.File("LUMORA.CFG")));
}

TEST_F(FrameCommands, StatusPanesShowQuickActionAndTheThumbnailBuilder) {
  EXPECT_FALSE(Update(PANE_QUICK_ACTION).enabled);
  settings_.globalOptions.quickAction.enabled = 1;
  EXPECT_FALSE(Update(PANE_QUICK_ACTION).enabled);  // until the indicator is refreshed
  statusBar_.SetToolbarText(u"250%");
  // Setting the toolbar text refreshes the indicator, and only then does the pane follow the
  // option.
  EXPECT_TRUE(Update(PANE_QUICK_ACTION).enabled);

  EXPECT_FALSE(Update(PANE_THUMBNAILS).enabled);
  // The thumbnail pane reads the callback on each update, so no refresh is needed.
  thumbnailsRunning_ = true;
  EXPECT_TRUE(Update(PANE_THUMBNAILS).enabled);
}

TEST_F(FrameCommands, TheWindowsOwnCommandsAreLeftToTheFrameWindow) {
  // These ids are neither claimed nor handled, so OnCommand returns false for them.
  for (const int id : std::initializer_list<int>{CMD_ABOUT, CMD_EXIT, CMD_KEYBOARD_HELP,
                                                 CMD_HOME_PAGE, CMD_PROGRAM_INFORMATION,
                                                 CMD_KEYBOARD_HELP_MENU, CMD_AUTOZOOM_WINDOW}) {
    EXPECT_FALSE(commands_.HasCommand(id)) << id;
    EXPECT_FALSE(commands_.OnCommand(id)) << id;
  }
  for (const int id : std::initializer_list<int>{
           CMD_SAVE_SETTINGS, CMD_ENTER_UNDOCUMENTED_MODE, CMD_WINDOW_HALF_LEFT,
           CMD_WINDOW_QUARTER_BOTTOM_RIGHT, CMD_KEEP_SECTION, 1101, 1106})
    EXPECT_TRUE(commands_.HasCommand(id)) << id;
  // A test command of the critical errors raises its error.
  EXPECT_THROW(commands_.OnCommand(1104), cMySimpleException);
}

}  // namespace
