/*
 * Tests the folder navigator against a real temporary folder tree, a made-up volume list and a
 * scripted message service that records each message and replies with queued answers. Each test
 * navigates with OpenPath, OpenEntry, GoUp, Refresh and the like, then uses Show to read the
 * navigator's target into the listing the way the folder window does, before checking the listing
 * or the selected key. Results tell Ok, Failed, FellBack and AlreadyThere apart, and the tests
 * check which messages, icons and buttons each case brings. Members are declared before the
 * objects built from them, since members are constructed in declaration order.
 */
#include "browse/foldernavigator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "browse/browsetesting.h"
#include "shell/messageservice.h"
#include "shell/options.h"

namespace {

using lmtest::MakeFile;
using Strings = std::vector<std::string>;

// A tree Bilder/{Urlaub/{Strand.jpg}, Familie/, Titel.jpg} in a temporary folder, shown through
// a listing whose volumes the test makes up: "/" and the temporary folder's "usb" subfolder as a
// removable volume.
class FolderNavigator : public ::testing::Test {
 protected:
  // The tree is built before any test runs, and both volumes start ready; the second volume's
  // mount point is the usb folder, whose Fotos subfolder later tests remove and recreate.
  FolderNavigator() : listing_(options_, volumes_), navigator_(listing_, messages_, volumes_) {
    std::filesystem::create_directories(Bilder() / "Urlaub");
    std::filesystem::create_directories(Bilder() / "Familie");
    std::filesystem::create_directories(Usb() / "Fotos");
    MakeFile(Bilder() / "Urlaub" / "Strand.jpg", 1);
    MakeFile(Bilder() / "Titel.jpg", 1);
    volumes_.volumes = {{u"/", u"System", u"overlay", true},
                        {lmtest::U16(Usb()), u"USB-STICK", u"/dev/sdz1", true}};
  }
  std::filesystem::path Bilder() const { return dir_.Path() / "Bilder"; }
  std::filesystem::path Usb() const { return dir_.Path() / "usb"; }
  // Reads the navigator's target as the folder window does after a navigation.
  void Show() {
    // An ASSERT in a helper returns only from Show, not from the test, so a failed navigation
    // leaves the listing unread while the test goes on.
    ASSERT_TRUE(navigator_.Target());
    listing_.ReadFolder(*navigator_.Target());
    listing_.SortList(SORT_NAME, false);
  }
  void ShowPath(const std::filesystem::path& path) {
    ASSERT_EQ(navigator_.OpenPath(lmtest::U16(path)), NavResult::Ok);
    Show();
  }
  const cDirEntry& Named(const char* name) {
    // Matches by name prefix starting at row 0; a name that is not found records a failure tagged
    // with that name.
    const int index = listing_.FindByPrefix(eFolderView::kList, lm::FromUtf8(name), 0);
    EXPECT_GE(index, 0) << name;
    return *listing_.Entry(eFolderView::kList, index);
  }
  std::u16string Shown() const { return listing_.FolderPath(); }
  std::u16string SelectedName() {
    // Maps the navigator's select key to a row of the listing just shown; an empty string means no
    // row carries that key.
    const int index = listing_.FindKey(eFolderView::kList, navigator_.SelectKey());
    return index < 0 ? u"" : listing_.Entry(eFolderView::kList, index)->displayName;
  }

