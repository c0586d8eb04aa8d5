/*
 * Recognises and runs the help-menu commands. IsHelpCommand tells a command router which ids
 * belong here, and RunHelpCommand carries one out against the shared context and main view. The
 * keyboard summary and the program information run through the view's RunModal, while the contents
 * page and the home page open directly.
 */
#include "app/helpcommands.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/mainview.h"
#include "context/appcontext.h"
#include "shell/helptopics.h"
#include "shell/ui/programinfobox.h"

namespace {

enum : int32_t {
  CMD_KEYBOARD_HELP = 1022,
  CMD_HOME_PAGE = 1084,
  CMD_PROGRAM_INFORMATION = 1089,
  CMD_HELP = 1092,
  CMD_KEYBOARD_HELP_MENU = 1093,
};

}  // namespace

const char* HomePageAddress() {
  return LUMORA_HOME_PAGE;
}

bool IsHelpCommand(int32_t id) {
  return id == CMD_KEYBOARD_HELP || id == CMD_PROGRAM_INFORMATION || id == CMD_HELP ||
         id == CMD_KEYBOARD_HELP_MENU || (id == CMD_HOME_PAGE && *HomePageAddress() != '\0');
}

bool RunHelpCommand(int32_t id, cAppContext& context, cMainView& view) {
  switch (id) {
    case CMD_HELP:
      context.services.ShowHelpTopic(HELP_TOPIC_CONTENTS);
      return true;
    case CMD_KEYBOARD_HELP:
    case CMD_KEYBOARD_HELP_MENU:
      view.RunModal([&] { context.services.ShowHelpTopic(HELP_TOPIC_KEYBOARD); });
      return true;
    case CMD_PROGRAM_INFORMATION:
      view.RunModal([&] { ShowProgramInformation(context, &view); });
      return true;
    case CMD_HOME_PAGE:
      // Returning false leaves the id unhandled, just as IsHelpCommand disowns it when the build
      // set no address.
      if (*HomePageAddress() == '\0') return false;
      QDesktopServices::openUrl(QUrl(QString::fromUtf8(HomePageAddress())));
      return true;
    default:
      return false;
  }
}
