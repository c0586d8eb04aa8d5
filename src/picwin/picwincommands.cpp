/*
 * Holds the picture window's command table, sorted by number, and maps command numbers to zoom,
 * turn and file operations through small lookup tables. FindPicWinCommand binary-searches the main
 * table, and the window uses it to decide whether a number is its own. PicWinCommandState then
 * works out each menu item's enabled flag and text from a snapshot of window state passed in
 * cPicWinCommandInputs. NavigateFlags and NavigationOutcome translate between the commands and the
 * ring's Navigate flags and results.
 */
#include "picwin/picwincommands.h"

#include <algorithm>
#include <iterator>

#include "display/picfilering.h"
#include "display/picviewcontroller.h"
#include "display/viewgeometry.h"
#include "fileops/fileaction.h"
#include "picwin/picwintexts.h"

// Entries must stay in ascending id order because FindPicWinCommand uses lower_bound; an entry out
// of order can make lookups of it or its neighbours miss. An empty text marks a command reached by
// keys only.
const cPicWinCommand kPicWinCommands[] = {
    {PICCMD_BACK, u""},
    {PICCMD_TEST_MESSAGE, u""},
    {PICCMD_UP_LEVEL, u"&Höhere Ebene\tEsc"},
    {PICCMD_REFRESH, u"&Aktualisieren\tF5"},
    {PICCMD_NEXT, u"&Nächstes Bild\tEingabetaste"},
    {PICCMD_PREVIOUS, u"&Voriges Bild\tRücktaste"},
    {PICCMD_PICTURE_OPTIONS, u""},
    {PICCMD_ALL_OPTIONS, u""},
    {PICCMD_INFORMATION, u"&Bildinformation\tF2"},
    {PICCMD_MARK_LINE, u"&Zeile in Markierungsdatei schreiben\tX"},
    {PICCMD_FULL_SCREEN, u"&Vollbild\tF4"},
    {PICCMD_PICTURE_ZOOM, u"&Spezielle Größe..."},
    {PICCMD_SETTINGS, u"&Einstellungen...\tF9"},
    {PICCMD_SLIDE_SHOW, u"Start &Diashow\tF3"},
    {PICCMD_SLIDE_SHOW_OPTIONS, u"Diashow O&ptionen..."},
    {PICCMD_FOLDER_VIEW, u"Ordner&ansicht"},
    {PICCMD_SAVE_SETTINGS, u"Einstellungen jetzt &speichern"},
    {PICCMD_ZOOM_IN, u"&Vergrößern\t+"},
    {PICCMD_ZOOM_OUT, u"V&erkleinern\t-"},
    {PICCMD_ZOOM_ORIGINAL, u"&Originalgröße\t1"},
    {PICCMD_ZOOM_AUTO, u"&Autozoomgröße\t0"},
    {PICCMD_COPY, u"Datei &kopieren"},
    {PICCMD_MOVE, u"Datei versch&ieben"},
    {PICCMD_RENAME, u"Datei &umbenennen"},
    {PICCMD_DELETE, u"Datei lösch&en"},
    {PICCMD_QUICK_ACTION, u"&QuickAction..."},
    {PICCMD_TURN_RIGHT, u"90° rechts drehen\tF12"},
    {PICCMD_TURN_LEFT, u"90° links drehen\tF11"},
    {PICCMD_TURN_HALF, u"180° drehen"},
    {PICCMD_MIRROR_H, u"Horizontal spiegeln\tStrg+F11"},
    {PICCMD_MIRROR_V, u"Vertikal spiegeln\tStrg+F12"},
    {PICCMD_ORIGINAL_POSITION, u"Originale Lage"},
    {PICCMD_UNDO, u"&Rückgängig\tStrg+Z"},
    {PICCMD_OPEN_WITH, u"Öffnen &mit..."},
    {PICCMD_NEW_WINDOW, u"&Neues Fenster\tStrg+F"},
    {PICCMD_DELETE_SCRIPT_LINE, u"Scriptzeile löschen\tStrg+Entf"},
    {PICCMD_RESTORE_SCRIPT_LINE, u"Scriptzeile löschen zurücknehmen\tUmschalt+Entf"},
    {PICCMD_UNDOCUMENTED_SETTINGS, u"Undokumentierte &Einstellungen..."},
    {PICCMD_POPUP_MENU, u""},
    {PICCMD_HELP, u"&Inhalt\tF1"},
    {PICCMD_KEYBOARD_HELP, u"&Tastaturbelegung"},
    {PICCMD_ZOOM_WINDOW, u"Fenstergröße\t#, Num x"},
    {PICCMD_NEW_FULL_SCREEN_WINDOW, u""},
    {PICCMD_SAVE_PICTURE, u"Bild speichern unter..."},
    {PICCMD_PRINT, u"Drucken\tStrg+P"},
};
// The count is taken from the array itself, so adding a row updates it.
const size_t kPicWinCommandCount = std::size(kPicWinCommands);

