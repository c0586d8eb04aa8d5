/*
 * Tests the folder tree's standalone logic: reading a location's child folders, building the root
 * children, planning the merge of existing rows with freshly read ones, and finding the route from
 * a root child to a target. Names and Folder turn between cTreeChild lists and plain names, and
 * ApplySteps replays merge steps on a list of names, each step's row counting in the list as
 * already changed by the steps before. The fixture reads children of its temporary folder through
 * the fake volume list.
 */
#include "browse/foldertree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "browse/browsetesting.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using lmtest::LocationOfPath;
using lmtest::U16;

Strings Names(const std::vector<cTreeChild>& children) {
  Strings names;
  for (const cTreeChild& child : children) names.push_back(lm::ToUtf8(child.displayName));
  return names;
}

cTreeChild Folder(const cLocation& parent, const char* name) {
  cTreeChild child;
  child.displayName = lm::FromUtf8(name);
  // Child gives an optional-like result, dereferenced here for plain names.
  child.location = *parent.Child(child.displayName);
  return child;
}

class FolderTreeChildren : public ::testing::Test {
 protected:
  void MakeFolder(const char* relative) { fs::create_directories(dir_.Path() / relative); }
  cLocation Here() const { return LocationOfPath(dir_.Path()); }
  // fast skips looking inside children for the expand button; numeric orders runs of digits by
  // value.
  std::vector<cTreeChild> Read(bool fast, bool numeric) {
    return ReadTreeChildren(Here(), volumes_, fast, numeric);
  }
  lmtest::cTempDir dir_;
  lmtest::cFakeVolumes volumes_;
};

// Hidden dot names, plain files and the dangling link Tot are left out, while a link to a folder
// counts as a folder; the order ignores case, Äpfel sorts before the B names, and numeric alone
// puts Bild10 after bild2.
TEST_F(FolderTreeChildren, VisibleFoldersOnlyInTheNameOrder) {
  for (const char* name : {"Bild10", "bild2", "Äpfel", "Zebra", ".versteckt", "Bild1"})
    MakeFolder(name);
  lmtest::MakeFile(dir_.File("Datei.jpg"), 1);
  fs::create_directory_symlink(dir_.Path() / "Zebra", dir_.Path() / "Verweis");
  fs::create_symlink(dir_.Path() / "fehlt", dir_.Path() / "Tot");

  EXPECT_EQ(Names(Read(false, true)),
            (Strings{"Äpfel", "Bild1", "bild2", "Bild10", "Verweis", "Zebra"}));
  EXPECT_EQ(Names(Read(false, false)),
            (Strings{"Äpfel", "Bild1", "Bild10", "bild2", "Verweis", "Zebra"}));
  const std::vector<cTreeChild> children = Read(false, true);
  EXPECT_EQ(children[1].location, *Here().Child(u"Bild1"));
  EXPECT_EQ(children[1].kind, eTreeNodeKind::kFolder);
}

// On a case-sensitive file system both folders are listed, and the comparison must still order
// them strictly and antisymmetrically so sorting and merging can tell them apart.
TEST_F(FolderTreeChildren, NamesDifferingInCaseAloneAreTwoFolders) {
  MakeFolder("Bilder");
  MakeFolder("bilder");
  const std::vector<cTreeChild> children = Read(false, false);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_NE(CompareTreeChildren(children[0], children[1], false), 0);
  EXPECT_EQ(CompareTreeChildren(children[0], children[1], false),
            -CompareTreeChildren(children[1], children[0], false));
}

// Without fast the button needs a visible subfolder, also reached through a folder link as in
// voll2; files or only hidden subfolders do not count, and with fast every child gets it.
TEST_F(FolderTreeChildren, ExpandButtonOnlyWithSubfoldersUnlessFast) {
  MakeFolder("leer");
  MakeFolder("mitDatei");
  lmtest::MakeFile(dir_.Path() / "mitDatei" / "a.jpg", 1);
  MakeFolder("nurVersteckt/.cache");
  MakeFolder("voll/innen");
  MakeFolder("verweis-ziel/x");
  fs::create_directory_symlink(dir_.Path() / "verweis-ziel", dir_.Path() / "voll2");

  struct Case {
    bool fast;
    std::vector<bool> expected;  // leer, mitDatei, nurVersteckt, verweis-ziel, voll, voll2
  };
  for (const Case& c : {Case{false, {false, false, false, true, true, true}},
                        Case{true, {true, true, true, true, true, true}}}) {
    const std::vector<cTreeChild> children = Read(c.fast, false);
    ASSERT_EQ(Names(children),
              (Strings{"leer", "mitDatei", "nurVersteckt", "verweis-ziel", "voll", "voll2"}));
    for (size_t i = 0; i < children.size(); ++i)
      EXPECT_EQ(children[i].hasChildren, c.expected[i]) << "fast " << c.fast << " " << i;
  }
}

