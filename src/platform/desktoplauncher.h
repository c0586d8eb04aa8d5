// The launcher of the running viewer: programs start detached through QProcess with an argument
// list, files and folders go to the desktop's default applications, and the file manager is
// asked over D-Bus to show a file selected.
#pragma once

#include "platform/programlauncher.h"

class cDesktopLauncher : public cProgramLauncher {
 public:
  bool StartProgram(const cProgramCall& call, std::u16string_view workingFolder) override;
  bool OpenWithDefaultApplication(std::u16string_view path) override;
  bool ShowInFileManager(std::u16string_view folder, std::u16string_view file) override;
  std::u16string FindTerminal() override;
  std::optional<cEditorCall> FindTextEditor(std::u16string_view path) override;
  std::u16string OwnProgram() override;
};
