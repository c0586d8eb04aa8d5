/*
 * Builds the static tables behind the main frame's menus, tool bar, popup menu and keys: command
 * numbers grouped into popups, where 0 marks a separator, together with their display texts. Every
 * builder here makes its entries through Item, which asks CommandText. CommandText looks in the
 * picture window's command table first and only then in the local German text list. Each table is
 * built once, on first call, into a function-local static and handed out by reference, so callers
 * may keep that reference for the rest of the program's run.
 */
#include "app/mainmenu.h"

#include "picwin/picwincommands.h"

namespace {

// Texts of the commands that are not the picture window's.
struct cText {
  int32_t command;
  const char16_t* text;
};
// Searched from the front by CommandText, so the order here does not matter. A command listed
// twice would only ever yield its first text.
constexpr cText kTexts[] = {
    {1001, u"Ü&ber LUMORA"},
    {1002, u"&Beenden"},
    {1008, u"&Datei öffnen"},
    {1009, u"&Laufwerke"},
    {1029, u"&Fenstergröße"},
    {1030, u"Fenstergröße, &falls Bild zu groß"},
    {1031, u"&Halbe Fensterfläche"},
    {1032, u"&Natürliche Größe"},
    {1011, u"Dateinamens&maske..."},
    {1042, u"&Liste"},
    {1043, u"D&etails"},
    {1044, u"Nach &Name"},
    {1045, u"Nach &Größe"},
    {1046, u"Nach &Datum"},
    {1051, u"Nach &Typ"},
    {1052, u"Zufällig"},
    {1053, u"Scri&pt öffnen..."},
    {1054, u"Scrip&t schließen"},
    {1055, u"Script &erstellen mit Optionen..."},
    {1057, u"Script speicher&n unter..."},
    {1058, u"Script erstellen einschl. &Unterordner"},
    {1067, u"&Markierungsdatei öffnen/schließen...\tStrg+Umschalt+X"},
    {1069, u"&Ordner"},
    {1070, u"&Script"},
    {1071, u"&Ordner aus Script öffnen"},
    {1073, u"Undokumentierten Modus &beenden"},
    {1075, u"Breite 1/2 - &Links"},
    {1076, u"Breite 1/2 - &Rechts"},
    {1077, u"Breite 1/3 - L&inks"},
    {1078, u"Breite 1/3 - &Mitte"},
    {1079, u"Breite 1/3 - R&echts"},
    {1080, u"Fläche 1/4 - Links oben"},
    {1081, u"Fläche 1/4 - Rechts oben"},
    {1082, u"Fläche 1/4 - Links unten"},
    {1083, u"Fläche 1/4 - Rechts unten"},
    {1084, u"LUMORA im &Internet"},
    {1089, u"&Programminformation"},
    {1090, u"Aussc&hnitt beibehalten"},
    {1098, u"Scriptzeilen für nicht vorhandene Dateien löschen"},
    {1101, u"Zu wenig Speicher"},
    {1102, u"Unbehandelte Ausnahme"},
    {1103, u"Stacküberlauf"},
    {1104, u"Behandelte Ausnahme"},
    {1105, u"Teilen durch 0"},
    {1106, u"MFC Ausnahme"},
    {1107, u"Vo&rschau"},
    {1108, u"Vorschaubilder neu erstellen"},
};

// Item(0) is how the separators below are written, since a command of 0 marks a separator.
cMenuEntry Item(int32_t command) {
  return cMenuEntry{command, CommandText(command), {}};
}

// Keeps the given order, separators included: Items({1008, 0, 1002}) gives three entries, an item,
// a separator and an item.
std::vector<cMenuEntry> Items(std::initializer_list<int32_t> commands) {
  std::vector<cMenuEntry> entries;
  for (int32_t command : commands) entries.push_back(Item(command));
  return entries;
}

}  // namespace

// A picture window command with a non-empty menu text wins over kTexts. One with an empty text
// falls through to kTexts, and a number found in neither table gives an empty string.
std::u16string CommandText(int32_t command) {
  if (const cPicWinCommand* picture = FindPicWinCommand(command); picture && !picture->menuText.empty())
    return std::u16string(picture->menuText);
  for (const cText& t : kTexts)
    if (t.command == command) return t.text;
  return {};
}

