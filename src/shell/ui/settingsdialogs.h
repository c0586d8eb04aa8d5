// The settings dialogs and their commands:
//   1024 (F9) "Einstellungen": the seven pages over globalOptions;
//   1021 (F8) "Zoom aktuelles Bild": the zoom page alone over pictureOptions;
//   1026 "Diashow Optionen": both records (shell/ui/slideshowdialog.h);
//   1087 "Undokum. Einstellungen": over globalOptions, with the page "Test" while testing;
//   1001 "Info über LUMORA".
// Each Run function shows its dialog modally and returns true when it was closed with OK; with
// "Abbrechen" the settings are as they were.
#pragma once

#include "shell/shellcontext.h"
#include "shell/ui/optionsheet.h"
#include "shell/ui/picviewproppage.h"

class QWidget;

// Sheet "Einstellungen": pages "Zoom", "Bildansicht", "Ordneransicht", "Vorschau", "Joystick",
// "Leistung", "Script". Without a colour chooser in dialogs the colour dialog is used.
class cOptionPropSheet : public cOptionSheet {
  Q_OBJECT

 public:
  cOptionPropSheet(cShellContext& context, cPicViewDialogs dialogs, QWidget* parent = nullptr);
};

// Sheet "Zoom aktuelles Bild": the zoom page over the settings of the picture shown.
class cZoomPropSheet : public cOptionSheet {
  Q_OBJECT

 public:
  explicit cZoomPropSheet(cShellContext& context, QWidget* parent = nullptr);
};

// Sheet "Undokum. Einstellungen".
class cUndocOptionsPropSheet : public cOptionSheet {
  Q_OBJECT

 public:
  explicit cUndocOptionsPropSheet(cShellContext& context, QWidget* parent = nullptr);
};

// Command 1024. dialogs.editItemSet opens the dialog of the information line's items for the
// buttons "Inhalt Statuszeile..." and "Inhalt Bildtitel..." (disabled without one). After OK the
// caller sets pictureOptions := globalOptions and applies the options to its window.
bool RunSettingsSheet(cShellContext& context, QWidget* owner, cPicViewDialogs dialogs = {});
// Command 1021. After OK the picture window redraws with the changed pictureOptions
// (OptionsChanged with the zoom flag).
bool RunPictureZoomSheet(cShellContext& context, QWidget* owner);
// Command 1026. After it the folder and script windows set pictureOptions := globalOptions; the
// picture window keeps its picture's settings (the dialog gave it the new interval).
bool RunSlideShowOptions(cShellContext& context, QWidget* owner);
// Command 1087. After OK as after 1024.
bool RunUndocumentedSettings(cShellContext& context, QWidget* owner);
// Command 1001.
void ShowAboutBox(QWidget* owner);
