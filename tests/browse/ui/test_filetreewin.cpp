// The folder tree offscreen, over folders in a temporary folder and volumes the test makes up:
// children read on expansion, the expand button of a folder without sub-folders, the root that
// stays open, a refresh that merges, navigation asked of the folder window and refused, the
// shown folder selected, and a change of the mount table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "browse/browsetesting.h"
#include "browse/ui/filetreehost.h"
#include "browse/ui/filetreewin.h"
#include "browse/ui/foldertreemodel.h"
#include "browse/ui/mountwatcher.h"
#include "shell/options.h"
#include "support/filesystem.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using lmtest::LocationOfPath;
using lmtest::U16;

// The folder window as the tree sees it: it shows what the tree asks for unless told to refuse,
// falls back to the nearest existing folder as the navigator would, and selects the shown folder
// in the tree after every navigation.
class cFakeFolderWindow : public cFileTreeHost {
 public:
  std::optional<cLocation> ShownFolder() const override { return shown; }
  int ShownFolderCount() const override { return folderCount; }
  bool OpenTreeFolder(const cLocation& folder) override {
    opened.push_back(folder);
    if (!allowNavigation) return false;
    shown = folder;
    tree->SyncToShownFolder();
    return true;
  }
  void ShowTreeFolder(const cLocation& folder) override {
    showRequests.push_back(folder);
    cLocation target = folder;
    while (!target.IsComputer() && !lm::FolderExists(target.Path())) target = *target.Parent();
    if (target == shown) return;
    shown = target;
    tree->SyncToShownFolder();
  }
  void TreeDevicesChanged() override { ++devicesChanged; }
  void TreeActivated() override { ++activated; }

  // Shows a folder as a navigation by other means (the list, a typed path) does.
  void Navigate(const fs::path& path) {
    shown = LocationOfPath(path);
    tree->SyncToShownFolder();
  }

  cFileTreeWin* tree = nullptr;
  std::optional<cLocation> shown;
  int folderCount = 1;
  bool allowNavigation = true;
  std::vector<cLocation> opened;
  std::vector<cLocation> showRequests;
  int devicesChanged = 0;
  int activated = 0;
};

// anna/{Alben/{2023, 2024}, Bilder/{Urlaub}, Dokumente/{Briefe}, leer/, .versteckt/} as the home
// folder with anna/Bilder as the pictures folder; the volumes "/" and a USB stick.
class FileTree : public ::testing::Test {
 protected:
  FileTree() {
    for (const char* folder :
         {"anna/Alben/2023", "anna/Alben/2024", "anna/Bilder/Urlaub", "anna/Dokumente/Briefe",
          "anna/leer", "anna/.versteckt/innen", "usb/Fotos/Sommer"}) {
      fs::create_directories(dir_.Path() / folder);
    }
    lmtest::MakeFile(Home() / "leer" / "bild.jpg", 1);
    volumes_.volumes = {{u"/", u"System", u"overlay", true},
                        {U16(dir_.Path() / "usb"), u"USB-STICK", u"/dev/sdz1", true}};
  }
  void Make(bool fast = false) {
    options_.folderTreeFlags = fast ? 1 : 0;
    tree_ = std::make_unique<cFileTreeWin>(window_, options_, volumes_,
                                           cTreeRoots{U16(Home()), U16(Home() / "Bilder")});
    window_.tree = tree_.get();
    tree_->resize(300, 500);
  }
  fs::path Home() const { return dir_.Path() / "anna"; }
  cFolderTreeModel& Model() const { return tree_->Model(); }
  // The node reached from the root through the given display names (read as they are now).
  QModelIndex Node(const Strings& names) const {
    QModelIndex node = Model().RootIndex();
    for (const std::string& name : names) {
      QModelIndex next;
      for (int row = 0; row < Model().rowCount(node); ++row) {
        const QModelIndex child = Model().index(row, 0, node);
        if (child.data().toString().toStdString() == name) next = child;
      }
      if (!next.isValid()) return {};
      node = next;
    }
    return node;
  }
  Strings Children(const QModelIndex& node) const {
    Strings names;
    for (int row = 0; row < Model().rowCount(node); ++row)
      names.push_back(Model().index(row, 0, node).data().toString().toStdString());
    return names;
  }
  std::string Selected() const {
    const std::optional<cLocation> location = tree_->SelectedLocation();
    if (!location) return "";
    return location->IsComputer()
               ? "Computer"
               : fs::path(location->Path()).lexically_relative(dir_.Path()).string();
  }
  void Click(const QModelIndex& node) {
    tree_->scrollTo(node);
    QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, tree_->visualRect(node).center());
  }

  lmtest::cTempDir dir_;
  cOptions options_;
  lmtest::cFakeVolumes volumes_;
  cFakeFolderWindow window_;
  std::unique_ptr<cFileTreeWin> tree_;
};

