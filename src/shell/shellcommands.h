// The command numbers of the main frame and the main view, and the status-bar panes that are
// updated like commands. Sub-windows keep their own command numbers beside their windows.
#pragma once

enum : int {
  CMD_ABOUT = 1001,                       // "Ü&ber LUMORA"
  CMD_EXIT = 1002,                        // "&Beenden"
  CMD_OPEN_FILE = 1008,                   // "&Datei öffnen": posted at start for the first picture
  CMD_KEYBOARD_HELP = 1022,               // keyboard help
  CMD_SAVE_SETTINGS = 1028,               // "Einstellungen jetzt &speichern"
  CMD_AUTOZOOM_WINDOW = 1029,             // autoZoomMode -1: window size
  CMD_AUTOZOOM_TOO_BIG = 1030,            // autoZoomMode -2: window size if the picture is too big
  CMD_AUTOZOOM_HALF = 1031,               // autoZoomMode -3: half the window area
  CMD_AUTOZOOM_NATURAL = 1032,            // autoZoomMode 0: natural size
  CMD_OPEN_SCRIPT = 1053,                 // "Scri&pt öffnen..."
  CMD_CLOSE_SCRIPT = 1054,                // "Scrip&t schließen"
  CMD_CREATE_SCRIPT_WITH_OPTIONS = 1055,  // "Script &erstellen mit Optionen..."
  CMD_CREATE_SCRIPT_WITH_SUBFOLDERS = 1058,  // "Script erstellen einschl. &Unterordner"
  CMD_MARK_FILE_DIALOG = 1067,               // "&Markierungsdatei öffnen/schließen..."
  CMD_SHOW_FOLDER_WINDOW = 1069,             // "&Ordner"
  CMD_SHOW_SCRIPT_WINDOW = 1070,             // "&Script"
  CMD_OPEN_FOLDER_FROM_SCRIPT = 1071,        // "&Ordner aus Script öffnen"
  CMD_ENTER_UNDOCUMENTED_MODE = 1072,        // Ctrl+Shift+U
  CMD_LEAVE_UNDOCUMENTED_MODE = 1073,        // "Undokumentierten Modus &beenden"
  CMD_WINDOW_HALF_LEFT = 1075,               // "Breite 1/2 - &Links"
  CMD_WINDOW_HALF_RIGHT = 1076,              // "Breite 1/2 - &Rechts"
  CMD_WINDOW_THIRD_LEFT = 1077,              // "Breite 1/3 - L&inks"
  CMD_WINDOW_THIRD_MIDDLE = 1078,            // "Breite 1/3 - &Mitte"
  CMD_WINDOW_THIRD_RIGHT = 1079,             // "Breite 1/3 - R&echts"
  CMD_WINDOW_QUARTER_TOP_LEFT = 1080,        // "Fläche 1/4 - Links oben"
  CMD_WINDOW_QUARTER_TOP_RIGHT = 1081,       // "Fläche 1/4 - Rechts oben"
  CMD_WINDOW_QUARTER_BOTTOM_LEFT = 1082,     // "Fläche 1/4 - Links unten"
  CMD_WINDOW_QUARTER_BOTTOM_RIGHT = 1083,    // "Fläche 1/4 - Rechts unten"
  CMD_HOME_PAGE = 1084,                      // the maker's home page
  CMD_PROGRAM_INFORMATION = 1089,            // "Programm&information"
  CMD_KEEP_SECTION = 1090,                   // "Aussc&hnitt beibehalten"
  CMD_KEYBOARD_HELP_MENU = 1093,             // "&Tastaturbelegung"
  PANE_QUICK_ACTION = 10002,                 // status-bar pane "QA"
  PANE_THUMBNAILS = 10003,                   // status-bar pane "VS"
};

// The undocumented menu: its title in the main menu and the position it is inserted at.
inline constexpr char16_t kUndocumentedMenuTitle[] = u"&Undokum.";
inline constexpr int kUndocumentedMenuPosition = 5;  // before "&Hilfe"
