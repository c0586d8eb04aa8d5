// The commands of the picture windows: their numbers and menu texts, the navigation flags of
// "next" and "previous", what the window does with a navigation result, and the state each
// command's menu item shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum : int32_t {
  PICCMD_BACK = 1003,                 // back to the folder or script window (no menu item)
  PICCMD_TEST_MESSAGE = 1004,         // Ctrl+Shift+T: the full-screen window's test message
  PICCMD_UP_LEVEL = 1007,             // "&Höhere Ebene\tEsc": back to the folder or script window
  PICCMD_REFRESH = 1010,              // "&Aktualisieren\tF5"
  PICCMD_NEXT = 1013,                 // "&Nächstes Bild\tEingabetaste"
  PICCMD_PREVIOUS = 1014,             // "&Voriges Bild\tRücktaste"
  PICCMD_PICTURE_OPTIONS = 1015,      // Ctrl+Shift+F8: options for this picture
  PICCMD_ALL_OPTIONS = 1016,          // Ctrl+Shift+F9: options for all pictures
  PICCMD_INFORMATION = 1018,          // "&Bildinformation\tF2"
  PICCMD_MARK_LINE = 1019,            // "&Zeile in Markierungsdatei schreiben\tX"
  PICCMD_FULL_SCREEN = 1020,          // "&Vollbild\tF4"
  PICCMD_PICTURE_ZOOM = 1021,         // "&Spezielle Größe..." (F8)
  PICCMD_SETTINGS = 1024,             // "&Einstellungen...\tF9"
  PICCMD_SLIDE_SHOW = 1025,           // "Start &Diashow\tF3" / "Stopp &Diashow\tF3"
  PICCMD_SLIDE_SHOW_OPTIONS = 1026,   // "Diashow O&ptionen..."
  PICCMD_FOLDER_VIEW = 1027,          // "Ordner&ansicht": back to the folder or script window
  PICCMD_SAVE_SETTINGS = 1028,        // "Einstellungen jetzt &speichern"
  PICCMD_ZOOM_IN = 1033,              // "&Vergrößern\t+"
  PICCMD_ZOOM_OUT = 1034,             // "V&erkleinern\t-"
  PICCMD_ZOOM_ORIGINAL = 1035,        // "&Originalgröße\t1"
  PICCMD_ZOOM_AUTO = 1036,            // "&Autozoomgröße\t0"
  PICCMD_COPY = 1037,                 // "Datei &kopieren"
  PICCMD_MOVE = 1038,                 // "Datei versch&ieben"
  PICCMD_RENAME = 1039,               // "Datei &umbenennen"
  PICCMD_DELETE = 1040,               // "Datei lösch&en"
  PICCMD_QUICK_ACTION = 1041,         // "&QuickAction..."
  PICCMD_TURN_RIGHT = 1059,           // "90° rechts drehen\tF12"
  PICCMD_TURN_LEFT = 1060,            // "90° links drehen\tF11"
  PICCMD_TURN_HALF = 1061,            // "180° drehen"
  PICCMD_MIRROR_H = 1062,             // "Horizontal spiegeln\tStrg+F11"
  PICCMD_MIRROR_V = 1063,             // "Vertikal spiegeln\tStrg+F12"
  PICCMD_ORIGINAL_POSITION = 1064,    // "Originale Lage"
  PICCMD_UNDO = 1065,                 // "&Rückgängig\tStrg+Z"
  PICCMD_OPEN_WITH = 1066,            // "Öffnen &mit..."
  PICCMD_NEW_WINDOW = 1074,           // "&Neues Fenster\tStrg+F"
  PICCMD_DELETE_SCRIPT_LINE = 1085,   // "Scriptzeile löschen\tStrg+Entf"
  PICCMD_RESTORE_SCRIPT_LINE = 1086,  // "Scriptzeile löschen zurücknehmen\tUmschalt+Entf"
  PICCMD_UNDOCUMENTED_SETTINGS = 1087,   // "Undokumentierte &Einstellungen..."
  PICCMD_POPUP_MENU = 1091,              // F10 and the right mouse button: the popup menu
  PICCMD_HELP = 1092,                    // "&Inhalt\tF1"
  PICCMD_KEYBOARD_HELP = 1093,           // "&Tastaturbelegung"
  PICCMD_ZOOM_WINDOW = 1094,             // "Fenstergröße\t#, Num x"
  PICCMD_NEW_FULL_SCREEN_WINDOW = 1096,  // Ctrl+G: a new instance full screen
  PICCMD_SAVE_PICTURE = 1097,            // "Bild speichern unter..."
  PICCMD_PRINT = 1099,                   // "Drucken\tStrg+P"
};

// The popup menu of the picture window (F10, right mouse button).
inline constexpr int32_t kPicWinPopupMenu = 2102;

// One command of the picture window.
struct cPicWinCommand {
  int32_t id;
  // The menu text with its accelerator part after "\t"; empty for commands reached by keys only.
  std::u16string_view menuText;
};

// Every command the picture windows take, in number order.
extern const cPicWinCommand kPicWinCommands[];
extern const size_t kPicWinCommandCount;

// The entry of a command; nullptr when the picture window does not take it.
const cPicWinCommand* FindPicWinCommand(int32_t id);
bool IsPicWinCommand(int32_t id);

// The zoom operation (ZOOM_OP_...) of a zoom command; -1 for any other command.
int32_t ZoomOperationOf(int32_t command);
// The Rotate operation (TURN_...) of a turn or mirror command; -1 for any other command.
int32_t TurnOperationOf(int32_t command);
// The file action kind (FILE_ACTION_...) of a file command; 0 for any other command.
int32_t FileActionOf(int32_t command);

// The Navigate flags of "next" or "previous": the previous picture backward, and with Ctrl held
// the shown section is kept.
int32_t NavigateFlags(int32_t command, bool ctrlHeld);

// What the window does after stepping (Enter, Backspace, the slide show).
enum class eNavigationOutcome {
  kStay,          // a picture was shown (or the step waits for a loading one)
  kSwitchWindow,  // the other picture window shows the picture
  kBackToBrowser  // no further picture: back to the folder or script window
};
// The outcome of a ring Navigate result (NAVIGATE_NONE, _DONE, _SWITCH).
eNavigationOutcome NavigationOutcome(int32_t navigateResult);

// What the menu state of a command depends on.
struct cPicWinCommandInputs {
  bool slideShowRunning = false;
  bool canZoomIn = false;
  bool canZoomOut = false;
  bool undoAvailable = false;     // the undo list holds an entry
  bool markFileWritable = false;  // the mark file can be written
  bool serverIsScript = false;    // the pictures are walked from a script
};

// The state the menu item of a command shows.
struct cPicWinCommandState {
  bool enabled = true;
  std::u16string text;  // a new menu text; empty keeps the item's own
  bool operator==(const cPicWinCommandState&) const = default;
};

// The state of a command's menu item; nullopt when the picture window has no say about it (a
// command of another window, or one whose state the main view keeps).
std::optional<cPicWinCommandState> PicWinCommandState(int32_t id,
                                                      const cPicWinCommandInputs& inputs);
