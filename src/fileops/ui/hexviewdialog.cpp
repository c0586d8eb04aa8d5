/*
 * Builds the hex dump texts for a path and shows them in a text box titled kHexViewTitle. When
 * BuildHexView returns false, only the out-of-memory message appears and no box opens.
 */
#include "fileops/ui/hexviewdialog.h"

#include "fileops/hexview.h"
#include "shell/ui/qtext.h"
#include "shell/ui/textbox.h"

void ShowHexView(cServices& services, QWidget* owner, std::u16string_view path) {
  cHexViewTexts view;
  if (!BuildHexView(path, view)) {
    services.ShowMessage(kHexViewNoMemory, MSG_ICON_ERROR, MSG_BUTTONS_OK, kHexViewNoMemoryCaption);
    return;
  }
  TextBox(owner, lm::ToQString(kHexViewTitle), lm::ToQString(view.label), lm::ToQString(view.text),
          true);
}
