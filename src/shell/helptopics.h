// The help pages: which page shows which help topic, and where the pages are looked for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The topics the windows and dialogs ask for.
enum : int {
  HELP_TOPIC_CONTENTS = 0,
  HELP_TOPIC_QUICK_ACTION = 72,
  HELP_TOPIC_ZOOM_PAGE = 74,
  HELP_TOPIC_PICTURE_VIEW_PAGE = 75,
  HELP_TOPIC_FOLDER_VIEW_PAGE = 76,
  HELP_TOPIC_JOYSTICK_PAGE = 77,
  HELP_TOPIC_SCRIPT_CREATION = 78,
  HELP_TOPIC_KEYBOARD = 83,
  HELP_TOPIC_OPEN_WITH = 103,
  HELP_TOPIC_PICTURE_INFORMATION = 104,
  HELP_TOPIC_SLIDE_SHOW_OPTIONS = 107,
  HELP_TOPIC_PERFORMANCE_PAGE = 108,
  HELP_TOPIC_PRINTING = 109,
  HELP_TOPIC_SCRIPT_PAGE = 110,
  HELP_TOPIC_THUMBNAIL_PAGE = 111,
};

struct cHelpTopicPage {
  int topic;
  std::u16string_view page;  // the file name in the help folder
};

// The contents page; it also stands for a topic of 0 or less and for topics without a page.
inline constexpr std::u16string_view kHelpContentsPage = u"index.html";

// Every topic with its page, in topic order.
const std::vector<cHelpTopicPage>& HelpTopicPages();
// The page of a topic: its own, else the contents page.
std::u16string_view HelpPageOfTopic(int topic);

// The folders the pages are looked for in, in this order: "help" beside the executable, the
// installed data folder "../share/lumora/help" beside the executable's folder, and the help
// pages of the source tree (given for runs from the build folder; empty: none).
std::vector<std::u16string> HelpFolderCandidates(std::u16string_view executableFolder,
                                                 std::u16string_view sourceHelpFolder);
// The first candidate that holds the contents page as a file; empty when none does.
std::u16string FindHelpFolder(const std::vector<std::u16string>& candidates);