  // Comes before the listing and navigator, which are constructed from these members in
  // declaration order.
  lmtest::cTempDir dir_;
  cOptions options_;
  lmtest::cFakeVolumes volumes_;
  cScriptedMessageService messages_;
  cFolderListing listing_;
  cFolderNavigator navigator_;
};

TEST_F(FolderNavigator, GoesIntoFoldersAndUpSelectingTheFolderLeft) {
  ShowPath(Bilder());
  ASSERT_EQ(navigator_.OpenEntry(Named("Urlaub")), NavResult::Ok);
  // Going down sets no select key; only the way back up selects something.
  EXPECT_FALSE(navigator_.SelectKey().IsSet());
  Show();
  EXPECT_EQ(Shown(), lmtest::U16(Bilder() / "Urlaub"));
  EXPECT_EQ(lmtest::Names(listing_), (Strings{"..", "Strand.jpg"}));

  // Leaving through ".." selects the folder just left once the parent is shown.
  ASSERT_EQ(navigator_.OpenEntry(Named("..")), NavResult::Ok);
  Show();
  EXPECT_EQ(Shown(), lmtest::U16(Bilder()));
  EXPECT_EQ(SelectedName(), u"Urlaub");
  // Files and "." lead nowhere.
  EXPECT_EQ(navigator_.EnterFolder(Named("Titel.jpg")), NavResult::Failed);
  // Built by hand, because the listing itself only shows "..".
  cDirEntry dot;
  dot.type = EntryType::Folder;
  dot.displayName = u".";
  EXPECT_EQ(navigator_.OpenEntry(dot), NavResult::Failed);
  // Neither refusal puts up a message.
  EXPECT_TRUE(messages_.messages.empty());
}

// Above "/" lies the computer view, where the volume mounted at "/" is selected by its label.
TEST_F(FolderNavigator, UpFromTheRootReachesComputerWithTheVolumeSelectedAndStopsThere) {
  ShowPath(u"/");
  ASSERT_EQ(navigator_.GoUp(), NavResult::Ok);
  Show();
  EXPECT_TRUE(listing_.Folder()->IsComputer());
  EXPECT_EQ(SelectedName(), u"System");
  EXPECT_EQ(navigator_.GoUp(), NavResult::Failed);  // nothing above "Computer"
}

// The drives view selects the volume whose mount point holds the shown folder, here the usb volume
// for usb/Fotos.
TEST_F(FolderNavigator, DrivesShowsComputerWithTheVolumeOfTheShownFolderSelected) {
  ShowPath(Usb() / "Fotos");
  ASSERT_EQ(navigator_.GoDrives(), NavResult::Ok);
  Show();
  EXPECT_TRUE(listing_.Folder()->IsComputer());
  EXPECT_EQ(SelectedName(), u"USB-STICK");
  // Entering the volume from there.
  ASSERT_EQ(navigator_.EnterFolder(Named("USB-STICK")), NavResult::Ok);
  Show();
  EXPECT_EQ(Shown(), lmtest::U16(Usb()));
  // GoDesktop targets the computer view in this setup.
  ASSERT_EQ(navigator_.GoDesktop(), NavResult::Ok);
  EXPECT_TRUE(navigator_.Target()->IsComputer());
}

// Refresh with NAV_FALL_BACK alone targets the nearest existing ancestor without a word; adding
// NAV_SHOW_MESSAGES brings exactly one warning.
TEST_F(FolderNavigator, RefreshAfterTheShownFolderWasDeletedFallsBackQuietlyOrWithOneWarning) {
  ShowPath(Bilder() / "Urlaub");
  std::filesystem::remove_all(Bilder() / "Urlaub");
  ASSERT_EQ(navigator_.Refresh(NAV_FALL_BACK), NavResult::FellBack);
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(navigator_.Target()->Path(), lmtest::U16(Bilder()));

  ShowPath(Bilder() / "Familie");
  // Removing Bilder takes Familie with it, so the nearest existing ancestor is the temporary
  // folder itself.
  std::filesystem::remove_all(Bilder());
  ASSERT_EQ(navigator_.Refresh(NAV_FALL_BACK | NAV_SHOW_MESSAGES), NavResult::FellBack);
  Show();
  EXPECT_EQ(Shown(), lmtest::U16(dir_.Path()));
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text,
            u"Der Ordner \"" + lmtest::U16(Bilder() / "Familie") +
                u"\" ist nicht verfügbar.\n\nDer nächsthöhere verfügbare Ordner wird angezeigt.");
  EXPECT_EQ(messages_.messages[0].icon, MSG_ICON_WARNING);
  EXPECT_TRUE(messages_.messages[0].caption.empty());  // the application's name

