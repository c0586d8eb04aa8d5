/*
 * Keeps one process-wide help handler in a function-local static and forwards topic requests to
 * it.
 */
#include "shell/help.h"

#include <utility>

namespace {

std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void ShowHelpTopic(int topic) {
  // With no handler installed, the request is dropped.
  if (Handler()) Handler()(topic);
}

std::function<void(int)> SetHelpHandler(std::function<void(int)> handler) {
  return std::exchange(Handler(), std::move(handler));
}
