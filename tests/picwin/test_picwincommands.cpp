// The commands of the picture window: numbers and menu texts, the operations they stand for,
// the navigation flags and outcomes, and the states of their menu items.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>

#include "picwin/picwincommands.h"

namespace {

TEST(PicWinCommands, NumbersAndMenuTexts) {
  struct cCase {
    int32_t id;
    std::u16string_view text;
  };
  // The table covers every command. An empty text is still a command, it just has no menu text.
  const cCase cases[] = {
      {1003, u""},
      {1004, u""},
      {1007, u"&Höhere Ebene\tEsc"},
      {1010, u"&Aktualisieren\tF5"},
      {1013, u"&Nächstes Bild\tEingabetaste"},
      {1014, u"&Voriges Bild\tRücktaste"},
      {1015, u""},
      {1016, u""},
      {1018, u"&Bildinformation\tF2"},
      {1019, u"&Zeile in Markierungsdatei schreiben\tX"},
      {1020, u"&Vollbild\tF4"},
      {1021, u"&Spezielle Größe..."},
      {1024, u"&Einstellungen...\tF9"},
      {1025, u"Start &Diashow\tF3"},
      {1026, u"Diashow O&ptionen..."},
      {1027, u"Ordner&ansicht"},
      {1028, u"Einstellungen jetzt &speichern"},
      {1033, u"&Vergrößern\t+"},
      {1034, u"V&erkleinern\t-"},
      {1035, u"&Originalgröße\t1"},
      {1036, u"&Autozoomgröße\t0"},
      {1037, u"Datei &kopieren"},
      {1038, u"Datei versch&ieben"},
      {1039, u"Datei &umbenennen"},
      {1040, u"Datei lösch&en"},
      {1041, u"&QuickAction..."},
      {1059, u"90° rechts drehen\tF12"},
      {1060, u"90° links drehen\tF11"},
      {1061, u"180° drehen"},
      {1062, u"Horizontal spiegeln\tStrg+F11"},
      {1063, u"Vertikal spiegeln\tStrg+F12"},
      {1064, u"Originale Lage"},
      {1065, u"&Rückgängig\tStrg+Z"},
      {1066, u"Öffnen &mit..."},
      {1074, u"&Neues Fenster\tStrg+F"},
      {1085, u"Scriptzeile löschen\tStrg+Entf"},
      {1086, u"Scriptzeile löschen zurücknehmen\tUmschalt+Entf"},
      {1087, u"Undokumentierte &Einstellungen..."},
      {1091, u""},
      {1092, u"&Inhalt\tF1"},
      {1093, u"&Tastaturbelegung"},
      {1094, u"Fenstergröße\t#, Num x"},
      {1096, u""},
      {1097, u"Bild speichern unter..."},
      {1099, u"Drucken\tStrg+P"},
  };
  // Comparing the count with the table size means no command can be left out of the table
  // unnoticed.
  ASSERT_EQ(kPicWinCommandCount, std::size(cases));
  for (const cCase& c : cases) {
    const cPicWinCommand* command = FindPicWinCommand(c.id);
    ASSERT_NE(command, nullptr) << c.id;
    EXPECT_EQ(command->menuText, c.text) << c.id;
    EXPECT_TRUE(IsPicWinCommand(c.id));
  }
  // These numbers are neighbours of commands or gaps between them, and none of them is a command.
  for (int32_t other : {0, 1001, 1002, 1008, 1022, 1029, 1042, 1090, 1095, 1098, 1100, 2102}) {
    EXPECT_FALSE(IsPicWinCommand(other)) << other;
  }
}

TEST(PicWinCommands, OperationsOfZoomTurnAndFileCommands) {
  struct cCase {
    int32_t id;
    int32_t zoom;
    int32_t turn;
    int32_t fileAction;
  };
  // -1 means the command is not of that kind. Zoom: in 3, out 2, original 4, auto 0, window size
  // 1. Turn: right 1, left 3, 180° 2, horizontal 4, vertical 8, original 0. File: copy 1, move 2,
  // delete 3, rename 4.
  const cCase cases[] = {
      {1033, 3, -1, 0},  {1034, 2, -1, 0},  {1035, 4, -1, 0},  {1036, 0, -1, 0},  {1094, 1, -1, 0},
      {1059, -1, 1, 0},  {1060, -1, 3, 0},  {1061, -1, 2, 0},  {1062, -1, 4, 0},  {1063, -1, 8, 0},
      {1064, -1, 0, 0},  {1037, -1, -1, 1}, {1038, -1, -1, 2}, {1040, -1, -1, 3}, {1039, -1, -1, 4},
      {1013, -1, -1, 0}, {1041, -1, -1, 0},
  };
  for (const cCase& c : cases) {
    EXPECT_EQ(ZoomOperationOf(c.id), c.zoom) << c.id;
    EXPECT_EQ(TurnOperationOf(c.id), c.turn) << c.id;
    EXPECT_EQ(FileActionOf(c.id), c.fileAction) << c.id;
  }
}

TEST(PicWinCommands, NavigationFlagsAndOutcomes) {
  // The previous-picture command sets bit 1 and the keep-section flag adds 2. So 1014 with the
  // flag gives 3.
  EXPECT_EQ(NavigateFlags(1013, false), 0);
  EXPECT_EQ(NavigateFlags(1013, true), 2);
  EXPECT_EQ(NavigateFlags(1014, false), 1);
  EXPECT_EQ(NavigateFlags(1014, true), 3);

  // An outcome of 1 stays in this window, 2 switches windows and 0 returns to the browser.
  EXPECT_EQ(NavigationOutcome(1), eNavigationOutcome::kStay);
  EXPECT_EQ(NavigationOutcome(2), eNavigationOutcome::kSwitchWindow);
  EXPECT_EQ(NavigationOutcome(0), eNavigationOutcome::kBackToBrowser);
}

TEST(PicWinCommands, MenuStates) {
  cPicWinCommandInputs none;
  // All six inputs are true here. `none` leaves each one at its default.
  cPicWinCommandInputs all{true, true, true, true, true, true};
  const cPicWinCommandState enabled{true, u""};
  const cPicWinCommandState disabled{false, u""};

  // The slide-show item keeps its enabled state and only changes its text between Start and Stopp,
  // depending on the inputs.
  EXPECT_EQ(PicWinCommandState(1025, all), (cPicWinCommandState{true, u"Stopp &Diashow\tF3"}));
  EXPECT_EQ(PicWinCommandState(1025, none), (cPicWinCommandState{true, u"Start &Diashow\tF3"}));
  for (int32_t id : {1033, 1034, 1065, 1019, 1085, 1086}) {
    EXPECT_EQ(PicWinCommandState(id, all), enabled) << id;
    EXPECT_EQ(PicWinCommandState(id, none), disabled) << id;
  }
  // Each state follows its own input.
  cPicWinCommandInputs zoomInOnly;
  // Setting canZoomIn enables only zoom in (1033); zoom out (1034) stays disabled.
  zoomInOnly.canZoomIn = true;
  EXPECT_EQ(PicWinCommandState(1033, zoomInOnly), enabled);
  EXPECT_EQ(PicWinCommandState(1034, zoomInOnly), disabled);
  cPicWinCommandInputs scriptOnly;
  // serverIsScript enables deleting a script line, but not undo or writing to the marker file.
  scriptOnly.serverIsScript = true;
  EXPECT_EQ(PicWinCommandState(1085, scriptOnly), enabled);
  EXPECT_EQ(PicWinCommandState(1065, scriptOnly), disabled);
  EXPECT_EQ(PicWinCommandState(1019, scriptOnly), disabled);

  // Commands without a rule are enabled as they are.
  EXPECT_EQ(PicWinCommandState(1010, none), enabled);
  EXPECT_EQ(PicWinCommandState(1037, none), enabled);
  // The main view keeps the full-screen item; other windows' commands are not ours.
  EXPECT_FALSE(PicWinCommandState(1020, all).has_value());
  EXPECT_FALSE(PicWinCommandState(1001, all).has_value());
}

}  // namespace
