/*
 * Helpers shared by the lumora-cli commands. Three text filters turn UTF-16 texts into UTF-8 that
 * stays on one output line, each with its own rule for breaks and control characters. Overview and
 * PrintUsage supply the usage text and the exit code for bad calls, ParseSize reads the "BxH"
 * arguments, and WriteBmpFile saves a decoded picture through the BMP writer, reporting each
 * failure on stderr.
 */
#include "cli/clicommon.h"

#include <cstdio>
#include <cstdlib>

#include "image/bmp/bmpwriter.h"
#include "support/utf.h"

std::string OneLine(std::u16string_view text) {
  std::string out = lm::ToUtf8(text);
  // Only the pair "\r\n" is replaced, so a lone "\n" or "\r" stays. The search restarts from the
  // front, and the loop ends because " / " holds no line break. Example: "Fehler\r\nZeile 3"
  // becomes "Fehler / Zeile 3".
  for (size_t at; (at = out.find("\r\n")) != std::string::npos;) out.replace(at, 2, " / ");
  return out;
}

std::string TabField(std::u16string_view text) {
  std::string out = lm::ToUtf8(text);
  // This works on the UTF-8 bytes. These three ASCII bytes never occur inside a multi-byte UTF-8
  // sequence, so no other character is touched.
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return out;
}

std::string PlainValue(std::u16string_view text) {
  std::u16string copy(text);
  // The replacement happens before conversion, on the UTF-16 units. The units 0 and 127 lie
  // outside the range and are kept.
  for (char16_t& c : copy)
    if (c >= 1 && c <= 31) c = u' ';
  return lm::ToUtf8(copy);
}

namespace {

constexpr const char* kOverview =
    "Aufruf: lumora-cli BEFEHL ...\n"
    "\n"
    "Befehle:\n"
    "  info DATEI                      Format, Dateiformat, Ausgabeformat und Status eines Bildes\n"
    "  convert DATEI ZIEL.bmp [--max BxH] [--auto-rotate]\n"
    "                                  Bild lesen und als BMP speichern; mit --max höchstens\n"
    "                                  B x H Pixel (Verkleinerung in ganzzahligen Schritten),\n"
    "                                  mit --auto-rotate nach der EXIF-Ausrichtung gedreht\n"
    "  zoom DATEI ZIEL.bmp --size BxH [--smoothing none|bilinear|hermite|sharp-soft|soft] "
    "[--time]\n"
    "                                  Bild auf B x H Pixel zoomen und als BMP speichern\n"
    "  render DATEI ZIEL.bmp --window BxH [--rotate N] [--mirror h|v] [--zoom PROZENT] [--time]\n"
    "         [OPTIONEN ...]           Bild zeigen, wie es das Bildfenster mit B x H Pixeln\n"
    "                                  Client-Fläche zeigt, und diese Fläche als BMP speichern\n"
    "  frames DATEI ORDNER             animiertes GIF abspielen, jedes Bild als\n"
    "                                  ORDNER/frame-NNN.bmp schreiben, Verzögerungen ausgeben\n"
    "  exif DATEI [--all]              EXIF-Daten eines Bildes ausgeben (Bezeichnung, Tabulator,\n"
    "                                  Wert); mit --all auch die technischen Einträge\n"
    "  options [--config-dir ORDNER] [OPTIONEN ...]\n"
    "                                  Einstellungen wie der Viewer laden und die\n"
    "                                  Konfigurationsdatei ausgeben (ohne sie zu schreiben)\n"
    "  list ORDNER [--sort name|size|date|type] [--desc] [--mask MASKE] [--all]\n"
    "                                  Ordnerinhalt wie im Ordnerfenster: Art, Name, Größe,\n"
    "                                  Datum; --all auch Dateien ohne Bildformat\n"
    "  thumbs ORDNER ZIEL [--size N] [--no-cache] [--cache-dir ORDNER] [--auto-rotate]\n"
    "                                  Vorschaubilder der Bilder eines Ordners erstellen und als\n"
    "                                  ZIEL/NAME.bmp speichern; letzte Zeile \"Vorschaubilder: ...\"\n"
    "  script check DATEI              Script lesen und seine Zeilen mit Art, Pfad und Optionen\n"
    "                                  ausgeben\n"
    "  script create ORDNER ZIEL [--subfolders] [--mask MASKE] [--max N] [--encoding A|C|U]\n"
    "                                  Script aus den Bildern eines Ordners erstellen\n"
    "  fileop copy|move|rename|delete QUELLE [ZIEL] [--yes|--no]\n"
    "                                  Datei kopieren, verschieben, umbenennen oder löschen wie\n"
    "                                  der Viewer; letzte Zeile \"Ergebnis: N\"\n"
    "  hex DATEI                       die ersten 4096 Bytes einer Datei als Hexdump ausgeben,\n"
    "                                  wie die Hexadezimalansicht (ohne Überschrift)\n"
    "  mark MARKIERUNGSDATEI BILD... [--relative] [--remark TEXT] [--encoding A|C|U]\n"
    "                                  Zeilen für die Bilder an die Markierungsdatei anhängen\n"
    "                                  wie die Taste X\n"
    "  --help                          diese Übersicht\n"
    "\n"
    "Rückgabewert: 0 vollständig gelesen, 1 mit Fehlerstatus gelesen (das Gelesene wird\n"
    "trotzdem geschrieben), 2 nichts lesbar oder falsche Argumente.\n";

}  // namespace

const char* Overview() {
  return kOverview;
}

// Every bad call ends with kNothing, so a command can return this value directly.
int PrintUsage(const char* usage) {
  std::fputs(usage, stderr);
  return kNothing;
}

bool ParseSize(const char* text, int32_t* width, int32_t* height, long limit) {
  char* end = nullptr;
  // strtol stops at the first non-digit: for "800x600", w is 800 and end points at 'x'. Leading
  // blanks and a sign pass here and are settled by the range check below.
  const long w = std::strtol(text, &end, 10);
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* rest = end + 1;
  const long h = std::strtol(rest, &end, 10);
  // The height must run to the end of the text, so "800x600px" and "800x" fail. "0x600" and "-5x3"
  // fail the positive test. A number too large for long comes back as LONG_MAX, which any smaller
  // limit rejects.
  if (end == rest || *end != '\0' || w <= 0 || h <= 0 || w > limit || h > limit) return false;
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

bool WriteBmpFile(const lm::cDib& dib, const std::string& path) {
  lcPicBmpFileWriter writer;
  // The depth is checked first, so no file is created for a picture the BMP writer cannot take.
  if (writer.CanWrite(dib) != lcPicFileWriter::kCanWrite) {
    std::fprintf(stderr, "%s: Das Bildformat wird vom Dateiformat nicht unterstützt!\n",
                 path.c_str());
    return false;
  }
  if (!writer.Create(lm::FromUtf8(path))) {
    std::fprintf(stderr, "%s: Die Datei kann nicht angelegt werden!\n", path.c_str());
    return false;
  }
  // A file that could not be written whole never takes the place of what was there.
  if (writer.Write(dib) != 0 || !writer.Close()) {
    // This is reached when Write returns nonzero, or when it returns 0 and Close then fails. Close
    // runs only after a Write that returned 0.
    std::fprintf(stderr, "%s: Fehler beim Schreiben der Datei!\n", path.c_str());
    return false;
  }
  return true;
}
