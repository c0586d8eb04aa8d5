// The help of the program's run: the pages found beside the executable, in the installed data
// folder or in the source tree, shown in the help window; the message about missing pages and
// the keyboard summary otherwise. Installed as the help handler of the context's services, so
// that every window and dialog reaches it with ShowHelpTopic(topic); topic 0 shows the contents
// (F1, "&Inhalt"), topic 83 the keys ("&Tastaturbelegung").
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "shell/helpstate.h"
#include "shell/ui/helpwindow.h"

struct cShellContext;

// The folder of the help pages for this executable; empty when none is found.
std::u16string LocateHelpFolder();

// The help window as the help's viewer: made at the first page, a window of its own over owner.
class cQtHelpViewer : public cHelpViewer {
 public:
  explicit cQtHelpViewer(QWidget* owner, std::u16string contentsPage);
  ~cQtHelpViewer() override;
  void ShowPage(const std::u16string& pagePath) override;
  void Close() override;
  // The window, once made (null before the first page and after the owner went).
  cHelpWindow* Window() const { return window_; }

 private:
  QWidget* owner_;
  std::u16string contentsPage_;
  QPointer<cHelpWindow> window_;
};

// The help installed into the context's services; removed and its window closed when it goes.
class cInstalledHelp {
 public:
  cInstalledHelp(cShellContext& context, QWidget* owner, std::u16string helpFolder);
  ~cInstalledHelp();
  cInstalledHelp(const cInstalledHelp&) = delete;
  cInstalledHelp& operator=(const cInstalledHelp&) = delete;

  cHelpState& State() { return state_; }
  cQtHelpViewer& Viewer() { return viewer_; }

 private:
  cShellContext& context_;
  cQtHelpViewer viewer_;
  cHelpState state_;
};

// Finds the pages (LocateHelpFolder) and installs the help for the run; keep the result until
// the main window closes.
std::unique_ptr<cInstalledHelp> InstallHelp(cShellContext& context, QWidget* owner);