TEST_F(FolderTreeChildren, UnreadableOrMissingFolderHasNone) {
  // A missing folder gives an empty list rather than an error, and so does one without read
  // permission.
  EXPECT_TRUE(ReadTreeChildren(*Here().Child(u"fehlt"), volumes_, false, false).empty());
  MakeFolder("gesperrt/innen");
  fs::permissions(dir_.Path() / "gesperrt", fs::perms::none);
  // If the permission change has no effect for this user, access is restored and the test is
  // skipped.
  if (!fs::is_empty(dir_.Path() / "gesperrt")) {
    // Root reads any folder; nothing to see then.
    fs::permissions(dir_.Path() / "gesperrt", fs::perms::owner_all);
    GTEST_SKIP() << "permissions are not enforced for this user";
  }
  EXPECT_TRUE(ReadTreeChildren(*Here().Child(u"gesperrt"), volumes_, false, false).empty());
  fs::permissions(dir_.Path() / "gesperrt", fs::perms::owner_all);
}

// The computer's children are the volumes, one per mount point with the double mount dropped,
// ordered by mount point and named by label: "/", then karte, then usb.
TEST_F(FolderTreeChildren, ComputerListsTheVolumesByMountPoint) {
  MakeFolder("usb/Fotos");
  MakeFolder("karte");
  const std::u16string usb = U16(dir_.Path() / "usb");
  const std::u16string karte = U16(dir_.Path() / "karte");
  volumes_.volumes = {{usb, u"USB-STICK", u"/dev/sdz1", true},
                      {u"/", u"System", u"overlay", true},
                      {karte, u"KARTE", u"/dev/mmcblk9p1", false},
                      {usb, u"USB-STICK", u"/dev/sdz1", true}};  // mounted twice on one place
  const std::vector<cTreeChild> children =
      ReadTreeChildren(cLocation::Computer(), volumes_, false, false);
  // KARTE is listed although it is not ready.
  ASSERT_EQ(Names(children), (Strings{"System", "KARTE", "USB-STICK"}));
  EXPECT_EQ(children[0].location.Path(), u"/");
  EXPECT_EQ(children[2].location.Path(), usb);
  EXPECT_EQ(children[2].kind, eTreeNodeKind::kVolume);
  EXPECT_TRUE(children[2].hasChildren);
  // A volume without its medium is not asked, and keeps its button.
  EXPECT_TRUE(children[1].hasChildren);
}

// Root children are home, then the pictures folder when it exists and differs from home, then
// Computer, each ranked by its position.
TEST(FolderTreeRoot, HomePicturesAndComputer) {
  lmtest::cTempDir dir;
  fs::create_directories(dir.Path() / "anna" / "Bilder");
  const std::u16string home = U16(dir.Path() / "anna");
  const std::u16string pictures = U16(dir.Path() / "anna" / "Bilder");

  struct Case {
    std::u16string home;
    std::u16string pictures;
    Strings names;
  };
  const Case cases[] = {
      {home, pictures, {"anna", "Bilder", "Computer"}},
      {home, home, {"anna", "Computer"}},                                // the same folder once
      {home, U16(dir.Path() / "anna" / "Fotos"), {"anna", "Computer"}},  // no such folder
      {u"", u"", {"Computer"}},
  };
  for (const Case& c : cases) {
    const std::vector<cTreeChild> children = RootChildren({c.home, c.pictures});
    EXPECT_EQ(Names(children), c.names);
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i].rank, static_cast<int>(i));
    EXPECT_EQ(children.back().kind, eTreeNodeKind::kComputer);
    EXPECT_TRUE(children.back().location.IsComputer());
  }
}

// The existing children as names, changed by the steps of a merge the way the tree applies them.
Strings ApplySteps(Strings existing, const std::vector<cTreeChild>& fresh,
                   const std::vector<cMergeStep>& steps, int* kept) {
  *kept = 0;
  // A step's row indexes the list as already changed by the steps before, so each applies at once;
  // a keep checks that the row holds the fresh name.
  for (const cMergeStep& step : steps) {
    const auto at = existing.begin() + step.row;
    switch (step.kind) {
      case cMergeStep::eKind::kKeep:
        EXPECT_EQ(*at, lm::ToUtf8(fresh[static_cast<size_t>(step.freshIndex)].displayName));
        ++*kept;
        break;
      case cMergeStep::eKind::kRemove:
        existing.erase(at);
        break;
      case cMergeStep::eKind::kInsert:
        existing.insert(at, lm::ToUtf8(fresh[static_cast<size_t>(step.freshIndex)].displayName));
        break;
    }
  }
  return existing;
}

