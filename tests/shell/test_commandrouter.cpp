/*
 * Checks that cCommandRouter offers a command to the current sub-window, then the main view, the
 * frame and the application, and stops at the first one that takes it, returning that stage. Every
 * cTarget writes its name into one shared list on each offer, so a single equality checks the
 * whole order of offers. The current sub-window comes from a callback read on each route, so a
 * test can switch or clear it between calls. Updates follow the same order, and an item that no
 * target updates is enabled when some target takes its command.
 */
#include "shell/commandrouter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using cOffers = std::vector<std::string>;

// A target that notes every offer and takes the commands and updates it is told to.
class cTarget : public cCommandTarget {
 public:
  // Keeps a reference to the list, which the fixture declares before every target so that it
  // outlives them.
  cTarget(std::string name, cOffers& offers) : name_(std::move(name)), offers_(offers) {}

  // Notes the offer before answering, so a refused offer still shows in the list.
  bool OnCommand(int id) override {
    offers_.push_back(name_);
    return takes.count(id) != 0;
  }
  bool OnUpdateCommand(int id, cCommandState& state) override {
    offers_.push_back(name_ + " update");
    if (updates.count(id) == 0) return false;
    state.checked = true;
    // Widens the name one byte at a time into the state text, e.g. "frame" becomes u"frame"; the
    // names here are plain ASCII.
    state.text = std::u16string(name_.begin(), name_.end());
    return true;
  }
  // Answers from takes, not updates, which is what the enabling checks in the last test rely on.
  bool HasCommand(int id) const override { return takes.count(id) != 0; }

  std::set<int> takes;
  std::set<int> updates;

 private:
  std::string name_;
  cOffers& offers_;
};

class CommandRouter : public ::testing::Test {
 protected:
  cOffers offers_;
  cTarget subWin_{"subwin", offers_};
  cTarget otherSubWin_{"other", offers_};
  cTarget view_{"view", offers_};
  cTarget frame_{"frame", offers_};
  cTarget app_{"app", offers_};
  // Read anew through the lambda on every route, so changing it between calls changes where the
  // way starts; nullptr means no sub-window.
  cCommandTarget* current_ = &subWin_;
  cCommandRouter router_{[this] { return current_; }, &view_, &frame_, &app_};
};

TEST_F(CommandRouter, TheFirstTargetThatTakesACommandEndsTheWay) {
  struct cCase {
    cTarget* taker;  // nullptr: nobody
    eCommandStage stage;
    cOffers offers;
  };
  const cCase cases[] = {
      {&subWin_, eCommandStage::kSubWin, {"subwin"}},
      {&view_, eCommandStage::kMainView, {"subwin", "view"}},
      {&frame_, eCommandStage::kFrame, {"subwin", "view", "frame"}},
      {&app_, eCommandStage::kApplication, {"subwin", "view", "frame", "app"}},
      {nullptr, eCommandStage::kNone, {"subwin", "view", "frame", "app"}},
  };
  for (const cCase& c : cases) {
    // Clears every set so that the taker from the previous case cannot end the way early.
    for (cTarget* t : {&subWin_, &view_, &frame_, &app_}) t->takes.clear();
    if (c.taker) c.taker->takes = {1029};
    offers_.clear();
    EXPECT_EQ(router_.Route(1029), c.stage);
    EXPECT_EQ(offers_, c.offers);
  }
}

TEST_F(CommandRouter, ACommandTheSubWindowTakesNeverReachesTheView) {
  subWin_.takes = {1029};
  view_.takes = {1029};
  EXPECT_EQ(router_.Route(1029), eCommandStage::kSubWin);
  EXPECT_EQ(offers_, cOffers{"subwin"});
  // Another sub-window that does not take it leaves it to the view.
  current_ = &otherSubWin_;
  offers_.clear();
  EXPECT_EQ(router_.Route(1029), eCommandStage::kMainView);
  EXPECT_EQ(offers_, (cOffers{"other", "view"}));
  // Without a sub-window the view is asked first.
  current_ = nullptr;
  offers_.clear();
  EXPECT_EQ(router_.Route(1029), eCommandStage::kMainView);
  EXPECT_EQ(offers_, cOffers{"view"});
}

TEST_F(CommandRouter, UpdatesTakeTheSameWay) {
  subWin_.updates = {1090};
  frame_.updates = {1090, 1028};
  cCommandState state;
  EXPECT_EQ(router_.RouteUpdate(1090, state), eCommandStage::kSubWin);
  EXPECT_EQ(state.text, u"subwin");
  EXPECT_EQ(offers_, cOffers{"subwin update"});

  offers_.clear();
  // Resets the state so that the text and checked flag from the first route cannot pass the second
  // checks.
  state = {};
  EXPECT_EQ(router_.RouteUpdate(1028, state), eCommandStage::kFrame);
  EXPECT_EQ(state.text, u"frame");
  EXPECT_TRUE(state.checked);
  EXPECT_EQ(offers_, (cOffers{"subwin update", "view update", "frame update"}));
}

TEST_F(CommandRouter, AnItemNobodyUpdatesIsEnabledWhenSomebodyTakesItsCommand) {
  struct cCase {
    cTarget* taker;
    eCommandStage stage;
    bool enabled;
  };
  const cCase cases[] = {
      {&view_, eCommandStage::kMainView, true},
      {&app_, eCommandStage::kApplication, true},
      {nullptr, eCommandStage::kNone, false},
  };
  for (const cCase& c : cases) {
    for (cTarget* t : {&subWin_, &view_, &frame_, &app_}) t->takes.clear();
    if (c.taker) c.taker->takes = {1059};
    // Runs once with enabled true and once with it false beforehand, which shows the router sets
    // the flag rather than leaving it.
    for (const bool before : {true, false}) {
      cCommandState state;
      state.enabled = before;
      EXPECT_EQ(router_.RouteUpdate(1059, state), c.stage);
      EXPECT_EQ(state.enabled, c.enabled);
      EXPECT_FALSE(state.checked);
      EXPECT_FALSE(state.text.has_value());
    }
  }
  // The picture command is disabled once a sub-window is shown that does not take it.
  subWin_.takes = {1059};
  // The loop's last case cleared every set, so only subWin_ takes 1059 here; switching to
  // otherSubWin_ leaves no taker, and the item turns disabled.
  cCommandState state;
  router_.RouteUpdate(1059, state);
  EXPECT_TRUE(state.enabled);
  current_ = &otherSubWin_;
  router_.RouteUpdate(1059, state);
  EXPECT_FALSE(state.enabled);
}

}  // namespace
