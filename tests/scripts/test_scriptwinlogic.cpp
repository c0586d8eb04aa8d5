// What the script window shows and walks, without a window: the name server over the lines of
// the selected range, the tree of the script's structure, and the folder or file of a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripts/scriptarray.h"
#include "scripts/scripttree.h"
#include "scripts/scriptwinnameserver.h"
#include "shell/settings.h"

namespace {

void Fill(cScriptArray& script, const std::vector<std::u16string>& lines) {
  script.SetScriptFolder(u"/skripte");
  for (const std::u16string& line : lines) script.AddLine(line);
  script.ContentChanged();
}

// Two sections; option lines before and between the pictures.
const std::vector<std::u16string> kSections = {
    u"// Ferien",              // 0, in "[unbenannt]"
    u">section Sommer",        // 1
    u">options /zf:150",       // 2
    u">path /urlaub",          // 3
    u"rot.jpg",                // 4
    u"// Strand",              // 5
    u"gruen.jpg /zf:300",      // 6
    u">options /zf:200",       // 7
    u"blau.jpg // der blaue",  // 8
    u">section Winter",        // 9
    u">path /haus",            // 10
    u"gelb.png",               // 11
};

class ScriptNameServer : public ::testing::Test {
 protected:
  void SetUp() override {
    Fill(script, kSections);
    script.SelectSection(1);  // "Sommer": lines 2 to 8
  }
  cScriptArray script;
  cSettings settings;
  cScriptWinNameServer server{script, settings};
};

TEST_F(ScriptNameServer, WalksThePictureLinesOfTheSelectedSectionInOrder) {
  ASSERT_EQ(script.RangeStart(), 2u);
  EXPECT_EQ(server.Kind(), cFileNameServer::ScriptServer);
  EXPECT_EQ(server.Count(), 7);  // every line of the range
  // A comment row: the picture below it.
  ASSERT_TRUE(server.SetPosition(3));
  EXPECT_EQ(server.CurrentPath(), u"/urlaub/gruen.jpg");
  EXPECT_EQ(server.CurrentIndex(), 4);
  std::u16string peek;
  EXPECT_TRUE(server.PeekNext(peek));
  EXPECT_EQ(peek, u"/urlaub/blau.jpg");
  ASSERT_TRUE(server.Next());
  EXPECT_EQ(server.CurrentPath(), u"/urlaub/blau.jpg");
  // The section ends the walk: "gelb.png" of the next section is not reached.
  EXPECT_FALSE(server.PeekNext(peek));
  EXPECT_TRUE(peek.empty());
  EXPECT_FALSE(server.Next());
  EXPECT_EQ(server.CurrentPath(), u"/urlaub/blau.jpg");
  ASSERT_TRUE(server.Previous());
  ASSERT_TRUE(server.Previous());
  EXPECT_EQ(server.CurrentPath(), u"/urlaub/rot.jpg");
  EXPECT_FALSE(server.Previous());
  EXPECT_FALSE(server.PeekPrevious(peek));
}

TEST_F(ScriptNameServer, OptionLinesApplyWhenSteppingForwardOnly) {
  // Positioning applies the option lines from the range start up to the picture.
  ASSERT_TRUE(server.SetPosition(0));
  EXPECT_EQ(settings.globalOptions.zoomFactorPercent, 150);
  EXPECT_EQ(settings.pictureOptions.zoomFactorPercent, 150);
  ASSERT_TRUE(server.Next());  // gruen.jpg: no option line on the way
  EXPECT_EQ(settings.globalOptions.zoomFactorPercent, 150);
  ASSERT_TRUE(server.Next());  // blau.jpg, past ">options /zf:200"
  EXPECT_EQ(settings.globalOptions.zoomFactorPercent, 200);
  ASSERT_TRUE(server.Previous());  // going back undoes nothing
  EXPECT_EQ(settings.globalOptions.zoomFactorPercent, 200);
}

TEST_F(ScriptNameServer, ALinesOwnOptionsGoToThisPictureOnly) {
  ASSERT_TRUE(server.SetPosition(4));
  EXPECT_EQ(server.EntryOptions(), u"/zf:300");
  settings.pictureOptions = settings.globalOptions;
  EXPECT_TRUE(server.Prepare());
  EXPECT_EQ(settings.pictureOptions.zoomFactorPercent, 300);
  EXPECT_EQ(settings.globalOptions.zoomFactorPercent, 150);
  ASSERT_TRUE(server.Next());
  EXPECT_FALSE(server.Prepare());  // "// der blaue" is a comment, not options
}

TEST_F(ScriptNameServer, NoPictureAtOrAfterTheRowLeavesNothingCurrent) {
  ASSERT_TRUE(server.SetPosition(4));
  EXPECT_FALSE(server.SetPosition(7));
  EXPECT_TRUE(server.CurrentPath().empty());
  EXPECT_TRUE(server.EntryOptions().empty());
  EXPECT_EQ(server.CurrentIndex(), 0);
  // Deleted lines are skipped like missing ones.
  script.MarkDeleted(4, true);
  ASSERT_TRUE(server.SetPosition(0));
  EXPECT_EQ(server.CurrentPath(), u"/urlaub/gruen.jpg");
  // The slide show's restart at the first picture is a positioning as well.
  ASSERT_TRUE(server.Next());
  ASSERT_TRUE(server.FirstShowableFrom(0));
  EXPECT_EQ(server.CurrentPath(), u"/urlaub/gruen.jpg");
}

// ---- the tree ----

// The texts of a node's children.
std::vector<std::u16string> Texts(const cScriptTreeNode& node) {
  std::vector<std::u16string> texts;
  for (const cScriptTreeNode& child : node.children) texts.push_back(child.text);
  return texts;
}

TEST(ScriptTree, PathsLabelsAndSubpathsWithWhatComesBeforeThem) {
  cScriptArray script;
  Fill(script, {u"vorher.jpg", u">path /urlaub", u"a.jpg", u">subpath tag 2", u"b.jpg",
                u">label Ende", u"c.jpg"});
  script.scriptPath = u"/skripte/reise.lmscript";
  const cScriptTreeNode root = BuildScriptTree(script);
  EXPECT_EQ(root.text, u"[Script] reise.lmscript");
  EXPECT_EQ(root.data, SCRIPT_TREE_ROOT);
  EXPECT_EQ(Texts(root), (std::vector<std::u16string>{u"[ohne Angabe]", u"/urlaub", u"Ende"}));
  EXPECT_TRUE(ScriptTreeIsWide(root));
  const cScriptTreeNode& path = root.children[1];
  EXPECT_EQ(path.icon, eScriptIcon::kPath);
  EXPECT_EQ(Texts(path), (std::vector<std::u16string>{u"tag 2"}));
  EXPECT_EQ(path.data, 1);
  // Each row belongs to the innermost item whose lines hold it.
  EXPECT_EQ(ScriptNodeOfRow(root, 0)->text, u"[ohne Angabe]");
  EXPECT_EQ(ScriptNodeOfRow(root, 2)->text, u"/urlaub");
  EXPECT_EQ(ScriptNodeOfRow(root, 4)->text, u"tag 2");
  EXPECT_EQ(ScriptNodeOfRow(root, 6)->text, u"Ende");
  // Tab and Shift+Tab in the list.
  EXPECT_EQ(NextStructureRow(script, 0, 1), 1);
  EXPECT_EQ(NextStructureRow(script, 3, 1), 5);
  EXPECT_EQ(NextStructureRow(script, 5, 1), -1);
  EXPECT_EQ(NextStructureRow(script, 5, -1), 3);
}

TEST(ScriptTree, AScriptOfPicturesAloneHasOnlyTheRootAndANarrowTree) {
  cScriptArray script;
  Fill(script, {u"a.jpg", u"// Notiz", u"b.jpg"});
  script.scriptPath = u"- neu - /bilder";
  const cScriptTreeNode root = BuildScriptTree(script);
  EXPECT_EQ(root.text, u"[Script] - neu - /bilder");
  EXPECT_TRUE(root.children.empty());
  EXPECT_FALSE(ScriptTreeIsWide(root));
  EXPECT_EQ(ScriptNodeOfRow(root, 1), nullptr);
}

TEST(ScriptTree, SectionsWithTheStructureOfTheSelectedOne) {
  cScriptArray script;
  Fill(script, kSections);
  cScriptTreeNode root = BuildScriptTree(script);
  EXPECT_EQ(Texts(root), (std::vector<std::u16string>{u"[unbenannt]", u"Sommer", u"Winter"}));
  EXPECT_EQ(root.children[1].data, SCRIPT_TREE_SECTION + 1);
  EXPECT_TRUE(root.children[1].children.empty());
  script.SelectSection(2);
  root = BuildScriptTree(script);
  EXPECT_TRUE(root.children[1].children.empty());
  EXPECT_EQ(Texts(root.children[2]), (std::vector<std::u16string>{u"/haus"}));
  EXPECT_EQ(ScriptNodeOfRow(root, 1)->text, u"/haus");
}

TEST(ScriptTree, LineIconsAndTexts) {
  cScriptArray script;
  Fill(script,
       {u"a.jpg", u"notiz.txt", u">path /x", u">subpath y", u">label L", u">section S", u"// k"});
  const std::vector<eScriptIcon> expected = {
      eScriptIcon::kPicture, eScriptIcon::kOther,   eScriptIcon::kPath, eScriptIcon::kSubpath,
      eScriptIcon::kLabel,   eScriptIcon::kSection, eScriptIcon::kOther};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(ScriptLineIcon(script[i]), expected[i]) << i;
  script.MarkDeleted(0, true);
  EXPECT_EQ(ScriptLineIcon(script[0]), eScriptIcon::kDeleted);
  EXPECT_EQ(ScriptLinesStatus(7, 1), u"[Script]  7 Zeilen,  1 Bilddatei(en)");
  EXPECT_EQ(ScriptSectionsStatus(3), u"[Script]  3 Sektion(en)");
  script.scriptPath = u"/s/a.lmscript";
  EXPECT_EQ(ScriptWindowTitle(script), u"LUMORA - [SCRIPT] /s/a.lmscript");
}

TEST(ScriptRows, FolderAndTargetOfEachKindOfRow) {
  cScriptArray script;
  Fill(script, {u"// Kopf", u"lose.jpg", u">path /urlaub", u"a.jpg", u"liste.txt",
                u">subpath tag 2", u"\"/fest/b.jpg\""});
  struct cCase {
    int32_t row;
    std::u16string folder;
    std::u16string target;
  };
  const cCase cases[] = {
      {-1, u"/skripte", u"/skripte/"},  // nothing selected: the script's folder
      {0, u"/skripte", u"/skripte/"},        {1, u"/skripte", u"/skripte/lose.jpg"},
      {2, u"/urlaub", u"/urlaub/"},          {3, u"/urlaub", u"/urlaub/a.jpg"},
      {4, u"/urlaub", u"/urlaub/liste.txt"}, {5, u"/urlaub/tag 2", u"/urlaub/tag 2/"},
      {6, u"/fest", u"/fest/b.jpg"},
  };
  for (const cCase& c : cases) {
    EXPECT_EQ(ScriptRowFolder(script, c.row), c.folder) << c.row;
    EXPECT_EQ(ScriptRowTarget(script, c.row), c.target) << c.row;
  }
  // After a reload the row of the same file, else the first picture in its folder.
  EXPECT_EQ(ScriptRowOfPath(script, u"/urlaub/a.jpg"), 3);
  EXPECT_EQ(ScriptRowOfPath(script, u"/urlaub/weg.jpg"), 3);
  EXPECT_EQ(ScriptRowOfPath(script, u"/anderswo/a.jpg"), -1);
}

}  // namespace
