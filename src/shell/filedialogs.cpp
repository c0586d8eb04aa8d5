#include "shell/filedialogs.h"

namespace {

// Without windows nobody can choose a file.
class cNoFileDialogs : public cFileDialogService {
 public:
  std::u16string AskOpenPath(const cFileDialogRequest&) override { return {}; }
  std::u16string AskSavePath(const cFileDialogRequest&) override { return {}; }
};

cNoFileDialogs noDialogs;
cFileDialogService* installed = nullptr;

}  // namespace

std::u16string cScriptedFileDialogService::AskOpenPath(const cFileDialogRequest& request) {
  return Answer(false, request);
}

std::u16string cScriptedFileDialogService::AskSavePath(const cFileDialogRequest& request) {
  return Answer(true, request);
}

std::u16string cScriptedFileDialogService::Answer(bool save, const cFileDialogRequest& request) {
  asked.push_back(cAsked{save, request});
  if (answers.empty()) return {};
  std::u16string answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

cFileDialogService& FileDialogService() {
  return installed ? *installed : noDialogs;
}

cFileDialogService* SetFileDialogService(cFileDialogService* service) {
  cFileDialogService* before = installed;
  installed = service;
  return before;
}
