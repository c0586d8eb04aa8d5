// Another instance beside this one: where its main window goes, the options that carry the
// geometry on its command line, and the program call itself.
#include "fileops/newinstance.h"

#include <gtest/gtest.h>

#include "helpers/recordinglauncher.h"
#include "shell/messageservice.h"
#include "support/utf.h"

namespace {

// Checks how a second instance of this program is placed and started. NewInstanceGeometry proposes
// a window from the current window and the screen's work and bounding areas. NewInstanceOptions
// turns that proposal into three command-line options, the geometry last. StartNewInstance hands
// this program's path, the picture path and those options to the launcher, and reports a failed
// start through the message service.
TEST(NewInstance, TheWindowStandsToTheRightWhenThereIsRoomElseThePlatformPlacesIt) {
  const cScreenArea work{0, 0, 1920, 1040};
  struct cCase {
    const char* what;
    cScreenArea window;
    cScreenAreas screen;
    std::u16string geometry;
  };
  // The proposal puts the new window at x = window x + width (100 + 800 = 900) when it fits to the
  // right and below within the work area. "exactly room" ends at 1240 + 680 = 1920. Otherwise x
  // and y are "w". The size is clamped to the bounding area and raised to at least 64 by 64. On
  // the second screen, 1800 + 800 exceeds the 1920-wide work area, though the bounding area is
  // 3840 wide.
  const cCase cases[] = {
      {"room on the right", {100, 50, 800, 600}, {work, work}, u"/aw:900,50,800,600"},
      {"exactly room", {560, 0, 680, 1040}, {work, work}, u"/aw:1240,0,680,1040"},
      {"too little room on the right", {1000, 50, 800, 600}, {work, work}, u"/aw:w,w,800,600"},
      {"too little room below", {100, 600, 800, 600}, {work, work}, u"/aw:w,w,800,600"},
      {"larger than the screen", {0, 0, 2500, 1200}, {work, work}, u"/aw:w,w,1920,1040"},
      {"too small", {100, 100, 40, 30}, {work, work}, u"/aw:140,100,64,64"},
      // The proposal is measured against the work area, the clamp uses the bounding area.
      {"work area below a panel",
       {100, 40, 800, 600},
       {{0, 40, 1920, 1000}, {0, 0, 1920, 1080}},
       u"/aw:900,40,800,600"},
      {"second screen", {1000, 50, 800, 600}, {work, {0, 0, 3840, 1080}}, u"/aw:w,w,800,600"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    const cWindowGeometry geometry = NewInstanceGeometry(c.window, c.screen);
    EXPECT_TRUE(geometry.flags & GEOMETRY_SET);
    // The second argument chooses the window mode option: false gives "/pm:w", true "/pm:s".
    const auto options = NewInstanceOptions(geometry, false);
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[2], c.geometry);
  }
}

TEST(NewInstance, ThePlacementNearTheRightEdgeIsClampedInside) {
  // A window partly off the screen on the right: room is negative, the size stays.
  const cScreenArea work{0, 0, 1920, 1040};
  // 1900 + 300 = 2200 passes the right edge, so the placement is left to the platform while the
  // size is kept.
  const cWindowGeometry geometry = NewInstanceGeometry({1900, 900, 300, 200}, {work, work});
  EXPECT_EQ(geometry.x, GEOMETRY_UNSET);
  EXPECT_EQ(geometry.y, GEOMETRY_UNSET);
  EXPECT_EQ(geometry.width, 300);
  EXPECT_EQ(geometry.height, 200);
}

class NewInstanceStart : public ::testing::Test {
 protected:
  void SetUp() override { services.SetMessages(&messages); }
  bool Start(std::u16string_view path, bool fullScreen) {
    // A fixed window and work area, so every start carries "/aw:900,50,800,600".
    const cScreenArea work{0, 0, 1920, 1040};
    return StartNewInstance(services, launcher, path, fullScreen, {100, 50, 800, 600},
                            {work, work});
  }
  cServices services;
  cScriptedMessageService messages;
  lmtest::cRecordingLauncher launcher;
};

TEST_F(NewInstanceStart, ThisProgramStartsWithThePathAndTheOptionsAsSeparateArguments) {
  // The path is passed as one argument, unchanged, before the options. This holds with blanks, a
  // wildcard or a leading "-". An empty path is left out, and the working folder stays empty.
  EXPECT_TRUE(Start(u"/bilder/ein ordner/*.*", false));
  EXPECT_TRUE(Start(u"/bilder/-bild.jpg", true));
  EXPECT_TRUE(Start(u"", false));
  ASSERT_EQ(launcher.starts.size(), 3u);
  EXPECT_EQ(launcher.starts[0].call,
            (cProgramCall{u"/opt/lumora/lumora",
                          {u"/bilder/ein ordner/*.*", u"/pm:w", u"/ab:1", u"/aw:900,50,800,600"}}));
  EXPECT_EQ(launcher.starts[1].call,
            (cProgramCall{u"/opt/lumora/lumora",
                          {u"/bilder/-bild.jpg", u"/pm:s", u"/ab:1", u"/aw:900,50,800,600"}}));
  // Without a path the new instance starts as the program does without one.
  EXPECT_EQ(launcher.starts[2].call.arguments,
            (std::vector<std::u16string>{u"/pm:w", u"/ab:1", u"/aw:900,50,800,600"}));
  for (const auto& start : launcher.starts) EXPECT_EQ(start.workingFolder, u"");
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(NewInstanceStart, AFailedStartIsReported) {
  launcher.startSucceeds = false;
  // The call in the message quotes the argument that contains a blank.
  EXPECT_FALSE(Start(u"/bilder/a b.jpg", false));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, u"Fehler bei Programmaufruf");
  EXPECT_EQ(messages.messages[0].icon, MSG_ICON_ERROR);
  EXPECT_EQ(messages.messages[0].text,
            u"Der Programmaufruf\n\n/opt/lumora/lumora \"/bilder/a b.jpg\" /pm:w /ab:1 "
            u"/aw:900,50,800,600\n\nkonnte nicht durchgeführt werden.\n\nMögliche Ursachen: Das "
            u"Programm ist nicht vorhanden\noder nicht im Programmsuchpfad.");
}

}  // namespace
