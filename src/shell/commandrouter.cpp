/*
 * Offers each command and each item update to the targets in a fixed order and reports which stage
 * answered. The current sub-window is asked for anew on every call, and missing targets are
 * skipped.
 */
#include "shell/commandrouter.h"

namespace {

// Stage of each slot that Way returns, by the same index.
constexpr std::array<eCommandStage, 4> kStages = {eCommandStage::kSubWin, eCommandStage::kMainView,
                                                  eCommandStage::kFrame,
                                                  eCommandStage::kApplication};

}  // namespace

cCommandRouter::cCommandRouter(std::function<cCommandTarget*()> currentSubWin,
                               cCommandTarget* mainView, cCommandTarget* frame,
                               cCommandTarget* application)
    : currentSubWin_(std::move(currentSubWin)),
      mainView_(mainView),
      frame_(frame),
      application_(application) {}

std::array<cCommandTarget*, 4> cCommandRouter::Way() const {
  // The sub-window callback is called again on each route, so a switch of sub-windows takes effect
  // at once.
  return {currentSubWin_ ? currentSubWin_() : nullptr, mainView_, frame_, application_};
}

eCommandStage cCommandRouter::Route(int id) {
  const std::array<cCommandTarget*, 4> way = Way();
  for (size_t i = 0; i < way.size(); ++i)
    if (way[i] != nullptr && way[i]->OnCommand(id)) return kStages[i];
  return eCommandStage::kNone;
}

eCommandStage cCommandRouter::RouteUpdate(int id, cCommandState& state) {
  const std::array<cCommandTarget*, 4> way = Way();
  for (size_t i = 0; i < way.size(); ++i)
    if (way[i] != nullptr && way[i]->OnUpdateCommand(id, state)) return kStages[i];
  // When no target set the state, the item is enabled exactly when some target takes the command,
  // and disabled otherwise.
  for (size_t i = 0; i < way.size(); ++i) {
    if (way[i] != nullptr && way[i]->HasCommand(id)) {
      state.enabled = true;
      return kStages[i];
    }
  }
  state.enabled = false;
  return eCommandStage::kNone;
}
