/*
 * Tests how cPaneLayout picks the folder tree width. It starts from a valid saved splitter
 * position in cWindowState, a width stored while the window runs takes precedence, and otherwise
 * the width is a share of the window width. SaveTreeWidth writes the width back into the state
 * that WriteWindowState turns into the "$spl0" line. Several layouts can share one state, and the
 * last one to save decides the next start.
 */
#include "shell/panelayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/windowstatelines.h"
#include "support/utf.h"

namespace {

// Builds a window state carrying only a splitter position and its valid flag.
cWindowState Saved(bool valid, int32_t position) {
  cWindowState state;
  state.splitterValid = valid;
  state.splitterPosition = position;
  return state;
}

TEST(PaneLayout, StartsFromAValidSavedPositionThatIsNotNegative) {
  struct cCase {
    bool valid;
    int32_t position;
    int32_t treeWidth;
  };
  // Only a valid position is taken. 0 stays 0, while a negative saved position becomes -1, which
  // means the width is still unknown.
  const cCase cases[] = {
      {true, 250, 250}, {true, 0, 0}, {true, -5, -1}, {false, 250, -1}, {false, 0, -1},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(cPaneLayout(Saved(c.valid, c.position)).treeWidth(), c.treeWidth)
        << c.valid << " " << c.position;
  // A width the window already gave is not replaced by the saved one.
  cPaneLayout layout;
  // StoreTreeWidth runs first here, so the later TakeSavedWidth finds a width already set and
  // keeps 300.
  layout.StoreTreeWidth(300);
  layout.TakeSavedWidth(Saved(true, 250));
  EXPECT_EQ(layout.treeWidth(), 300);
}

TEST(PaneLayout, TreeWidthIsTheKeptWidthOrAShareOfTheWindow) {
  struct cCase {
    int32_t stored;  // -1: nothing stored
    int32_t windowWidth;
    int32_t treeWidth;
  };
  // With nothing stored the width is 28 % of the window, rounded down: 999 × 28 / 100 = 279.72
  // gives 279. A stored width wins whatever the window width is.
  const cCase cases[] = {
      {-1, 1000, 280},
      {-1, 999, 279},
      {-1, 0, 0},
      {-1, 100000000, 28000000},
      {300, 1000, 300},
      {300, 100, 300},
      // A negative splitter width is kept as 0, not taken as unknown.
      {-20, 1000, 0},
  };
  for (const cCase& c : cases) {
    cPaneLayout layout;
    if (c.stored != -1) layout.StoreTreeWidth(c.stored);
    EXPECT_EQ(layout.TreeWidth(c.windowWidth), c.treeWidth) << c.stored << " " << c.windowWidth;
  }
  EXPECT_EQ(cPaneLayout::NarrowTreeWidth(1000), 140);
  EXPECT_EQ(cPaneLayout::NarrowTreeWidth(999), 139);
  // The narrow width is 14 % of the window, rounded down. 2000000000 gives 280000000, which a
  // plain int32 product of 2000000000 × 14 would overflow.
  EXPECT_EQ(cPaneLayout::NarrowTreeWidth(2000000000), 280000000);
}

class cLines : public cSerialAccumulator {
 public:
  void AddLine(std::u16string_view line) override { lines.push_back(lm::ToUtf8(line)); }
  std::vector<std::string> lines;
};

TEST(PaneLayout, TheWindowThatSavesLastDecidesTheNextStart) {
  cWindowState state = Saved(true, 250);
  cPaneLayout folder(state);
  cPaneLayout script(state);
  folder.StoreTreeWidth(320);
  script.StoreTreeWidth(180);
  folder.SaveTreeWidth(state);
  script.SaveTreeWidth(state);
  cLines lines;
  WriteWindowState(state, lines);
  // Both layouts saved into one state. Only the later value, 180, is written and used at the next
  // start.
  EXPECT_EQ(lines.lines, std::vector<std::string>{"$spl0:180,1"});
  EXPECT_EQ(cPaneLayout(state).TreeWidth(1000), 180);

  // A layout that never learnt a width saves -1, which the next start does not take.
  cWindowState fresh;
  // A layout without a width saves -1 and still marks the state valid. The next layout treats -1
  // as unknown and falls back to 28 % of 1000, which is 280.
  cPaneLayout().SaveTreeWidth(fresh);
  EXPECT_TRUE(fresh.splitterValid);
  EXPECT_EQ(cPaneLayout(fresh).TreeWidth(1000), 280);
}

}  // namespace