  // Without falling back the user is told and nothing is to be read.
  ShowPath(dir_.Path() / "usb" / "Fotos");
  std::filesystem::remove_all(Usb() / "Fotos");
  // Without NAV_FALL_BACK the result is Failed, and the error message lacks the line about a
  // higher folder.
  EXPECT_EQ(navigator_.Refresh(NAV_SHOW_MESSAGES), NavResult::Failed);
  ASSERT_EQ(messages_.messages.size(), 2u);
  EXPECT_EQ(messages_.messages[1].text,
            u"Der Ordner \"" + lmtest::U16(Usb() / "Fotos") + u"\" ist nicht verfügbar.\n");
  EXPECT_EQ(messages_.messages[1].icon, MSG_ICON_ERROR);
}

TEST_F(FolderNavigator, EnteringAFolderDeletedUnderneathKeepsTheShownFolder) {
  ShowPath(Bilder());
  const cDirEntry& urlaub = Named("Urlaub");
  std::filesystem::remove_all(Bilder() / "Urlaub");
  // While the shown folder still exists, the message names the entry by its display name only and
  // the shown folder stays.
  EXPECT_EQ(navigator_.EnterFolder(urlaub), NavResult::Failed);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text, u"Der Ordner \"Urlaub\" ist nicht verfügbar.\n");
  EXPECT_EQ(Shown(), lmtest::U16(Bilder()));

  // When the shown folder is gone as well, its nearest ancestor is the target.
  const cDirEntry& familie = Named("Familie");
  std::filesystem::remove_all(Bilder());
  // Now the shown folder is gone too, so the result is FellBack with a warning, as Refresh gives.
  EXPECT_EQ(navigator_.EnterFolder(familie), NavResult::FellBack);
  EXPECT_EQ(navigator_.Target()->Path(), lmtest::U16(dir_.Path()));
  ASSERT_EQ(messages_.messages.size(), 2u);
  EXPECT_EQ(messages_.messages[1].icon, MSG_ICON_WARNING);
}

// The hook restores the medium and Fotos only once asked exceeds 1, so the first readiness query
// still finds the stick missing and shows the retry prompt; the Retry answer leads to a later
// query that finds it ready.
TEST_F(FolderNavigator, AVolumeWithoutItsMediumAsksToRetry) {
  ShowPath(dir_.Path());
  volumes_.volumes[1].ready = false;  // the stick was pulled out; its mount point is left
  const std::u16string notReady = u"Auf " + lmtest::U16(Usb()) +
                                  u" kann nicht zugegriffen werden.\n\nDas Gerät ist nicht bereit.";
  // Fotos must be absent while the stick is out; the retry hook creates it again.
  std::filesystem::remove_all(Usb() / "Fotos");

  // Cancel: the shown folder stays, and no further message follows.
  messages_.answers = {MSG_ANSWER_CANCEL};
  EXPECT_EQ(navigator_.EnterFolder(Named("usb")), NavResult::Failed);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text, notReady);
  EXPECT_EQ(messages_.messages[0].icon, MSG_ICON_ERROR);
  EXPECT_EQ(messages_.messages[0].buttons, MSG_BUTTONS_RETRY_CANCEL);

  // Retry after the medium is back: the folder opens.
  const std::filesystem::path fotos = Usb() / "Fotos";
  messages_.answers = {MSG_ANSWER_RETRY};
  volumes_.beforeAsk = [fotos](lmtest::cFakeVolumes& v) {
    if (v.asked > 1) {
      v.volumes[1].ready = true;
      std::filesystem::create_directories(fotos);
    }
  };
  volumes_.asked = 0;
  ASSERT_EQ(navigator_.OpenPath(lmtest::U16(fotos)), NavResult::Ok);
  // The retry round added exactly one prompt.
  EXPECT_EQ(messages_.messages.size(), 2u);
  // Ready volume gives DRIVE_READY; a relative path held by no volume gives DRIVE_NO_VOLUME; with
  // false as the second argument a not-ready drive is reported without a message.
  EXPECT_EQ(navigator_.CheckDriveReady(lmtest::U16(fotos), false), DRIVE_READY);
  EXPECT_EQ(navigator_.CheckDriveReady(u"relativ/pfad", true), DRIVE_NO_VOLUME);
  volumes_.beforeAsk = nullptr;
  volumes_.volumes[1].ready = false;
  EXPECT_EQ(navigator_.CheckDriveReady(lmtest::U16(fotos), false), DRIVE_NOT_READY);
  EXPECT_EQ(messages_.messages.size(), 2u);  // without asking, nothing is shown
}

