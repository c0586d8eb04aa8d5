/*
 * Tests cStatusBarState, which holds the status text, the toolbar text and a quick-action
 * indicator read from the settings it was built with. ShowStatusText reports whether the shown
 * text changed, so callers repaint only then. It cuts long text to 512 UTF-16 units without
 * splitting a surrogate pair. The indicator follows the settings only when SetToolbarText or
 * RefreshQuickActionIndicator runs.
 */
#include "shell/statusbarstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StatusBarState, StartsWithTheTextsOfTheStart) {
  cSettings settings;
  settings.globalOptions.quickAction.enabled = 1;
  const cStatusBarState state(settings);
  EXPECT_EQ(state.StatusText(), u"Initialisierung");
  EXPECT_EQ(state.ToolbarText(), u"100%");
  EXPECT_TRUE(state.QuickActionIndicator());
}

TEST(StatusBarState, StatusTextRepaintsOnlyWhenItChanges) {
  cSettings settings;
  cStatusBarState state(settings);
  // The text set at construction counts as already shown, so showing it again returns false.
  EXPECT_FALSE(state.ShowStatusText(u"Initialisierung"));
  EXPECT_TRUE(state.ShowStatusText(u"12 Dateien"));
  EXPECT_FALSE(state.ShowStatusText(u"12 Dateien"));
  EXPECT_TRUE(state.ShowStatusText(u""));
  EXPECT_EQ(state.StatusText(), u"");

  // A long text is cut to 512 characters; the same long text again changes nothing.
  const std::u16string longText(600, u'x');
  EXPECT_TRUE(state.ShowStatusText(longText));
  EXPECT_EQ(state.StatusText(), std::u16string(512, u'x'));
  EXPECT_FALSE(state.ShowStatusText(longText));
  // The comparison is made after cutting, so a text equal to the stored 512-unit prefix is no
  // change.
  EXPECT_FALSE(state.ShowStatusText(std::u16string(512, u'x')));

  // A character outside the basic plane at the cut is left out whole.
  const std::u16string pair = std::u16string(511, u'y') + u"\U0001F600" + u"z";
  EXPECT_TRUE(state.ShowStatusText(pair));
  // 511 units plus a two-unit pair would be 513, so the whole pair is dropped and 511 units
  // remain.
  EXPECT_EQ(state.StatusText(), std::u16string(511, u'y'));
}

TEST(StatusBarState, ToolbarTextRefreshesTheQuickActionIndicator) {
  cSettings settings;
  cStatusBarState state(settings);
  EXPECT_FALSE(state.QuickActionIndicator());
  settings.globalOptions.quickAction.enabled = 1;
  // Changing the settings alone leaves the indicator value that was read earlier.
  EXPECT_FALSE(state.QuickActionIndicator());
  state.SetToolbarText(u"250%");
  EXPECT_EQ(state.ToolbarText(), u"250%");
  EXPECT_TRUE(state.QuickActionIndicator());
  settings.globalOptions.quickAction.enabled = 0;
  state.RefreshQuickActionIndicator();
  EXPECT_FALSE(state.QuickActionIndicator());
}

}  // namespace