const std::vector<cMenuPopup>& MainMenu() {
  // Commands that have a text in neither table still get an entry here, with an empty text.
  static const std::vector<cMenuPopup> menu = {
      {u"&Datei", Items({1008, 0, 1037, 1038, 1039, 1040, 1065, 1041, 1066, 0, 1053, 1057, 1055,
                         1058, 0, 1099, 0, 1002})},
      {u"&Ansicht", Items({1007, 1009, 0, 1042, 1043, 1107, 0, 1044, 1045, 1046, 1051, 1052, 0,
                           1011, 0, 1069, 1070, 1054, 1071, 0, 1013, 1014, 1010, 1108, 0, 1020,
                           1025, 1018, 1074})},
      {u"&Bild", Items({1033, 1034, 1035, 1036, 1094, 1021, 0, 1029, 1030, 1031, 1032, 0, 1090, 0,
                        1059, 1060, 1061, 1062, 1063, 1064})},
      {u"&Extras", Items({1024, 1026, 1028})},
      {u"&Fensterposition", Items({1075, 1076, 1077, 1078, 1079, 0, 1080, 1081, 1082, 1083})},
      {u"&Hilfe", Items({1092, 1093, 0, 1084, 1001})},
  };
  return menu;
}

const cMenuPopup& UndocumentedMenu() {
  // Built by a lambda that is called at once, because the nested test submenu and the entries
  // after it cannot be written through Items alone.
  static const cMenuPopup menu = [] {
    cMenuPopup popup{u"&Undokum.", Items({1067, 1019, 0, 1085, 1086, 1098, 0, 1097, 1089, 1087,
                                           0})};
    // A command of 0 with a non-empty submenu is a popup inside the popup, not a separator, so
    // readers must look at submenu before treating 0 as a separator.
    cMenuEntry test{0, u"Test", {}};
    test.submenu.push_back(
        cMenuEntry{0, u"Kritischen Fehler erzeugen", Items({1101, 1102, 1104, 1106, 1103, 1105})});
    popup.entries.push_back(test);
    // The separator between the test submenu and the command that leaves the undocumented mode.
    popup.entries.push_back(Item(0));
    popup.entries.push_back(Item(1073));
    return popup;
  }();
  return menu;
}

const std::vector<int32_t>& ToolBarLayout() {
  // 0 is TOOLBAR_SEPARATOR and the single -1 is TOOLBAR_TEXT_FIELD, placed after the four
  // window-size commands.
  static const std::vector<int32_t> layout = {
      1007, 1009, 1054, 0, 1014, 1013, 0, 1010, 0, 1020, 0, 1029, 1030, 1031, 1032, -1,
      1033, 1034, 0, 1060, 1059, 0, 1037, 1038, 1039, 1040, 0, 1042, 1043, 1107};
  return layout;
}

const std::vector<cMenuEntry>& PopupMenu() {
  static const std::vector<cMenuEntry> menu = [] {
    // The plain items come first and end in a separator, then the three submenus, then the
    // remaining items.
    std::vector<cMenuEntry> entries = Items({1013, 1014, 1007, 0, 1020, 1025, 1018, 0});
    cMenuEntry zoom{0, u"&Zoom", Items({1033, 1034, 1035, 1036, 1094, 1021, 0, 1029, 1030, 1031,
                                        1032})};
    cMenuEntry turn{0, u"&Drehen", Items({1059, 1060, 1061, 1062, 1063, 1064})};
    cMenuEntry file{0, u"Da&tei", Items({1037, 1038, 1039, 1040, 1065, 0, 1041, 1066, 1097})};
    entries.push_back(zoom);
    entries.push_back(turn);
    entries.push_back(file);
    // The leading 0 puts a separator between the submenus and the last items.
    for (const cMenuEntry& entry : Items({0, 1010, 1024, 1026})) entries.push_back(entry);
    return entries;
  }();
  return menu;
}

const std::vector<cAccelerator>& Accelerators() {
  // Several commands here, such as 1091 on F10 and 1096 on Ctrl+G, are in none of the menu tables
  // above, so these keys are the only way to them from these tables.
  static const std::vector<cAccelerator> table = {
      {1092, u"F1"},           {1018, u"F2"},           {1025, u"F3"},
      {1020, u"F4"},           {1010, u"F5"},           {1021, u"F8"},
      {1024, u"F9"},           {1091, u"F10"},          {1060, u"F11"},
      {1059, u"F12"},          {1062, u"Ctrl+F11"},     {1063, u"Ctrl+F12"},
      {1065, u"Ctrl+Z"},       {1074, u"Ctrl+F"},       {1096, u"Ctrl+G"},
      {1099, u"Ctrl+P"},       {1085, u"Ctrl+Del"},     {1086, u"Shift+Del"},
      {1015, u"Ctrl+Shift+F8"}, {1016, u"Ctrl+Shift+F9"}, {1004, u"Ctrl+Shift+T"},
      {1072, u"Ctrl+Shift+U"}, {1067, u"Ctrl+Shift+X"}, {1109, u"Ctrl+Shift+F5"},
      {1108, u"Ctrl+Alt+F5"},
  };
  return table;
}
