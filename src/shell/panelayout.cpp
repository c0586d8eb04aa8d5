/*
 * Keeps the tree pane width, where a negative value means none chosen yet, and exchanges it with
 * the saved window state.
 */
#include "shell/panelayout.h"

namespace {

int32_t Percent(int32_t width, int32_t percent) {
  // The 64-bit product cannot overflow: 1000 at 28 gives 280.
  return static_cast<int32_t>(int64_t{width} * percent / 100);
}

}  // namespace

void cPaneLayout::TakeSavedWidth(const cWindowState& state) {
  // A saved width is taken only while no width has been set.
  if (treeWidth_ == -1 && state.splitterValid && state.splitterPosition >= 0)
    treeWidth_ = state.splitterPosition;
}

int32_t cPaneLayout::TreeWidth(int32_t windowWidth) const {
  return treeWidth_ < 0 ? Percent(windowWidth, 28) : treeWidth_;
}

int32_t cPaneLayout::NarrowTreeWidth(int32_t windowWidth) {
  return Percent(windowWidth, 14);
}

void cPaneLayout::StoreTreeWidth(int32_t width) {
  treeWidth_ = width < 0 ? 0 : width;
}

void cPaneLayout::SaveTreeWidth(cWindowState& state) const {
  state.splitterPosition = treeWidth_;
  state.splitterValid = true;
}