// After replay the names must equal the fresh list, and kept counts the reused rows; names in both
// lists but out of order, as Bild10 and Bild2, keep only one, the other being removed and inserted
// again.
TEST(FolderTreeMerge, KeepsWhatStaysAndEndsInTheFreshOrder) {
  const cLocation parent = *cLocation::FromPath(u"/daten");
  struct Case {
    Strings existing;
    Strings fresh;  // in the tree's order
    int kept;
  };
  const Case cases[] = {
      {{}, {"a", "b"}, 0},
      {{"a", "b"}, {}, 0},
      {{"a", "c"}, {"a", "b", "c"}, 2},  // made outside: in its place
      {{"a", "b", "c"}, {"a", "c"}, 2},  // deleted outside
      {{"b", "d"}, {"a", "c", "e"}, 0},  // all new
      {{"a", "b", "c"}, {"b", "c", "d"}, 2},
      {{"B", "b"}, {"b"}, 1},                         // case alone tells them apart
      {{"Bild10", "Bild2"}, {"Bild2", "Bild10"}, 1},  // sorted by another order before
  };
  for (const Case& c : cases) {
    std::vector<cTreeChild> existingItems;
    for (const std::string& name : c.existing)
      existingItems.push_back(Folder(parent, name.c_str()));
    std::vector<const cTreeChild*> existing;
    for (const cTreeChild& item : existingItems) existing.push_back(&item);
    std::vector<cTreeChild> fresh;
    for (const std::string& name : c.fresh) fresh.push_back(Folder(parent, name.c_str()));

    const std::vector<cMergeStep> steps = PlanMerge(existing, fresh, true);
    int kept = 0;
    EXPECT_EQ(ApplySteps(c.existing, fresh, steps, &kept), c.fresh);
    EXPECT_EQ(kept, c.kept) << testing::PrintToString(c.existing);
  }
}

// Traced: existing a, c and fresh b, c, d give remove a at row 0, insert b at row 0, keep c now at
// row 1 as fresh 1, insert d at row 2; the third field is the fresh index, -1 for a removal.
TEST(FolderTreeMerge, StepRowsCountAfterTheStepsBefore) {
  const cLocation parent = *cLocation::FromPath(u"/daten");
  const std::vector<cTreeChild> existingItems = {Folder(parent, "a"), Folder(parent, "c")};
  const std::vector<const cTreeChild*> existing = {&existingItems[0], &existingItems[1]};
  const std::vector<cTreeChild> fresh = {Folder(parent, "b"), Folder(parent, "c"),
                                         Folder(parent, "d")};
  using K = cMergeStep::eKind;
  EXPECT_EQ(PlanMerge(existing, fresh, false),
            (std::vector<cMergeStep>{
                {K::kRemove, 0, -1}, {K::kInsert, 0, 0}, {K::kKeep, 1, 1}, {K::kInsert, 2, 2}}));
}

// The route starts at the deepest root child containing the target, so pictures wins over home
// inside it, and a name sharing only a prefix, as Bilderrahmen, goes through home; any other
// target goes through Computer and the volume with the longest matching mount point.
TEST(FolderTreeRoute, ShortestWayFromTheRoot) {
  const std::vector<cTreeChild> roots =
      RootChildren({});  // only "Computer": the folders are given below
  std::vector<cTreeChild> withHome = roots;
  cTreeChild home;
  home.location = *cLocation::FromPath(u"/home/anna");
  home.kind = eTreeNodeKind::kHome;
  cTreeChild pictures;
  pictures.location = *cLocation::FromPath(u"/home/anna/Bilder");
  pictures.kind = eTreeNodeKind::kPictures;
  // Home and pictures go before Computer, the same order RootChildren yields.
  withHome.insert(withHome.begin(), {home, pictures});
  const std::vector<cVolume> volumes = {{u"/", u"System", u"", true},
                                        {u"/media/anna/USB", u"USB", u"/dev/sdz1", true}};

  struct Case {
    std::u16string target;  // empty: "Computer"
    Strings route;          // the paths, "C" for "Computer"
  };
  const Case cases[] = {
      {u"", {"C"}},
      {u"/home/anna", {"/home/anna"}},
      {u"/home/anna/Bilder/Urlaub 2024", {"/home/anna/Bilder", "/home/anna/Bilder/Urlaub 2024"}},
      {u"/home/anna/Bilderrahmen", {"/home/anna", "/home/anna/Bilderrahmen"}},
      {u"/home", {"C", "/", "/home"}},
      {u"/media/anna/USB/Fotos", {"C", "/media/anna/USB", "/media/anna/USB/Fotos"}},
      {u"/", {"C", "/"}},
  };
  for (const Case& c : cases) {
    const cLocation target =
        c.target.empty() ? cLocation::Computer() : *cLocation::FromPath(c.target);
    Strings route;
    for (const cLocation& step : TreeRoute(target, withHome, volumes))
      route.push_back(step.IsComputer() ? "C" : lm::ToUtf8(step.Path()));
    EXPECT_EQ(route, c.route) << lm::ToUtf8(c.target);
  }
  // No volume holds it: no way.
  EXPECT_TRUE(TreeRoute(*cLocation::FromPath(u"/srv"), roots, {}).empty());
}

}  // namespace
