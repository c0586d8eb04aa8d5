// The services the logic asks the user through: messages and input boxes, the file dialogs and
// the help window. The windows install the Qt ones, tests scripted ones; until one is installed
// messages go to stderr, every file dialog is cancelled and asking for help shows nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/filedialogs.h"
#include "shell/messageservice.h"

class cServices {
 public:
  cServices() = default;
  cServices(const cServices&) = delete;
  cServices& operator=(const cServices&) = delete;

  // The message service; the stderr one unless another was installed.
  cMessageService& Messages();
  // Installs a message service (not owned; nullptr restores the stderr one). Returns the one
  // before.
  cMessageService* SetMessages(cMessageService* service);
  // Shows a message through the message service.
  int ShowMessage(std::u16string_view text, int icon, int buttons = MSG_BUTTONS_OK,
                  std::u16string_view caption = {});

  // The file dialog service; without one every dialog is cancelled.
  cFileDialogService& FileDialogs();
  // Installs a file dialog service (not owned; nullptr removes it). Returns the one before.
  cFileDialogService* SetFileDialogs(cFileDialogService* service);

  // Shows the help topic through the installed handler, if any.
  void ShowHelpTopic(int topic) const;
  // Installs the help handler (an empty one removes it); returns the one before.
  std::function<void(int)> SetHelpHandler(std::function<void(int)> handler);

 private:
  cStderrMessageService stderrMessages_;
  cNoFileDialogs noFileDialogs_;
  cMessageService* messages_ = nullptr;
  cFileDialogService* fileDialogs_ = nullptr;
  std::function<void(int)> help_;
};

// A message service that always answers through the one the services hold at the time of the
// message, for logic made before the windows install theirs.
class cInstalledMessages : public cMessageService {
 public:
  explicit cInstalledMessages(cServices& services) : services_(services) {}
  int ShowMessage(std::u16string_view caption, std::u16string_view text, int icon,
                  int buttons) override {
    return services_.Messages().ShowMessage(caption, text, icon, buttons);
  }
  bool ShowInputBox(std::u16string_view title, std::u16string_view label, std::u16string& text,
                    size_t maxLength) override {
    return services_.Messages().ShowInputBox(title, label, text, maxLength);
  }

 private:
  cServices& services_;
};
