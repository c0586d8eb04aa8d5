// The help: the pages in the help folder shown by a help viewer, or, when the pages are missing,
// a message that says so (once a run) and the summary of the picture window's keys.
#pragma once

#include <string>
#include <string_view>

class cServices;

// What shows the pages: the help window, or a recording one in tests.
class cHelpViewer {
 public:
  virtual ~cHelpViewer() = default;
  // Shows the page (a full path) and brings the viewer to the front.
  virtual void ShowPage(const std::u16string& pagePath) = 0;
  // Closes the viewer's windows.
  virtual void Close() = 0;
};

// The caption and text of the message about missing help pages.
inline constexpr std::u16string_view kMissingHelpCaption = u"Hilfedateien fehlen";
std::u16string MissingHelpText();
// The caption and text of the keyboard summary.
inline constexpr std::u16string_view kKeyboardSummaryCaption = u"Kurzhilfe Tastaturbelegung";
std::u16string KeyboardSummaryText();

class cHelpState {
 public:
  // helpFolder: the folder found to hold the pages (empty: the pages are missing). Messages go
  // through the services' message service at the time of the call.
  cHelpState(std::u16string helpFolder, cServices& services, cHelpViewer& viewer);

  // F1 "&Inhalt": the contents page.
  void ShowHelpContents() { ShowHelpTopic(0); }
  // A topic by number; 0 or less: the contents.
  void ShowHelpTopic(int topic);
  // "&Tastaturbelegung": the keyboard page.
  void ShowKeyboardHelp();
  // When the main window goes.
  void CloseHelp();

  bool HelpFileFound() const { return !helpFolder_.empty(); }
  const std::u16string& HelpFolder() const { return helpFolder_; }
  bool MissingMessageShown() const { return missingMessageShown_; }

 private:
  void ShowMissingHelp();

  std::u16string helpFolder_;
  cServices& services_;
  cHelpViewer& viewer_;
  bool missingMessageShown_ = false;
};