namespace {

// A command number and the operation it stands for.
struct cCommandOperation {
  int32_t command;
  int32_t operation;
};

constexpr cCommandOperation kZoomOperations[] = {
    {PICCMD_ZOOM_IN, ZOOM_OP_IN},
    {PICCMD_ZOOM_OUT, ZOOM_OP_OUT},
    {PICCMD_ZOOM_ORIGINAL, ZOOM_OP_ORIGINAL},
    {PICCMD_ZOOM_AUTO, ZOOM_OP_AUTO},
    {PICCMD_ZOOM_WINDOW, ZOOM_OP_WINDOW},
};

constexpr cCommandOperation kTurnOperations[] = {
    {PICCMD_TURN_RIGHT, TURN_RIGHT},  {PICCMD_TURN_LEFT, TURN_LEFT},
    {PICCMD_TURN_HALF, TURN_HALF},    {PICCMD_MIRROR_H, TURN_MIRROR_H},
    {PICCMD_MIRROR_V, TURN_MIRROR_V}, {PICCMD_ORIGINAL_POSITION, TURN_ORIGINAL},
};

constexpr cCommandOperation kFileActions[] = {
    {PICCMD_COPY, FILE_ACTION_COPY},
    {PICCMD_MOVE, FILE_ACTION_MOVE},
    {PICCMD_DELETE, FILE_ACTION_DELETE},
    {PICCMD_RENAME, FILE_ACTION_RENAME},
};

// A linear search that returns the first matching row's operation, or none when the command is not
// in the table.
template <size_t N>
int32_t OperationOf(const cCommandOperation (&table)[N], int32_t command, int32_t none) {
  for (const cCommandOperation& entry : table) {
    if (entry.command == command) return entry.operation;
  }
  return none;
}

}  // namespace

const cPicWinCommand* FindPicWinCommand(int32_t id) {
  const cPicWinCommand* end = kPicWinCommands + kPicWinCommandCount;
  // lower_bound yields the first entry whose id is not below the requested one; for example, 1005
  // lands on 1007, the ids differ, and the result is nullptr.
  const cPicWinCommand* found = std::lower_bound(
      kPicWinCommands, end, id, [](const cPicWinCommand& c, int32_t v) { return c.id < v; });
  return found != end && found->id == id ? found : nullptr;
}

bool IsPicWinCommand(int32_t id) {
  return FindPicWinCommand(id) != nullptr;
}

int32_t ZoomOperationOf(int32_t command) {
  return OperationOf(kZoomOperations, command, -1);
}

int32_t TurnOperationOf(int32_t command) {
  return OperationOf(kTurnOperations, command, -1);
}

int32_t FileActionOf(int32_t command) {
  return OperationOf(kFileActions, command, 0);
}

int32_t NavigateFlags(int32_t command, bool ctrlHeld) {
  // Only PICCMD_PREVIOUS goes backward; PICCMD_NEXT and any other number step forward. For
  // example, PREVIOUS with Ctrl held gives NAVIGATE_BACKWARD | NAVIGATE_KEEP_SECTION.
  int32_t flags = command == PICCMD_PREVIOUS ? NAVIGATE_BACKWARD : 0;
  if (ctrlHeld) flags |= NAVIGATE_KEEP_SECTION;
  return flags;
}

eNavigationOutcome NavigationOutcome(int32_t navigateResult) {
  // Every result other than NAVIGATE_NONE and NAVIGATE_SWITCH, including NAVIGATE_DONE, keeps the
  // window.
  switch (navigateResult) {
    case NAVIGATE_NONE:
      return eNavigationOutcome::kBackToBrowser;
    case NAVIGATE_SWITCH:
      return eNavigationOutcome::kSwitchWindow;
    default:
      return eNavigationOutcome::kStay;
  }
}

std::optional<cPicWinCommandState> PicWinCommandState(int32_t id,
                                                      const cPicWinCommandInputs& inputs) {
  // The main view keeps the state of the full-screen switch.
  if (!IsPicWinCommand(id) || id == PICCMD_FULL_SCREEN) return std::nullopt;
  // Commands not handled below come back enabled with an empty text, so the menu item keeps its
  // own text.
  cPicWinCommandState state;
  switch (id) {
    case PICCMD_SLIDE_SHOW:
      // The menu text switches between starting and stopping the show, according to whether it is
      // running.
      state.text = SlideShowMenuText(inputs.slideShowRunning);
      break;
    case PICCMD_ZOOM_IN:
      state.enabled = inputs.canZoomIn;
      break;
    case PICCMD_ZOOM_OUT:
      state.enabled = inputs.canZoomOut;
      break;
    case PICCMD_UNDO:
      state.enabled = inputs.undoAvailable;
      break;
    case PICCMD_MARK_LINE:
      state.enabled = inputs.markFileWritable;
      break;
    case PICCMD_DELETE_SCRIPT_LINE:
    case PICCMD_RESTORE_SCRIPT_LINE:
      state.enabled = inputs.serverIsScript;
      break;
    default:
      break;
  }
  return state;
}
