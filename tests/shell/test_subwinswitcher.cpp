/*
 * Tests cSubWinSwitcher, which shows one of four sub-windows in the main frame: folder, script,
 * framed picture or full screen. Fakes record every call it makes as a string in the fixture's
 * log_, so the tests compare exact call orders. A switch deactivates and hides the current window,
 * adjusts the frame, then shows, focuses and activates the new one. The tests also cover the mode
 * argument, SUBWIN_PICTURE_REQUEST resolving through pictureMode, and invalid modes falling back
 * to the last selection window. They further cover resetting the picture settings and moving the
 * main window for full screen on one or two monitors.
 */
#include "shell/subwinswitcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "fakeshellwindows.h"

namespace {

using lmtest::cCallLog;

class SubWinSwitcher : public lmtest::cMainViewFixture {
 protected:
  // Switches and returns the calls the switch made.
  cCallLog Switch(int32_t mode, int32_t argument = 0) {
    // Clearing first makes the returned log hold only the calls of this one switch.
    log_.clear();
    switcher_.SwitchSubWin(mode, argument);
    return log_;
  }
  // Brings the view into mode without looking at the calls.
  void StartIn(int32_t mode) {
    // Passing through the folder window gives each test a known previous mode before it reaches
    // mode.
    Switch(SUBWIN_FOLDER);
    if (mode != SUBWIN_FOLDER) Switch(mode);
  }

};

TEST_F(SubWinSwitcher, FirstSwitchShowsTheFolderWindow) {
  EXPECT_EQ(switcher_.Current(), nullptr);
  EXPECT_EQ(switcher_.LastSelectionMode(), SUBWIN_FOLDER);
  // The argument 5 is kept as ModeArgument, but the first activation receives 0 because no window
  // was shown before.
  EXPECT_EQ(Switch(SUBWIN_FOLDER, 5),
            (cCallLog{"folder.Show", "frame.Focus folder", "folder.Activated 0"}));
  EXPECT_EQ(switcher_.Current(), &folder_);
  EXPECT_EQ(switcher_.Mode(), SUBWIN_FOLDER);
  EXPECT_EQ(switcher_.ModeArgument(), 5);
}

TEST_F(SubWinSwitcher, EachChangeCallsTheWindowsInItsOrder) {
  struct cCase {
    int32_t from;
    int32_t to;
    cCallLog calls;
  };
  // In these logs Deactivate receives the mode being entered and Activated the mode being left:
  // folder 33, script 34, framed 17, full screen 18. RefreshDisplayInfo comes only before a
  // picture window is shown. ShowMainFrame comes only after leaving full screen.
  const cCase cases[] = {
      {SUBWIN_FOLDER,
       SUBWIN_FRAMED_PICTURE,
       {"folder.Deactivate 17", "folder.Hide", "frame.RefreshDisplayInfo", "framed.Show",
        "frame.Focus framed", "framed.Activated 33"}},
      // The framed window hands its picture over to the full-screen one.
      {SUBWIN_FRAMED_PICTURE,
       SUBWIN_FULL_SCREEN_PICTURE,
       {"framed.Deactivate 18", "framed.HandOver", "framed.Hide", "frame.RefreshDisplayInfo",
        "full.Show", "frame.Focus full", "full.Activated 17"}},
      // Leaving full screen shows the main frame again.
      {SUBWIN_FULL_SCREEN_PICTURE,
       SUBWIN_FRAMED_PICTURE,
       {"full.Deactivate 17", "full.Hide", "frame.ShowMainFrame", "frame.RefreshDisplayInfo",
        "framed.Show", "frame.Focus framed", "framed.Activated 18"}},
      {SUBWIN_FULL_SCREEN_PICTURE,
       SUBWIN_SCRIPT,
       {"full.Deactivate 34", "full.Hide", "frame.ShowMainFrame", "script.Show",
        "frame.Focus script", "script.Activated 18"}},
      {SUBWIN_FOLDER,
       SUBWIN_FULL_SCREEN_PICTURE,
       {"folder.Deactivate 18", "folder.Hide", "frame.RefreshDisplayInfo", "full.Show",
        "frame.Focus full", "full.Activated 33"}},
      {SUBWIN_SCRIPT,
       SUBWIN_FOLDER,
       {"script.Deactivate 33", "script.Hide", "folder.Show", "frame.Focus folder",
        "folder.Activated 34"}},
  };
  for (const cCase& c : cases) {
    // Each case builds its own log, frame, windows and switcher, so no state carries over from the
    // previous case.
    cCallLog log;
    lmtest::cFakeFramePort frame(log);
    lmtest::cFakeSubWin folder("folder", log), script("script", log), framed("framed", log),
        full("full", log);
    cSettings settings;
    cSubWinSwitcher switcher(settings, frame, {&folder, &script, &framed, &full});
    switcher.SwitchSubWin(c.from, 0);
    log.clear();
    switcher.SwitchSubWin(c.to, 0);
    EXPECT_EQ(log, c.calls) << c.from << " -> " << c.to;
    EXPECT_EQ(switcher.Mode(), c.to);
    EXPECT_EQ(switcher.PreviousMode(), c.from);
  }
}

TEST_F(SubWinSwitcher, SwitchingToTheModeInForceDoesNothing) {
  StartIn(SUBWIN_FRAMED_PICTURE);
  // The argument 9 is dropped along with the switch, so ModeArgument keeps the 0 of the earlier
  // switch.
  EXPECT_EQ(Switch(SUBWIN_FRAMED_PICTURE, 9), cCallLog{});
  EXPECT_EQ(switcher_.ModeArgument(), 0);
  // 16 with a framed pictureMode is the mode in force as well.
  EXPECT_EQ(Switch(SUBWIN_PICTURE_REQUEST), cCallLog{});
}

TEST_F(SubWinSwitcher, PictureRequestFollowsPictureMode) {
  struct cCase {
    int32_t pictureMode;
    int32_t mode;
    lmtest::cFakeSubWin* shown;
  };
  for (const cCase c :
       {cCase{0, SUBWIN_FRAMED_PICTURE, &framed_}, cCase{-1, SUBWIN_FULL_SCREEN_PICTURE, &full_}}) {
    StartIn(SUBWIN_FOLDER);
    settings_.pictureOptions.pictureMode = c.pictureMode;
    Switch(SUBWIN_PICTURE_REQUEST, 3);
    EXPECT_EQ(switcher_.Mode(), c.mode) << c.pictureMode;
    EXPECT_EQ(switcher_.Current(), c.shown);
    EXPECT_EQ(switcher_.ModeArgument(), 3);
    Switch(SUBWIN_FOLDER);
  }
}

TEST_F(SubWinSwitcher, InvalidModeGoesBackToTheLastSelectionWindow) {
  StartIn(SUBWIN_SCRIPT);
  Switch(SUBWIN_FRAMED_PICTURE);
  EXPECT_EQ(switcher_.LastSelectionMode(), SUBWIN_SCRIPT);
  for (const int32_t invalid : {0, 5, 15, 19, 32, 35, -1}) {
    // Switching to the framed window before each try makes every invalid switch start from a
    // picture window.
    Switch(SUBWIN_FRAMED_PICTURE);
    Switch(invalid, 7);
    // Each invalid mode brings back the script window, the last selection window shown, and drops
    // the argument 7.
    EXPECT_EQ(switcher_.Mode(), SUBWIN_SCRIPT) << invalid;
    EXPECT_EQ(switcher_.Current(), &script_);
    EXPECT_EQ(switcher_.ModeArgument(), 0) << invalid;
  }
  // Before any selection window was shown, the folder window is the one to go back to.
  cCallLog log;
  lmtest::cFakeFramePort frame(log);
  lmtest::cFakeSubWin folder("folder", log), script("script", log), framed("framed", log),
      full("full", log);
  cSubWinSwitcher fresh(settings_, frame, {&folder, &script, &framed, &full});
  // On a switcher that has shown nothing, LastSelectionMode still holds its start value, so 99
  // leads to the folder window.
  fresh.SwitchSubWin(99, 4);
  EXPECT_EQ(fresh.Current(), &folder);
  EXPECT_EQ(fresh.ModeArgument(), 0);
}

TEST_F(SubWinSwitcher, LeavingAPictureForASelectionWindowResetsThePictureSettings) {
  for (const int32_t selection : {SUBWIN_FOLDER, SUBWIN_SCRIPT}) {
    for (const int32_t picture : {SUBWIN_FRAMED_PICTURE, SUBWIN_FULL_SCREEN_PICTURE}) {
      StartIn(picture);
      settings_.globalOptions.slideShowRunning = 1;
      settings_.globalOptions.zoomFactorPercent = 150;
      // Copying the global options and then giving the picture its own zoom lets the test tell a
      // reset (150) from a kept value (300).
      settings_.pictureOptions = settings_.globalOptions;
      settings_.pictureOptions.zoomFactorPercent = 300;  // "Optionen für dieses Bild"
      // Entering a selection window from a picture window stops the slide show and copies the
      // global options back over the per-picture ones.
      Switch(selection);
      EXPECT_EQ(settings_.globalOptions.slideShowRunning, 0);
      EXPECT_EQ(settings_.pictureOptions, settings_.globalOptions);
      EXPECT_EQ(settings_.pictureOptions.zoomFactorPercent, 150);
      Switch(SUBWIN_FOLDER);
    }
  }
}

TEST_F(SubWinSwitcher, OtherChangesKeepThePictureSettings) {
  const auto changedForThisPicture = [this] {
    settings_.globalOptions.slideShowRunning = 1;
    settings_.pictureOptions = settings_.globalOptions;
    settings_.pictureOptions.zoomFactorPercent = 300;
  };
  struct cCase {
    int32_t from;
    int32_t to;
  };
  for (const cCase c :
       {cCase{SUBWIN_FRAMED_PICTURE, SUBWIN_FULL_SCREEN_PICTURE},
        cCase{SUBWIN_FULL_SCREEN_PICTURE, SUBWIN_FRAMED_PICTURE},
        cCase{SUBWIN_FOLDER, SUBWIN_FRAMED_PICTURE}, cCase{SUBWIN_FOLDER, SUBWIN_SCRIPT}}) {
    StartIn(c.from);
    changedForThisPicture();
    // None of these changes leaves a picture window for a selection window, so the slide-show flag
    // and the per-picture zoom survive.
    Switch(c.to);
    EXPECT_EQ(settings_.globalOptions.slideShowRunning, 1) << c.from << " -> " << c.to;
    EXPECT_EQ(settings_.pictureOptions.zoomFactorPercent, 300) << c.from << " -> " << c.to;
    // Fresh settings before the return to the folder window keep this case's options out of the
    // next case.
    settings_ = cSettings();
    Switch(SUBWIN_FOLDER);
  }
}

// The calls that moved the main window.
cCallLog Moves(const cCallLog& calls) {
  cCallLog moves;
  // rfind at position 0 only matches a prefix, so every call starting with "frame.Move" is kept in
  // order.
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(moves),
               [](const std::string& call) { return call.rfind("frame.Move", 0) == 0; });
  return moves;
}

