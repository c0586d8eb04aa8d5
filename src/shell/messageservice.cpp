#include "shell/messageservice.h"

#include <cstdio>

#include "support/utf.h"

namespace {

cStderrMessageService stderrService;
cMessageService* currentService = nullptr;

}  // namespace

int DefaultAnswer(int buttons) {
  switch (buttons) {
    case MSG_BUTTONS_YES_NO:
    case MSG_BUTTONS_YES_NO_CANCEL:
      return MSG_ANSWER_YES;
    case MSG_BUTTONS_RETRY_CANCEL:
      return MSG_ANSWER_RETRY;
    default:
      return MSG_ANSWER_OK;
  }
}

int cStderrMessageService::ShowMessage(std::u16string_view caption, std::u16string_view text,
                                       int icon, int buttons) {
  (void)icon;
  const std::string title = lm::ToUtf8(caption.empty() ? kApplicationName : caption);
  std::fprintf(stderr, "%s: %s\n", title.c_str(), lm::ToUtf8(text).c_str());
  return DefaultAnswer(buttons);
}

int cScriptedMessageService::ShowMessage(std::u16string_view caption, std::u16string_view text,
                                         int icon, int buttons) {
  messages.push_back({std::u16string(caption), std::u16string(text), icon, buttons});
  if (answers.empty()) return DefaultAnswer(buttons);
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

cMessageService& CurrentMessageService() {
  return currentService ? *currentService : stderrService;
}

cMessageService* SetMessageService(cMessageService* service) {
  cMessageService* before = currentService;
  currentService = service;
  return before;
}

int ShowMessage(std::u16string_view text, int icon, int buttons, std::u16string_view caption) {
  return CurrentMessageService().ShowMessage(caption, text, icon, buttons);
}