TEST_F(FileTree, StartsWithTheRootOpenAndReadsChildrenOnExpansion) {
  Make();
  const QModelIndex root = Model().RootIndex();
  EXPECT_TRUE(tree_->isExpanded(root));
  EXPECT_EQ(Children(root), (Strings{"anna", "Bilder", "Computer"}));
  // Nothing below the root's items is read yet.
  for (const char* name : {"anna", "Bilder", "Computer"}) {
    EXPECT_EQ(Model().rowCount(Node({name})), 0) << name;
    EXPECT_TRUE(Model().hasChildren(Node({name}))) << name;
  }
  EXPECT_EQ(volumes_.asked, 1);  // the way to "Computer", not its volumes

  tree_->expand(Node({"anna"}));
  EXPECT_EQ(Children(Node({"anna"})), (Strings{"Alben", "Bilder", "Dokumente", "leer"}));
  EXPECT_EQ(Model().rowCount(Node({"anna", "Alben"})), 0);
  tree_->expand(Node({"Computer"}));
  EXPECT_EQ(Children(Node({"Computer"})), (Strings{"System", "USB-STICK"}));
  EXPECT_EQ(Model().rowCount(Node({"Computer", "USB-STICK"})), 0);
  tree_->expand(Node({"Computer", "USB-STICK"}));
  EXPECT_EQ(Children(Node({"Computer", "USB-STICK"})), (Strings{"Fotos"}));
}

TEST_F(FileTree, FolderWithoutSubfoldersLosesItsExpandButton) {
  for (const bool fast : {false, true}) {
    Make(fast);
    tree_->expand(Node({"anna"}));
    const QModelIndex leer = Node({"anna", "leer"});
    // Only fast mode shows the button before trying.
    EXPECT_EQ(Model().hasChildren(leer), fast);
    EXPECT_TRUE(Model().hasChildren(Node({"anna", "Alben"})));
    tree_->expand(leer);
    EXPECT_FALSE(tree_->isExpanded(leer)) << fast;
    EXPECT_FALSE(Model().hasChildren(leer)) << fast;
    EXPECT_EQ(Model().rowCount(leer), 0);
  }
}

TEST_F(FileTree, TheRootCannotBeCollapsed) {
  Make();
  tree_->show();
  const QModelIndex root = Model().RootIndex();
  tree_->collapse(root);
  EXPECT_TRUE(tree_->isExpanded(root));
  // Nor with the keyboard or a double click.
  window_.shown = cLocation::Computer();
  tree_->setFocus();
  tree_->SyncToShownFolder();
  tree_->setCurrentIndex(root);
  QTest::keyClick(tree_.get(), Qt::Key_Left);
  EXPECT_TRUE(tree_->isExpanded(root));
  QTest::mouseDClick(tree_->viewport(), Qt::LeftButton, {}, tree_->visualRect(root).center());
  EXPECT_TRUE(tree_->isExpanded(root));
  EXPECT_EQ(Children(root), (Strings{"anna", "Bilder", "Computer"}));
}

TEST_F(FileTree, RefreshMergesKeepingExpansionAndSelection) {
  Make();
  window_.Navigate(Home() / "Alben" / "2023");
  tree_->expand(Node({"anna", "Dokumente"}));
  const QPersistentModelIndex selected = tree_->SelectedIndex();
  const QPersistentModelIndex briefe = Node({"anna", "Dokumente", "Briefe"});
  ASSERT_TRUE(briefe.isValid());
  ASSERT_EQ(Selected(), "anna/Alben/2023");

  // Made and deleted outside.
  fs::create_directories(Home() / "Bücher");
  fs::create_directories(Home() / "Alben" / "2023b");
  fs::create_directories(Home() / "Dokumente" / "Alt");
  fs::remove_all(Home() / "leer");
  tree_->Refresh(true);

  EXPECT_EQ(Children(Node({"anna"})), (Strings{"Alben", "Bilder", "Bücher", "Dokumente"}));
  EXPECT_EQ(Children(Node({"anna", "Alben"})), (Strings{"2023", "2023b", "2024"}));
  EXPECT_EQ(Children(Node({"anna", "Dokumente"})), (Strings{"Alt", "Briefe"}));
  EXPECT_TRUE(tree_->isExpanded(Node({"anna"})));
  EXPECT_TRUE(tree_->isExpanded(Node({"anna", "Alben"})));
  EXPECT_TRUE(tree_->isExpanded(Node({"anna", "Dokumente"})));
  // The nodes that stayed are the same nodes.
  EXPECT_EQ(QModelIndex(briefe), Node({"anna", "Dokumente", "Briefe"}));
  EXPECT_EQ(QModelIndex(selected), tree_->SelectedIndex());
  EXPECT_EQ(Selected(), "anna/Alben/2023");
  EXPECT_TRUE(window_.opened.empty());
  EXPECT_TRUE(window_.showRequests.empty());
}