// Two monitors side by side, the second one larger and higher.
const std::vector<cMonitor> kTwoMonitors = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
    {{1920, -200, 3200, 824}, {1920, -200, 3200, 824}, false},
};

TEST_F(SubWinSwitcher, FullScreenMovesAStraddlingMainWindowOntoItsMonitorAndBack) {
  frame_.monitors = kTwoMonitors;
  // 420 pixels of the window on the first monitor, 780 on the second, 1300 high.
  const cRect straddling{1500, -100, 2700, 1200};
  frame_.window = straddling;
  StartIn(SUBWIN_FRAMED_PICTURE);
  // The window moves onto the monitor holding more of it, since 780 of its 1200 columns lie on the
  // second. The move keeps the window's width of 1200 and takes the monitor's top of -200 and
  // height of 1024.
  EXPECT_EQ(Switch(SUBWIN_FULL_SCREEN_PICTURE),
            (cCallLog{"framed.Deactivate 18", "framed.HandOver", "framed.Hide",
                      "frame.RefreshDisplayInfo", "frame.Move 1920,-200,3120,824", "full.Show",
                      "frame.Focus full", "full.Activated 17"}));
  // The old rectangle is saved so that leaving full screen can put the window back.
  EXPECT_EQ(switcher_.SavedFrameRect(), straddling);
  EXPECT_EQ(switcher_.FullScreenArea(), (cRect{1920, -200, 3200, 824}));

  // Going back moves the window to the saved rectangle before the main frame is shown again, and
  // afterwards no rectangle is saved.
  EXPECT_EQ(Switch(SUBWIN_FRAMED_PICTURE),
            (cCallLog{"full.Deactivate 17", "full.Hide", "frame.Move 1500,-100,2700,1200",
                      "frame.ShowMainFrame", "frame.RefreshDisplayInfo", "framed.Show",
                      "frame.Focus framed", "framed.Activated 18"}));
  EXPECT_TRUE(switcher_.SavedFrameRect().IsEmpty());
  EXPECT_EQ(frame_.window, straddling);
}

