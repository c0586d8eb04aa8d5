// Help topics by number. The windows install the handler that shows a topic; until a help window
// is installed, asking for help shows nothing.
#pragma once

#include <functional>

// Shows the help topic through the installed handler, if any.
void ShowHelpTopic(int topic);
// Installs the handler (an empty one removes it); returns the one before.
std::function<void(int)> SetHelpHandler(std::function<void(int)> handler);