TEST_F(FileTree, RefreshForgetsTheChildrenOfCollapsedNodes) {
  Make();
  tree_->expand(Node({"anna"}));
  tree_->expand(Node({"anna", "Alben"}));
  tree_->collapse(Node({"anna", "Alben"}));
  fs::create_directories(Home() / "Alben" / "2025");
  fs::remove_all(Home() / "Dokumente" / "Briefe");
  tree_->Refresh(true);
  // Read again when opened next, and the button follows the new reading.
  EXPECT_EQ(Model().rowCount(Node({"anna", "Alben"})), 0);
  EXPECT_FALSE(Model().hasChildren(Node({"anna", "Dokumente"})));
  tree_->expand(Node({"anna", "Alben"}));
  EXPECT_EQ(Children(Node({"anna", "Alben"})), (Strings{"2023", "2024", "2025"}));
}

TEST_F(FileTree, SelectedFolderDeletedOutsideShowsWhatIsLeft) {
  Make();
  window_.Navigate(Home() / "Dokumente" / "Briefe");
  ASSERT_EQ(Selected(), "anna/Dokumente/Briefe");
  fs::remove_all(Home() / "Dokumente");
  tree_->Refresh(true);
  ASSERT_FALSE(window_.showRequests.empty());
  EXPECT_EQ(window_.showRequests.front(), LocationOfPath(Home() / "Dokumente" / "Briefe"));
  EXPECT_EQ(Selected(), "anna");
  EXPECT_EQ(Children(Node({"anna"})), (Strings{"Alben", "Bilder", "leer"}));
}

TEST_F(FileTree, ChoosingAFolderAsksTheWindowAndARefusalKeepsTheSelection) {
  Make();
  tree_->show();
  window_.Navigate(Home());
  tree_->expand(Node({"anna"}));
  ASSERT_EQ(Selected(), "anna");

  window_.allowNavigation = false;
  Click(Node({"anna", "Dokumente"}));
  ASSERT_EQ(window_.opened.size(), 1u);
  EXPECT_EQ(window_.opened[0], LocationOfPath(Home() / "Dokumente"));
  EXPECT_EQ(Selected(), "anna");
  EXPECT_EQ(tree_->currentIndex(), Node({"anna"}));
  tree_->setFocus();
  QTest::keyClick(tree_.get(), Qt::Key_Down);
  ASSERT_EQ(window_.opened.size(), 2u);
  EXPECT_EQ(window_.opened[1], LocationOfPath(Home() / "Alben"));
  EXPECT_EQ(Selected(), "anna");
  // Dragging over the tree selects nothing.
  QTest::mousePress(tree_->viewport(), Qt::LeftButton, {},
                    tree_->visualRect(Node({"anna"})).center());
  QMouseEvent move(
      QEvent::MouseMove, tree_->visualRect(Node({"anna", "leer"})).center(),
      tree_->viewport()->mapToGlobal(tree_->visualRect(Node({"anna", "leer"})).center()),
      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree_->viewport(), &move);
  QTest::mouseRelease(tree_->viewport(), Qt::LeftButton, {},
                      tree_->visualRect(Node({"anna", "leer"})).center());
  EXPECT_EQ(window_.opened.size(), 2u);
  EXPECT_EQ(Selected(), "anna");

  // Allowed: the folder is shown and selected, and its expand button follows the listing's
  // count of folders.
  window_.allowNavigation = true;
  window_.folderCount = 0;
  Click(Node({"anna", "Dokumente"}));
  EXPECT_EQ(Selected(), "anna/Dokumente");
  EXPECT_EQ(window_.shown, LocationOfPath(Home() / "Dokumente"));
  EXPECT_FALSE(Model().hasChildren(Node({"anna", "Dokumente"})));

  // The root stands for "Computer".
  Click(Model().RootIndex());
  EXPECT_EQ(window_.opened.back(), cLocation::Computer());
  EXPECT_EQ(tree_->SelectedIndex(), Model().RootIndex());
}