TEST_F(SubWinSwitcher, AMainWindowInsideOneMonitorStaysWhereItIs) {
  frame_.monitors = kTwoMonitors;
  frame_.window = {2000, -150, 3000, 700};
  StartIn(SUBWIN_FRAMED_PICTURE);
  // A window lying wholly on the second monitor needs no move, so nothing is saved and leaving
  // full screen logs no Move.
  EXPECT_EQ(Moves(Switch(SUBWIN_FULL_SCREEN_PICTURE)), cCallLog{});
  EXPECT_TRUE(switcher_.SavedFrameRect().IsEmpty());
  Switch(SUBWIN_FOLDER);
  EXPECT_EQ(log_, (cCallLog{"full.Deactivate 33", "full.Hide", "frame.ShowMainFrame", "folder.Show",
                            "frame.Focus folder", "folder.Activated 18"}));
}

TEST_F(SubWinSwitcher, OneMonitorMovesTheMainWindowOnlyForHalfAScreen) {
  struct cCase {
    int32_t monitorMode;
    const char* move;  // nullptr: not moved
  };
  // The window 100,100 - 1500,900 on one screen of 1920 x 1080; half a screen is 960 wide and
  // 1080 * 7 / 8 = 945 high.
  const cCase cases[] = {
      {0, nullptr},
      {1, nullptr},
      {2, "frame.Move 0,0,960,800"},
      {3, "frame.Move 960,0,1920,800"},
  };
  for (const cCase& c : cases) {
    settings_.globalOptions.monitorMode = c.monitorMode;
    frame_.window = {100, 100, 1500, 900};
    StartIn(SUBWIN_FRAMED_PICTURE);
    // Modes 0 and 1 leave the window alone. Modes 2 and 3 move it to the left or right half, 960
    // wide, keeping its height of 800, which is under 945.
    EXPECT_EQ(Moves(Switch(SUBWIN_FULL_SCREEN_PICTURE)), c.move ? cCallLog{c.move} : cCallLog{})
        << c.monitorMode;
    EXPECT_EQ(switcher_.SavedFrameRect().IsEmpty(), c.move == nullptr) << c.monitorMode;
    Switch(SUBWIN_FOLDER);
    // The window ends each case at its old rectangle, restored from the saved one.
    EXPECT_EQ(frame_.window, (cRect{100, 100, 1500, 900})) << c.monitorMode;
  }
}

