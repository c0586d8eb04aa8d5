/*
 * Checks how MakeStartRequest splits a command-line argument into a start argument or a script
 * path, and how StartMainView then chooses the first sub-window. StartMainView takes the request
 * by reference and a callback that opens the script. The tests read back the opened paths, the
 * switcher's mode, the call log and the request fields that the start clears.
 */
#include "shell/startrequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakeshellwindows.h"

namespace {

using lmtest::cCallLog;

TEST(StartRequest, AnAtSignNamesAScript) {
  struct cCase {
    const char16_t* argument;
    int32_t openFileMode;
    const char16_t* startArgument;
    const char16_t* scriptPath;
    bool openPicture;
  };
  // Only a leading '@' names a script; an '@' inside a path leaves the whole argument as the start
  // argument. openPictureAtStart is true only when a script is named and openFileMode is 1.
  const cCase cases[] = {
      {u"@/home/anna/urlaub.lmscript", 1, u"", u"/home/anna/urlaub.lmscript", true},
      {u"@/home/anna/urlaub.lmscript", 0, u"", u"/home/anna/urlaub.lmscript", false},
      {u"/home/anna/Bilder", 1, u"/home/anna/Bilder", u"", false},
      {u"/home/anna/@bild.jpg", 1, u"/home/anna/@bild.jpg", u"", false},
      {u"", 1, u"", u"", false},
  };
  for (const cCase& c : cases) {
    cOptions options;
    options.openFileMode = c.openFileMode;
    const cStartRequest request = MakeStartRequest(c.argument, options);
    EXPECT_EQ(request.startArgument, c.startArgument);
    EXPECT_EQ(request.scriptPath, c.scriptPath);
    EXPECT_EQ(request.openPictureAtStart, c.openPicture);
  }
  // The script path is kept to the path limit.
  const cStartRequest longOne = MakeStartRequest(u"@/" + std::u16string(300, u'a'), cOptions());
  // A '/' plus 300 characters comes back as a '/' plus 258 characters, 259 in all.
  EXPECT_EQ(longOne.scriptPath, u"/" + std::u16string(258, u'a'));
}

class StartMainView : public lmtest::cMainViewFixture {
 protected:
  std::vector<std::u16string> opened_;
};

TEST_F(StartMainView, AScriptThatOpensComesFirstWithItsFirstPicture) {
  cOptions options;
  options.openFileMode = 1;
  cStartRequest request = MakeStartRequest(u"@/home/anna/urlaub.lmscript", options);
  // The callback opens the script; returning true makes the script window the first one shown
  // instead of the folder window.
  EXPECT_TRUE(::StartMainView(switcher_, request, [this](std::u16string_view path) {
    opened_.emplace_back(path);
    return true;
  }));
  EXPECT_EQ(opened_, std::vector<std::u16string>{u"/home/anna/urlaub.lmscript"});
  EXPECT_EQ(switcher_.Mode(), SUBWIN_SCRIPT);
  // The start consumes the picture request, so the flag set by openFileMode 1 is false afterwards.
  EXPECT_FALSE(request.openPictureAtStart);
  EXPECT_EQ(log_, (cCallLog{"script.Show", "frame.Focus script", "script.Activated 0"}));
}

TEST_F(StartMainView, AScriptThatDoesNotOpenLeavesTheFolderWindow) {
  cStartRequest request = MakeStartRequest(u"@/nirgends.lmscript", cOptions());
  // A callback that returns false makes StartMainView fail, stay in the folder window and clear
  // scriptPath.
  EXPECT_FALSE(::StartMainView(switcher_, request, [](std::u16string_view) { return false; }));
  EXPECT_EQ(switcher_.Mode(), SUBWIN_FOLDER);
  EXPECT_EQ(request.scriptPath, u"");
}

TEST_F(StartMainView, TheFolderWindowMayAskForItsFirstPictureWhileItIsShown) {
  cStartRequest request = MakeStartRequest(u"/home/anna/bild.jpg", cOptions());
  // The folder window resolves the start argument when it is activated.
  folder_.onActivated = [&request] { request.openPictureAtStart = true; };
  // With no script named, a null callback is accepted. The flag set during activation is still
  // expected to be cleared by the time StartMainView returns.
  EXPECT_TRUE(::StartMainView(switcher_, request, nullptr));
  EXPECT_EQ(switcher_.Mode(), SUBWIN_FOLDER);
  EXPECT_FALSE(request.openPictureAtStart);

  cStartRequest plain = MakeStartRequest(u"/home/anna", cOptions());
  folder_.onActivated = nullptr;
  switcher_.SwitchSubWin(SUBWIN_SCRIPT, 0);
  // With the script window already in force and no script named, StartMainView returns false.
  EXPECT_FALSE(::StartMainView(switcher_, plain, nullptr));
}

}  // namespace