TEST_F(FileTree, SelectsTheShownFolderOnTheShortestWay) {
  Make();
  struct Case {
    fs::path folder;
    Strings node;
  };
  const Case cases[] = {
      {Home() / "Bilder" / "Urlaub", {"Bilder", "Urlaub"}},
      {Home() / "Alben" / "2024", {"anna", "Alben", "2024"}},
      {dir_.Path() / "usb" / "Fotos" / "Sommer", {"Computer", "USB-STICK", "Fotos", "Sommer"}},
  };
  for (const Case& c : cases) {
    window_.Navigate(c.folder);
    const QModelIndex node = Node(c.node);
    ASSERT_TRUE(node.isValid()) << c.folder;
    EXPECT_EQ(tree_->SelectedIndex(), node) << c.folder;
    for (QModelIndex above = node.parent(); above.isValid(); above = above.parent())
      EXPECT_TRUE(tree_->isExpanded(above)) << c.folder;
  }
  EXPECT_TRUE(window_.opened.empty());

  // Reached by the user on another way, the node stays selected when the window syncs.
  tree_->show();
  tree_->expand(Node({"anna"}));
  Click(Node({"anna", "Bilder"}));
  EXPECT_EQ(tree_->SelectedIndex(), Node({"anna", "Bilder"}));
  tree_->SyncToShownFolder();
  EXPECT_EQ(tree_->SelectedIndex(), Node({"anna", "Bilder"}));

  // A folder the tree does not show leaves nothing selected.
  window_.Navigate(Home() / ".versteckt" / "innen");
  EXPECT_FALSE(tree_->SelectedIndex().isValid());
  EXPECT_TRUE(tree_->isExpanded(Node({"anna"})));
}

TEST_F(FileTree, ShowPathExpandsAndSelectsAsAsked) {
  Make(true);
  tree_->ShowPath(std::nullopt, cFileTreeWin::kShowSelect);
  EXPECT_EQ(tree_->SelectedIndex(), Model().RootIndex());

  tree_->ShowPath(LocationOfPath(Home() / "Alben"), cFileTreeWin::kShowExpand);
  EXPECT_TRUE(tree_->isExpanded(Node({"anna", "Alben"})));
  EXPECT_EQ(Children(Node({"anna", "Alben"})), (Strings{"2023", "2024"}));
  EXPECT_EQ(tree_->SelectedIndex(), Model().RootIndex());

  // Nothing to open below a folder without sub-folders, even in fast mode.
  tree_->ShowPath(LocationOfPath(Home() / "leer"), cFileTreeWin::kShowExpand);
  EXPECT_FALSE(tree_->isExpanded(Node({"anna", "leer"})));
  EXPECT_FALSE(Model().hasChildren(Node({"anna", "leer"})));
  EXPECT_TRUE(window_.opened.empty());
}

TEST_F(FileTree, FolderMadeAfterItsParentWasReadIsFoundWhenShown) {
  Make();
  tree_->expand(Node({"anna"}));
  fs::create_directories(Home() / "Neu");
  window_.Navigate(Home() / "Neu");
  EXPECT_EQ(Selected(), "anna/Neu");
}

TEST_F(FileTree, MountTableChangeUpdatesComputer) {
  Make();
  cMountWatcher watcher;
  tree_->WatchMounts(watcher);
  tree_->show();
  window_.Navigate(Home());
  tree_->expand(Node({"Computer"}));
  ASSERT_EQ(Children(Node({"Computer"})), (Strings{"System", "USB-STICK"}));

  fs::create_directories(dir_.Path() / "karte" / "DCIM");
  volumes_.volumes.push_back({U16(dir_.Path() / "karte"), u"KARTE", u"/dev/mmcblk9p1", true});
  emit watcher.Changed();
  EXPECT_EQ(Children(Node({"Computer"})), (Strings{"System", "USB-STICK"}));  // after the event
  QApplication::processEvents();
  EXPECT_EQ(Children(Node({"Computer"})), (Strings{"System", "KARTE", "USB-STICK"}));
  EXPECT_TRUE(tree_->isExpanded(Node({"Computer"})));
  EXPECT_EQ(window_.devicesChanged, 1);
  // The window is asked to show its folder again, in case it lay on a volume that went.
  ASSERT_EQ(window_.showRequests.size(), 1u);
  EXPECT_EQ(window_.showRequests[0], LocationOfPath(Home()));
  EXPECT_EQ(Selected(), "anna");

  // While the tree is hidden the change waits until it is shown again.
  tree_->hide();
  volumes_.volumes.erase(volumes_.volumes.begin() + 1);  // the USB stick
  emit watcher.Changed();
  QApplication::processEvents();
  EXPECT_EQ(Children(Node({"Computer"})), (Strings{"System", "KARTE", "USB-STICK"}));
  tree_->show();
  QApplication::processEvents();
  EXPECT_EQ(Children(Node({"Computer"})), (Strings{"System", "KARTE"}));
  EXPECT_EQ(window_.devicesChanged, 2);
}

TEST_F(FileTree, FocusMakesTheTreeTheActivePane) {
  Make();
  tree_->show();
  tree_->activateWindow();
  tree_->setFocus();
  QApplication::processEvents();
  EXPECT_GE(window_.activated, 1);
}

}  // namespace
