// The German texts of the file actions, QuickAction, renaming and undo, and how their "%s" and
// "%d" are filled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fileactiontext {

// Finding the target.
inline constexpr std::u16string_view kError = u"Fehler";
// Shown both for `FILE_ACTION_NAME_TOO_LONG` and when a name chosen in the save dialog is too
// long.
inline constexpr std::u16string_view kTooLong = u"Der Zielname (Pfad- + Dateiname) ist zu lang";
inline constexpr std::u16string_view kCopyTitle = u"Datei kopieren nach...";
inline constexpr std::u16string_view kMoveTitle = u"Datei verschieben nach...";
// Filled in order with the verb (`kQuickCopy` or `kQuickMove`), the file name, the source folder
// and the target folder.
inline constexpr std::u16string_view kQuickQuestion = u"%s Datei \"%s\"\n\nvon:  %s\n\nnach: %s?";
inline constexpr std::u16string_view kQuickCopy = u"Kopieren";
inline constexpr std::u16string_view kQuickMove = u"Verschieben";
inline constexpr std::u16string_view kQuickCopyCaption = u"Datei kopieren";
inline constexpr std::u16string_view kQuickMoveCaption = u"Datei verschieben";

// The questions while the file is transferred.
inline constexpr std::u16string_view kReplaceQuestion =
    u"Im Zielordner ist bereits eine Datei namens \"%s\" vorhanden.\n\nSoll die vorhandene "
    u"Datei\n\n    %s, geändert am %s\n\ndurch diese Datei ersetzt werden?\n\n    %s, "
    u"geändert am %s";
// Caption of `kReplaceQuestion`, whose five values are the file name, then the size and date of
// the existing file, then those of the replacing file.
inline constexpr std::u16string_view kReplaceCaption = u"Datei ersetzen";
// Filled with the file name alone. It is asked when the file cannot go to the trash.
inline constexpr std::u16string_view kDeleteForGoodQuestion =
    u"Die Datei \"%s\" kann nicht in den Papierkorb verschoben werden.\n\nSoll sie "
    u"endgültig gelöscht werden?";
inline constexpr std::u16string_view kDeleteCaption = u"Datei löschen";
// Appended by `Bytes`; the leading space separates it from the digits.
inline constexpr std::u16string_view kBytes = u" Bytes";

// How an action ended badly.
inline constexpr std::u16string_view kFailure = u"Die Datei \"%s\" konnte nicht %s werden.\n\n%s";
// The participle of each action kind (index FILE_ACTION_*), filled into kFailure.
inline constexpr std::u16string_view kFailureWhat[] = {u"", u"kopiert", u"verschoben", u"gelöscht",
                                                       u"umbenannt"};
// Caption of `kFailure`, which takes the source path, the participle from `kFailureWhat`, and the
// system's error text.
inline constexpr std::u16string_view kFailureCaption = u"Fehler bei Dateiaktion";
// Filled with the file name only, not the whole path.
inline constexpr std::u16string_view kNoSource =
    u"Die Datei \"%s\" \nist nicht vorhanden oder nicht verfügbar.";
// Filled with the kind, the target mode, the result code, the stage, the source and the target.
// `Fill` treats "%d" and "%s" alike, so all six values are strings.
inline constexpr std::u16string_view kInternal =
    u"Interner Fehler bei Dateiaktion:\n\nFunc: %d-%d  RC: %d  Prog: %d\nQuelle: %s\nZiel: %s";

// QuickAction.
inline constexpr std::u16string_view kTargetMissing =
    u"Der angegebene Zielordner ist nicht vorhanden oder nicht verfügbar.\n QuickAction "
    u"funktioniert nur mit existierenden und verfügbaren Zielordnern.";
inline constexpr std::u16string_view kNoTarget =
    u"Es wurde kein Zielordner angegeben.\n Für QuickAction ist die Angabe eines "
    u"Zielordners unbedingt erforderlich.";
inline constexpr std::u16string_view kTargetNotAbsolute =
    u"Es wurde kein gültiger Zielordner angegeben.\nDer Name muss absolut (d.h. mit "
    u"Laufwerksbuchstaben) angegeben werden";
inline constexpr std::u16string_view kTargetCaption = u"Ungültiger Zielordner";

// Renaming.
inline constexpr std::u16string_view kRenameCaption = u"Fehler beim Umbenennen";
inline constexpr std::u16string_view kNameMissing =
    u"Der neue Dateiname fehlt.\nDas Eingabefeld für den neuen Namen wurde nicht "
    u"ausgefüllt.";
// Its single "%d" takes the largest allowed number of characters.
inline constexpr std::u16string_view kNameTooLong =
    u"Der neue Dateiname ist zu lang.\nEr darf maximal %d Zeichen lang sein.";
inline constexpr std::u16string_view kNameInvalid =
    u"Der neue Dateiname enhält ungültige Zeichen.\n Folgende Zeichen sind in "
    u"Dateinamen nicht erlaubt:\n                          / \\ < > | : * ?";
inline constexpr std::u16string_view kNameUnchanged = u"Alter und neuer Name sind identisch.";
// Takes the old extension, the new extension and the whole new name, in that order.
inline constexpr std::u16string_view kExtensionCutQuestion =
    u"Der Zielname (Pfad- + Dateiname) ist möglicherweise zu lang und am Ende "
    u"abgeschnitten worden. Die Dateinamenserweiterung hat sich (deshalb?) von "
    u"\"%s\" in \"%s\" geändert.\n\nDer neue (abgeschnittene?) Name ist:\n\n%s\n\n"
    u"Wollen Sie wirklich diesen neuen Namen für die Datei verwenden?";
// Takes the old and the new extension.
inline constexpr std::u16string_view kExtensionQuestion =
    u"Die Dateinamenserweiterung soll von \"%s\" in \"%s\" geändert werden.\n"
    u"Dadurch wird die Datei möglicherweise unbrauchbar.\n\nMöchten Sie trotzdem "
    u"ändern?";
inline constexpr std::u16string_view kExtensionCaption = u"Typänderung";

// Undo.
inline constexpr std::u16string_view kUndoQuestion =
    u"Verschiebung Datei \"%s\"\n\nvon: %s\n\nnach: %s\n\nwieder rückgängig machen?";
// Caption of `kUndoQuestion`, filled with the file name, the folder it came from, and the path
// where it now lies.
inline constexpr std::u16string_view kUndoCaption = u"Verschiebung rückgängig machen";
// Shown, under `kUndoErrorCaption`, whenever an undo did not bring the file back.
inline constexpr std::u16string_view kUndoImpossible = u"Rückgängig-Funktion nicht möglich.";
inline constexpr std::u16string_view kUndoErrorCaption = u"Fehler bei Rückgängig-Funktion";

// Replaces the %s and %d of text in order.
std::u16string Fill(std::u16string_view text, const std::vector<std::u16string>& values);
// A number in decimal.
std::u16string Number(long long value);
// Bytes with a dot between thousands, and " Bytes".
std::u16string Bytes(uint64_t value);

}  // namespace fileactiontext
