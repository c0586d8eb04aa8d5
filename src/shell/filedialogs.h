// File dialogs behind a small interface: the windows install one that shows the Qt dialogs into
// the program's services (shell/services.h), tests install a scripted one. Logic asks through
// the services and never sees Qt.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct cFileDialogFilter {
  std::u16string label;    // as shown, e.g. "Lumora Script (*.lst)"
  std::u16string pattern;  // e.g. "*.lst"; "*.*" stands for every file
};

struct cFileDialogRequest {
  std::u16string title;
  std::vector<cFileDialogFilter> filters;
  // The folder to start in, or a path whose folder is started in and whose name is proposed.
  std::u16string start;
  std::u16string defaultExtension;  // added to a name typed without one (save dialogs)
  bool confirmOverwrite = false;    // save dialogs ask before an existing file is replaced
};

class cFileDialogService {
 public:
  virtual ~cFileDialogService() = default;
  // The chosen path, or an empty text when the user cancelled.
  virtual std::u16string AskOpenPath(const cFileDialogRequest& request) = 0;
  virtual std::u16string AskSavePath(const cFileDialogRequest& request) = 0;
};

// Records every request and answers from a queue; an empty queue cancels.
class cScriptedFileDialogService : public cFileDialogService {
 public:
  struct cAsked {
    bool save;
    cFileDialogRequest request;
  };
  std::u16string AskOpenPath(const cFileDialogRequest& request) override;
  std::u16string AskSavePath(const cFileDialogRequest& request) override;

  std::vector<cAsked> asked;
  std::deque<std::u16string> answers;

 private:
  std::u16string Answer(bool save, const cFileDialogRequest& request);
};

// Without windows nobody can choose a file: every dialog is cancelled.
class cNoFileDialogs : public cFileDialogService {
 public:
  std::u16string AskOpenPath(const cFileDialogRequest&) override { return {}; }
  std::u16string AskSavePath(const cFileDialogRequest&) override { return {}; }
};
