// Starting other programs and handing files to the desktop, behind a small interface: the viewer
// installs the desktop's launcher, tests a recording one, so no test ever starts a program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One program start: the program (a name looked up on the PATH, or a path) and its arguments.
// Each argument reaches the program as it stands, as one argument: nothing is ever handed to a
// shell or joined into a command line.
struct cProgramCall {
  std::u16string program;
  std::vector<std::u16string> arguments;
  bool operator==(const cProgramCall&) const = default;
};

// How the text editor is run: the call, and whether it needs a terminal around it (an editor
// that works in the console).
struct cEditorCall {
  cProgramCall call;
  bool inTerminal = false;
  bool operator==(const cEditorCall&) const = default;
};

class cProgramLauncher {
 public:
  virtual ~cProgramLauncher() = default;

  // Starts the program in workingFolder (empty: this program's current folder) and does not
  // wait for it. False when it could not be started.
  virtual bool StartProgram(const cProgramCall& call, std::u16string_view workingFolder) = 0;
  // Opens a file or a folder with the desktop's default application for it.
  virtual bool OpenWithDefaultApplication(std::u16string_view path) = 0;
  // Shows folder in the desktop's file manager, with file (a file in it; may be empty)
  // selected where the file manager can do that.
  virtual bool ShowInFileManager(std::u16string_view folder, std::u16string_view file) = 0;
  // The user's terminal program; empty when there is none.
  virtual std::u16string FindTerminal() = 0;
  // How the text editor opens path; nullopt when no editor is known.
  virtual std::optional<cEditorCall> FindTextEditor(std::u16string_view path) = 0;
  // The executable of this program, for starting another instance of it.
  virtual std::u16string OwnProgram() = 0;
};

// A launcher that starts nothing: every start fails, nothing is found.
class cNoProgramLauncher : public cProgramLauncher {
 public:
  bool StartProgram(const cProgramCall&, std::u16string_view) override { return false; }
  bool OpenWithDefaultApplication(std::u16string_view) override { return false; }
  bool ShowInFileManager(std::u16string_view, std::u16string_view) override { return false; }
  std::u16string FindTerminal() override { return {}; }
  std::optional<cEditorCall> FindTextEditor(std::u16string_view) override { return {}; }
  std::u16string OwnProgram() override { return {}; }
};
