// Stand-ins for the windows the shell logic drives: sub-windows and a main frame that write every
// call into one shared log, so a test sees the order of the calls across all of them.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "shell/frameport.h"
#include "shell/settings.h"
#include "shell/subwin.h"
#include "shell/subwinswitcher.h"

namespace lmtest {

using cCallLog = std::vector<std::string>;

inline std::string RectText(const cRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

class cFakeSubWin : public cSubWin {
 public:
  cFakeSubWin(std::string name, cCallLog& log) : name_(std::move(name)), log_(log) {}

  const std::string& Name() const { return name_; }

  void OnSubWinActivated(int32_t previousMode) override {
    Log("Activated " + std::to_string(previousMode));
    if (onActivated) onActivated();
  }
  void OnSubWinDeactivate(int32_t newMode) override {
    Log("Deactivate " + std::to_string(newMode));
  }
  void ApplyOptions(int32_t reason) override { Log("ApplyOptions " + std::to_string(reason)); }
  void ShowSubWin() override { Log("Show"); }
  void HideSubWin() override { Log("Hide"); }
  void OnHandOverToFullScreen() override { Log("HandOver"); }

  bool OnCommand(int id) override {
    Log("Command " + std::to_string(id));
    return takes.count(id) != 0;
  }
  bool HasCommand(int id) const override { return takes.count(id) != 0; }

  // The commands this sub-window takes.
  std::set<int> takes;
  // Runs at the end of OnSubWinActivated.
  std::function<void()> onActivated;

 private:
  void Log(const std::string& call) { log_.push_back(name_ + "." + call); }

  std::string name_;
  cCallLog& log_;
};

class cFakeFramePort : public cFramePort {
 public:
  explicit cFakeFramePort(cCallLog& log) : log_(log) {}

  cRect MainWindowRect() const override { return window; }
  void MoveMainWindow(const cRect& rect) override {
    log_.push_back("frame.Move " + RectText(rect));
    window = rect;
  }
  void ShowMainFrame() override { log_.push_back("frame.ShowMainFrame"); }
  std::vector<cMonitor> Monitors() const override { return monitors; }
  void RefreshDisplayInfo() override { log_.push_back("frame.RefreshDisplayInfo"); }
  void FocusSubWin(cSubWin& subWin) override {
    log_.push_back("frame.Focus " + static_cast<cFakeSubWin&>(subWin).Name());
  }

  cRect window{100, 100, 900, 700};
  std::vector<cMonitor> monitors{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}};

 private:
  cCallLog& log_;
};

// A main view of stand-ins: the four sub-windows and the frame log into log_, and switcher_
// switches between them.
class cMainViewFixture : public ::testing::Test {
 protected:
  cCallLog log_;
  cSettings settings_;
  cFakeFramePort frame_{log_};
  cFakeSubWin folder_{"folder", log_};
  cFakeSubWin script_{"script", log_};
  cFakeSubWin framed_{"framed", log_};
  cFakeSubWin full_{"full", log_};
  cSubWinSwitcher switcher_{settings_, frame_, {&folder_, &script_, &framed_, &full_}};
};

}  // namespace lmtest
