/*
 * Holds the installed message and file dialog services as unowned pointers, plus the help handler.
 * While no pointer is set, it falls back to a built-in stderr service and a service that cancels
 * every dialog. Each setter swaps in the new value and returns the old one, so the caller can put
 * it back.
 */
#include "shell/services.h"

#include <utility>

cMessageService& cServices::Messages() {
  return messages_ ? *messages_ : stderrMessages_;
}

cMessageService* cServices::SetMessages(cMessageService* service) {
  return std::exchange(messages_, service);
}

int cServices::ShowMessage(std::u16string_view text, int icon, int buttons,
                           std::u16string_view caption) {
  // The order changes here: the service takes the caption before the text.
  return Messages().ShowMessage(caption, text, icon, buttons);
}

cFileDialogService& cServices::FileDialogs() {
  return fileDialogs_ ? *fileDialogs_ : noFileDialogs_;
}

cFileDialogService* cServices::SetFileDialogs(cFileDialogService* service) {
  return std::exchange(fileDialogs_, service);
}

void cServices::ShowHelpTopic(int topic) const {
  if (help_) help_(topic);
}

std::function<void(int)> cServices::SetHelpHandler(std::function<void(int)> handler) {
  return std::exchange(help_, std::move(handler));
}
