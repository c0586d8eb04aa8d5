// A launcher for tests: it starts nothing and records every start and hand-over to the desktop
// as it was asked for, and answers from what the test set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/programlauncher.h"

namespace lmtest {

class cRecordingLauncher : public cProgramLauncher {
 public:
  struct cStart {
    cProgramCall call;
    std::u16string workingFolder;
  };
  struct cShown {
    std::u16string folder;
    std::u16string file;
  };

  bool StartProgram(const cProgramCall& call, std::u16string_view workingFolder) override {
    starts.push_back({call, std::u16string(workingFolder)});
    return startSucceeds;
  }
  bool OpenWithDefaultApplication(std::u16string_view path) override {
    opened.emplace_back(path);
    return openSucceeds;
  }
  bool ShowInFileManager(std::u16string_view folder, std::u16string_view file) override {
    shown.push_back({std::u16string(folder), std::u16string(file)});
    return showSucceeds;
  }
  std::u16string FindTerminal() override { return terminal; }
  std::optional<cEditorCall> FindTextEditor(std::u16string_view path) override {
    if (!editor) return std::nullopt;
    cEditorCall call = *editor;
    call.call.arguments.emplace_back(path);
    return call;
  }
  std::u16string OwnProgram() override { return ownProgram; }

  // What the launcher answers.
  bool startSucceeds = true;
  bool openSucceeds = true;
  bool showSucceeds = true;
  std::u16string terminal = u"/usr/bin/x-terminal-emulator";
  // The editor's call without the file, which is added as its last argument.
  std::optional<cEditorCall> editor = cEditorCall{{u"/usr/bin/gedit", {u"--new-window"}}, false};
  std::u16string ownProgram = u"/opt/lumora/lumora";

  // What it was asked for.
  std::vector<cStart> starts;
  std::vector<std::u16string> opened;
  std::vector<cShown> shown;
};

}  // namespace lmtest
