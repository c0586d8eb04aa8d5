/*
 * Builds the three property sheets, each a cOptionSheet bound to one options record of the shell
 * context and filled with its pages. It also runs them, together with the slide-show and about
 * dialogs, modally. Each Run function constructs its dialog on the stack and reports whether it
 * ended with Accepted.
 */
#include "shell/ui/settingsdialogs.h"

#include <utility>

#include "shell/ui/aboutdialog.h"
#include "shell/ui/colorbox.h"
#include "shell/ui/optionpages.h"
#include "shell/ui/slideshowdialog.h"
#include "shell/ui/undocproppages.h"
#include "shell/ui/zoomproppage.h"

cOptionPropSheet::cOptionPropSheet(cShellContext& context, cPicViewDialogs dialogs, QWidget* parent)
    : cOptionSheet(context.services, context.settings.globalOptions,
                   QStringLiteral("Einstellungen"), parent) {
  // A caller without a colour chooser gets ChooseColor; this fallback has to be set before dialogs
  // is moved into the picture view page.
  if (!dialogs.chooseColor) dialogs.chooseColor = ChooseColor;
  const cOptions& options = context.settings.globalOptions;
  // In its shown constructor, the zoom page uses options only to fix the range of its zoom factor
  // field.
  AddPage(new cZoomPropPage(options));
  AddPage(new cPicViewPropPage(std::move(dialogs)));
  AddPage(new cFileViewPropPage);
  AddPage(new cOptThumbPropPage);
  AddPage(new cJoyStickPropPage);
  AddPage(new cPerformPropPage);
  AddPage(new cOptScriptPropPage);
}

cZoomPropSheet::cZoomPropSheet(cShellContext& context, QWidget* parent)
    : cOptionSheet(context.services, context.settings.pictureOptions,
                   QStringLiteral("Zoom aktuelles Bild"), parent) {
  AddPage(new cZoomPropPage(context.settings.pictureOptions));
}

cUndocOptionsPropSheet::cUndocOptionsPropSheet(cShellContext& context, QWidget* parent)
    : cOptionSheet(context.services, context.settings.globalOptions,
                   QStringLiteral("Undokum. Einstellungen"), parent) {
  AddPage(new cUndocOptionPropPage);
  // The Test page is present only if testLevel is non-zero when the sheet is built.
  if (context.settings.globalOptions.testLevel != 0) AddPage(new cTestOptionPropPage);
}

bool RunSettingsSheet(cShellContext& context, QWidget* owner, cPicViewDialogs dialogs) {
  cOptionPropSheet sheet(context, std::move(dialogs), owner);
  return sheet.exec() == QDialog::Accepted;
}

bool RunPictureZoomSheet(cShellContext& context, QWidget* owner) {
  cZoomPropSheet sheet(context, owner);
  return sheet.exec() == QDialog::Accepted;
}

bool RunSlideShowOptions(cShellContext& context, QWidget* owner) {
  cDiashowOptionDialog dialog(context, owner);
  return dialog.exec() == QDialog::Accepted;
}

bool RunUndocumentedSettings(cShellContext& context, QWidget* owner) {
  cUndocOptionsPropSheet sheet(context, owner);
  return sheet.exec() == QDialog::Accepted;
}

void ShowAboutBox(QWidget* owner) {
  cAboutDialog dialog(owner);
  // exec's result is ignored, since the about box has no answer to report.
  dialog.exec();
}
