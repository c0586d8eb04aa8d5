/*
 * Shows help pages by topic through a viewer, and falls back to message boxes when no help folder
 * was found. ShowHelpTopic joins the folder with the topic's page. Without a folder,
 * ShowMissingHelp shows the missing-files error on the first call of this object only, and the
 * keyboard summary on every call. The summary is built from a fixed table of keys.
 */
#include "shell/helpstate.h"

#include <utility>

#include "shell/helptopics.h"
#include "shell/services.h"
#include "support/paths.h"

namespace {

// One line of the keyboard summary: the key padded to its column, a tab, the action.
struct cKeyLine {
  std::u16string_view key;
  std::u16string_view action;
  // gapAfter adds an empty line after this one, so the keys appear in groups.
  bool gapAfter;
};

// Short keys are padded with spaces so the tab after them lands in the same column. The order here
// is the order shown.
constexpr cKeyLine kKeyLines[] = {
    {u"Esc     ", u"zurück zur Ordneransicht", true},
    {u"Eingabetaste", u"nächstes Bild", false},
    {u"Rücktaste", u"voriges Bild", false},
    {u"Bild auf/ab", u"voriges/nächstes Bild", false},
    {u"Pfeiltasten", u"voriges/nächstesBild", true},
    {u"F1      ", u"Hilfe (dieser Text)", false},
    {u"F2      ", u"Bildinfo", false},
    {u"F3      ", u"Start / Stop Diashow", false},
    {u"F4      ", u"Umschalten Fenster/Vollbild", false},
    {u"F5      ", u"Aktualisieren (neu einlesen)", false},
    {u"F8      ", u"Zoom für aktuelles Bild", false},
    {u"F9      ", u"Einstellungen", true},
    {u"Alt-F4  ", u"Programm beenden", true},
    {u"Num +   ", u"Bildanzeige vergrößern", false},
    {u"Num -   ", u"Bildanzeige verkleinern", false},
    {u"Num 0   ", u"Bildanzeige in Autozoom-Größe", false},
    {u"Num 1   ", u"Bildanzeige in Originalgröße", false},
};

}  // namespace

std::u16string MissingHelpText() {
  return u"LUMORA-Hilfedateien fehlen!\n\n"
         u"Damit die Hilfe funktioniert, muss die Hilfedatei\n"
         u"      help/index.html\n"
         u"in dem Ordner vorhanden sein, aus dem lumora gestartet wird\n"
         u"(oder im Datenordner der Installation: share/lumora/help/index.html).\n\n"
         u"Der Ordner \"help\" mit allen Hilfeseiten gehört zum Lieferumfang von LUMORA.\n"
         u"Kopieren Sie ihn in den Installationsordner und starten Sie LUMORA neu.\n\n"
         u"Diese Meldung erscheint nur beim ersten Aufruf der Hilfe nach dem Start;\n"
         u"danach zeigt die Hilfe eine Übersicht der wichtigsten Tasten.";
}

// Each entry becomes four spaces, the key, a tab, the action and a newline, plus one more newline
// when gapAfter is set. The first entry therefore adds two line ends.
std::u16string KeyboardSummaryText() {
  std::u16string text = u"Tastenbelegung im Bildfenster (Auszug):\n\n";
  for (const cKeyLine& line : kKeyLines) {
    text += u"    ";
    text += line.key;
    text += u'\t';
    text += line.action;
    text += u'\n';
    if (line.gapAfter) text += u'\n';
  }
  return text;
}

cHelpState::cHelpState(std::u16string helpFolder, cServices& services, cHelpViewer& viewer)
    : helpFolder_(std::move(helpFolder)), services_(services), viewer_(viewer) {}

void cHelpState::ShowHelpTopic(int topic) {
  // The check is made on each call. An empty folder means the pages are missing, and the viewer is
  // not used.
  if (!HelpFileFound()) {
    ShowMissingHelp();
    return;
  }
  std::u16string page;
  // HelpPageOfTopic falls back to the contents page, so any topic number yields a page path.
  lm::CombinePath(page, helpFolder_, HelpPageOfTopic(topic));
  viewer_.ShowPage(page);
}

void cHelpState::ShowKeyboardHelp() {
  ShowHelpTopic(HELP_TOPIC_KEYBOARD);
}

void cHelpState::CloseHelp() {
  viewer_.Close();
}

void cHelpState::ShowMissingHelp() {
  // The flag is set after the error message, so each cHelpState shows it once. The keyboard
  // summary follows on every call.
  if (!missingMessageShown_) {
    services_.ShowMessage(MissingHelpText(), MSG_ICON_ERROR, MSG_BUTTONS_OK, kMissingHelpCaption);
    missingMessageShown_ = true;
  }
  services_.ShowMessage(KeyboardSummaryText(), MSG_ICON_NONE, MSG_BUTTONS_OK,
                        kKeyboardSummaryCaption);
}
