/*
 * Maps help topic numbers to page file names and finds the folder holding the pages.
 * HelpPageOfTopic searches a fixed table linearly. HelpFolderCandidates lists the places to look,
 * in order, and FindHelpFolder takes the first one whose contents page exists as a regular file.
 */
#include "shell/helptopics.h"

#include "support/filesystem.h"
#include "support/paths.h"

const std::vector<cHelpTopicPage>& HelpTopicPages() {
  // The function-local static builds the table on first use, so callers need no particular order
  // of initialization.
  static const std::vector<cHelpTopicPage> pages = {
      {HELP_TOPIC_QUICK_ACTION, u"quickaction.html"},
      {HELP_TOPIC_ZOOM_PAGE, u"einstellungen-zoom.html"},
      {HELP_TOPIC_PICTURE_VIEW_PAGE, u"einstellungen-bildansicht.html"},
      {HELP_TOPIC_FOLDER_VIEW_PAGE, u"einstellungen-ordneransicht.html"},
      {HELP_TOPIC_JOYSTICK_PAGE, u"einstellungen-joystick.html"},
      {HELP_TOPIC_SCRIPT_CREATION, u"script-erstellen.html"},
      {HELP_TOPIC_KEYBOARD, u"tastatur.html"},
      {HELP_TOPIC_OPEN_WITH, u"oeffnen-mit.html"},
      {HELP_TOPIC_PICTURE_INFORMATION, u"bildinformation.html"},
      {HELP_TOPIC_SLIDE_SHOW_OPTIONS, u"diashow.html"},
      {HELP_TOPIC_PERFORMANCE_PAGE, u"einstellungen-leistung.html"},
      {HELP_TOPIC_PRINTING, u"drucken.html"},
      {HELP_TOPIC_SCRIPT_PAGE, u"einstellungen-script.html"},
      {HELP_TOPIC_THUMBNAIL_PAGE, u"einstellungen-vorschau.html"},
  };
  return pages;
}

std::u16string_view HelpPageOfTopic(int topic) {
  for (const cHelpTopicPage& entry : HelpTopicPages())
    if (entry.topic == topic) return entry.page;
  return kHelpContentsPage;
}

std::vector<std::u16string> HelpFolderCandidates(std::u16string_view executableFolder,
                                                 std::u16string_view sourceHelpFolder) {
  std::vector<std::u16string> candidates;
  // With no executable folder, both executable-based candidates are skipped. A join or append that
  // reports failure drops only its own candidate, and the order of the rest holds.
  if (!executableFolder.empty()) {
    std::u16string beside;
    if (lm::JoinPath(beside, executableFolder, u"help")) candidates.push_back(beside);
    // The installed layout: bin/lumora beside share/lumora/help.
    std::u16string installed = lm::DirectoryPart(executableFolder);
    // The data folder is appended to the directory part of the executable folder, not to the
    // folder itself.
    if (lm::AppendPath(installed, u"share/lumora/help")) candidates.push_back(installed);
  }
  // The source-tree folder comes last, so an installed or adjacent copy wins.
  if (!sourceHelpFolder.empty()) candidates.emplace_back(sourceHelpFolder);
  return candidates;
}

std::u16string FindHelpFolder(const std::vector<std::u16string>& candidates) {
  for (const std::u16string& folder : candidates) {
    std::u16string contents;
    lm::cPathStat stat;
    // Only a regular file counts: a directory named like the page, or a failed stat, moves on to
    // the next candidate.
    if (lm::JoinPath(contents, folder, kHelpContentsPage) && lm::StatPath(contents, stat) &&
        stat.isRegular)
      return folder;
  }
  return {};
}
