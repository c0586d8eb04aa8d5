/*
 * Maps the print spooler's negative error codes to reasons and puts the general failure line
 * before a reason.
 */
#include "shell/printtexts.h"

std::u16string_view PrintSpoolerReason(int code) {
  switch (code) {
    case -1:
      return u"Allgemeiner Fehler des Drucksystems";
    case -2:
      return u"Abbruch durch Anwendung";
    case -3:
      return u"Abbruch durch Benutzer";
    case -4:
      return u"Nicht genügend Plattenplatz vorhanden";
    case -5:
      return u"Nicht genügend Hauptspeicher verfügbar";
    // Zero, positive codes and codes below -5 all get the unknown-error reason.
    default:
      return u"Unbekannter Fehler des Drucksystems";
  }
}

std::u16string PrintFailedMessage(std::u16string_view reason) {
  std::u16string text(kPrintFailed);
  text += reason;
  return text;
}
