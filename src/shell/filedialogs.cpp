/*
 * Each ask records its kind and request, then hands out the next queued answer.
 */
#include "shell/filedialogs.h"

std::u16string cScriptedFileDialogService::AskOpenPath(const cFileDialogRequest& request) {
  return Answer(false, request);
}

std::u16string cScriptedFileDialogService::AskSavePath(const cFileDialogRequest& request) {
  return Answer(true, request);
}

std::u16string cScriptedFileDialogService::Answer(bool save, const cFileDialogRequest& request) {
  asked.push_back(cAsked{save, request});
  // The request is recorded even when nothing is queued; the empty result means cancel.
  if (answers.empty()) return {};
  std::u16string answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}