TEST_F(FolderNavigator, OpensPathsAndLocationsAsTyped) {
  // An empty path and an absent id both target the computer view.
  EXPECT_EQ(navigator_.OpenPath(u""), NavResult::Ok);
  EXPECT_TRUE(navigator_.Target()->IsComputer());
  EXPECT_EQ(navigator_.OpenId(std::nullopt, NAV_SHOW_MESSAGES), NavResult::Ok);
  EXPECT_TRUE(navigator_.Target()->IsComputer());

  ShowPath(Bilder());
  // The shown folder gives AlreadyThere; any other location is navigated to.
  EXPECT_EQ(navigator_.OpenIdUnlessSame(listing_.Folder(), 3), NavResult::AlreadyThere);
  const auto familie = lmtest::LocationOfPath(Bilder() / "Familie");
  EXPECT_EQ(navigator_.OpenIdUnlessSame(familie, 3), NavResult::Ok);
  // A tree selection of a folder that has gone: told, and refused.
  std::filesystem::remove_all(Bilder() / "Familie");
  // A gone location opened by id fails with one message instead of falling back, unlike a typed
  // path.
  EXPECT_EQ(navigator_.OpenId(familie, NAV_SHOW_MESSAGES), NavResult::Failed);
  EXPECT_EQ(messages_.messages.size(), 1u);
  // A typed path that does not exist shows its nearest existing ancestor after a warning.
  EXPECT_EQ(navigator_.OpenPath(lmtest::U16(Bilder() / "gibt" / "es" / "nicht")),
            NavResult::FellBack);
  EXPECT_EQ(navigator_.Target()->Path(), lmtest::U16(Bilder()));
  EXPECT_EQ(messages_.messages.size(), 2u);
}

TEST_F(FolderNavigator, ResolvesTheStartArgument) {
  struct cCase {
    std::filesystem::path argument;
    int code;
    std::filesystem::path folder;
    const char* mask;
    const char* fileName;
    size_t messages;
  };
  // Code 2 when the named folder or the file's folder exists, 1 when only an ancestor is found, 0
  // for an empty argument; a trailing separator gives the same folder, a wildcard last part
  // becomes the mask, and the mask is otherwise *.*.
  const cCase cases[] = {
      {Bilder(), 2, Bilder(), "*.*", "", 0},
      {Bilder() / "", 2, Bilder(), "*.*", "", 0},
      {Bilder() / "*.jpg", 2, Bilder(), "*.jpg", "", 0},
      {Bilder() / "Titel.jpg", 2, Bilder(), "*.*", "Titel.jpg", 0},
      // A missing file in an existing folder: warned, then its folder.
      {Bilder() / "Fehlt.jpg", 2, Bilder(), "*.*", "", 1},
      // A missing folder: warned, then its nearest existing ancestor.
      {Bilder() / "Weg" / "Tiefer", 1, Bilder(), "*.*", "", 1},
  };
  for (const cCase& c : cases) {
    // Cleared for each case so the count covers only its own resolution.
    messages_.messages.clear();
    const cStartPath start = navigator_.ResolveStartPath(lmtest::U16(c.argument));
    EXPECT_EQ(start.code, c.code) << c.argument;
    EXPECT_EQ(start.folder, lmtest::U16(c.folder)) << c.argument;
    EXPECT_EQ(start.mask, lm::FromUtf8(c.mask)) << c.argument;
    EXPECT_EQ(start.fileName, lm::FromUtf8(c.fileName)) << c.argument;
    EXPECT_EQ(messages_.messages.size(), c.messages) << c.argument;
  }
  messages_.messages.clear();
  // Resolved once more to check the missing-file warning, which unlike the folder texts ends
  // without a newline.
  navigator_.ResolveStartPath(lmtest::U16(Bilder() / "Fehlt.jpg"));
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text,
            u"Die Datei \"" + lmtest::U16(Bilder() / "Fehlt.jpg") + u"\" ist nicht verfügbar.");
  EXPECT_EQ(messages_.messages[0].icon, MSG_ICON_WARNING);
  EXPECT_EQ(navigator_.ResolveStartPath(u"").code, 0);
}

}  // namespace
