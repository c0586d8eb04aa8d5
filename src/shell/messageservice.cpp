/*
 * Two message services that need no window. One prints to stderr and answers as Enter would; the
 * other records each call and replays queued answers for tests. InputBox wraps any service so that
 * the length limit holds even when a service ignores maxLength.
 */
#include "shell/messageservice.h"

#include <algorithm>
#include <cstdio>

#include "support/texts.h"
#include "support/utf.h"

// Example: MSG_BUTTONS_YES_NO_CANCEL gives MSG_ANSWER_YES, while MSG_BUTTONS_OK_CANCEL falls to
// the default and gives MSG_ANSWER_OK.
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

bool cStderrMessageService::ShowInputBox(std::u16string_view title, std::u16string_view label,
                                         std::u16string& text, size_t maxLength) {
  (void)maxLength;
  const std::string caption = lm::ToUtf8(title.empty() ? kApplicationName : title);
  std::fprintf(stderr, "%s: %s %s\n", caption.c_str(), lm::ToUtf8(label).c_str(),
               lm::ToUtf8(text).c_str());
  // text stays as pre-filled, so the caller takes the OK path with its own text.
  return true;
}

int cScriptedMessageService::ShowMessage(std::u16string_view caption, std::u16string_view text,
                                         int icon, int buttons) {
  // The call is recorded before the queue is read, so messages also holds the calls answered by
  // default.
  messages.push_back({std::u16string(caption), std::u16string(text), icon, buttons});
  if (answers.empty()) return DefaultAnswer(buttons);
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

bool cScriptedMessageService::ShowInputBox(std::u16string_view title, std::u16string_view label,
                                           std::u16string& text, size_t maxLength) {
  inputs.push_back({std::u16string(title), std::u16string(label), text, maxLength});
  if (inputAnswers.empty()) return true;
  cInputAnswer answer = std::move(inputAnswers.front());
  inputAnswers.pop_front();
  if (answer.ok) text = std::move(answer.text);
  return answer.ok;
}

size_t InputBoxLimit(size_t maxLength) {
  return std::min(maxLength, kInputBoxMaxChars);
}

bool InputBox(cMessageService& service, std::u16string_view title, std::u16string_view label,
              std::u16string& text, size_t maxLength) {
  // The text is cut both before and after the service runs. With maxLength 500 the limit is 127,
  // and a service that hands back 200 characters still leaves text at 127.
  const size_t limit = InputBoxLimit(maxLength);
  std::u16string edited(lm::CutText(text, limit));
  if (!service.ShowInputBox(title, label, edited, limit)) return false;
  text = lm::CutText(edited, limit);
  return true;
}