TEST_F(SubWinSwitcher, ToggleFullScreenFollowsPictureMode) {
  struct cCase {
    int32_t mode;
    int32_t pictureMode;
    int32_t after;
  };
  const cCase cases[] = {
      {SUBWIN_FRAMED_PICTURE, -1, SUBWIN_FULL_SCREEN_PICTURE},
      {SUBWIN_FRAMED_PICTURE, 0, SUBWIN_FRAMED_PICTURE},
      {SUBWIN_FULL_SCREEN_PICTURE, 0, SUBWIN_FRAMED_PICTURE},
      {SUBWIN_FULL_SCREEN_PICTURE, -1, SUBWIN_FULL_SCREEN_PICTURE},
      {SUBWIN_FOLDER, -1, SUBWIN_FOLDER},
      {SUBWIN_SCRIPT, 0, SUBWIN_SCRIPT},
  };
  for (const cCase& c : cases) {
    settings_ = cSettings();
    // Starting from a different selection window makes sure the switch to c.mode really happens
    // and stores the argument 6.
    Switch(c.mode == SUBWIN_FOLDER ? SUBWIN_SCRIPT : SUBWIN_FOLDER);
    Switch(c.mode, 6);
    settings_.globalOptions.pictureMode = c.pictureMode;
    settings_.pictureOptions.pictureMode = c.pictureMode;
    // The toggle picks the picture window that pictureMode names (-1 full screen, 0 framed), so it
    // can leave the mode unchanged. Selection windows stay where they are, and the argument 6
    // survives in every case.
    switcher_.ToggleFullScreen();
    EXPECT_EQ(switcher_.Mode(), c.after) << c.mode << " " << c.pictureMode;
    EXPECT_EQ(switcher_.ModeArgument(), 6) << c.mode << " " << c.pictureMode;
  }
}

TEST_F(SubWinSwitcher, MonitorCountCountsHalfScreensAsTwo) {
  settings_.globalOptions.monitorMode = 2;
  EXPECT_EQ(switcher_.MonitorCount(), 2);
  settings_.globalOptions.monitorMode = 1;
  EXPECT_EQ(switcher_.MonitorCount(), 1);
  frame_.monitors = kTwoMonitors;
  // With two real monitors, half-screen mode 1 gives 2, the number of monitors.
  EXPECT_EQ(switcher_.MonitorCount(), 2);
}

}  // namespace
