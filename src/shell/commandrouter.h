// How a command (menu, tool bar, accelerator) finds the object that carries it out: it is offered
// to the current sub-window, then the main view, then the main frame, then the application, and
// the first that takes it ends the way. Menu and tool-bar updates take the same way, so the item
// shows the state of the object that would carry the command out.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

// What a menu item or tool-bar button shows.
struct cCommandState {
  bool enabled = true;
  bool checked = false;
  bool radio = false;                  // the check is drawn as a radio mark
  std::optional<std::u16string> text;  // a new menu text, when the target sets one
};

// An object that carries out commands. Each answer says whether the object took the command.
class cCommandTarget {
 public:
  virtual ~cCommandTarget() = default;
  // Carries out the command; false when this object does not take it.
  virtual bool OnCommand(int id) {
    (void)id;
    return false;
  }
  // Fills in the state of the command's menu item; false when this object has no say about it.
  virtual bool OnUpdateCommand(int id, cCommandState& state) {
    (void)id;
    (void)state;
    return false;
  }
  // Whether OnCommand takes the command. An item nobody updates is enabled exactly when some
  // target on the way takes its command, so a picture command shows disabled in the folder
  // window.
  virtual bool HasCommand(int id) const {
    (void)id;
    return false;
  }
};

// The stage of the way that took a command.
enum class eCommandStage {
  kNone,
  kSubWin,
  kMainView,
  kFrame,
  kApplication,
};

class cCommandRouter {
 public:
  // currentSubWin names the sub-window shown at the moment of each command (nullptr: none);
  // any target may be nullptr. The targets are not owned.
  cCommandRouter(std::function<cCommandTarget*()> currentSubWin, cCommandTarget* mainView,
                 cCommandTarget* frame, cCommandTarget* application);

  // Offers the command along the way; the stage that took it, kNone when nobody did.
  eCommandStage Route(int id);
  // Asks for the item state along the way. When no target updates the item, only its enabled
  // state is set: enabled exactly when some target takes the command. Returns the stage that
  // updated the item or, failing that, the one that takes the command (kNone: neither).
  eCommandStage RouteUpdate(int id, cCommandState& state);

 private:
  // The targets in the order of the way; nullptr where a stage has none.
  std::array<cCommandTarget*, 4> Way() const;

  std::function<cCommandTarget*()> currentSubWin_;
  cCommandTarget* mainView_;
  cCommandTarget* frame_;
  cCommandTarget* application_;
};
