// lumora-cli: the picture pipeline without windows, for scripting, checks and benchmarks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/autorotate.h"
#include "cli/exifcommand.h"
#include "cli/exitcodes.h"
#include "cli/fileopcommand.h"
#include "cli/framescommand.h"
#include "cli/listcommand.h"
#include "cli/optionscommand.h"
#include "cli/scriptcommand.h"
#include "cli/zoomcommand.h"
#include "image/bmp/bmpwriter.h"
#include "image/framework/loadpicture.h"
#include "shell/errors.h"
#include "support/utf.h"

namespace {

constexpr const char* kUsage =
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
    "  script check DATEI              Script lesen und seine Zeilen mit Art, Pfad und Optionen\n"
    "                                  ausgeben\n"
    "  script create ORDNER ZIEL [--subfolders] [--mask MASKE] [--max N] [--encoding A|C|U]\n"
    "                                  Script aus den Bildern eines Ordners erstellen\n"
    "  fileop copy|move|rename|delete QUELLE [ZIEL] [--yes|--no]\n"
    "                                  Datei kopieren, verschieben, umbenennen oder löschen wie\n"
    "                                  der Viewer; letzte Zeile \"Ergebnis: N\"\n"
    "  --help                          diese Übersicht\n"
    "\n"
    "Rückgabewert: 0 vollständig gelesen, 1 mit Fehlerstatus gelesen (das Gelesene wird\n"
    "trotzdem geschrieben), 2 nichts lesbar oder falsche Argumente.\n";

std::string Printable(std::u16string_view text) {
  std::string out = lm::ToUtf8(text);
  for (size_t at; (at = out.find("\r\n")) != std::string::npos;) out.replace(at, 2, " / ");
  return out;
}

std::string FlagNames(int32_t flags) {
  static constexpr struct {
    int32_t flag;
    const char* name;
  } kNames[] = {{PF_TRANSPOSE, "PF_TRANSPOSE"},
                {PF_REVERSE_LINES, "PF_REVERSE_LINES"},
                {PF_BGR, "PF_BGR"},
                {PF_MIRROR, "PF_MIRROR"}};
  std::string out;
  for (const auto& n : kNames) {
    if (!(flags & n.flag)) continue;
    if (!out.empty()) out += ' ';
    out += n.name;
  }
  return out;
}

int Usage() {
  std::fputs(kUsage, stderr);
  return kNothing;
}

void PrintStatus(FILE* out, const cPicStatus& status) {
  if (status.code == 0)
    std::fprintf(out, "Status: 0\n");
  else
    std::fprintf(out, "Status: %d %s\n", status.code, Printable(status.message).c_str());
}

int Info(const char* file) {
  // A small reduced read decodes every line (so damage shows in the status) without storing
  // the whole picture.
  cLoadRequest request;
  request.maxWidth = request.maxHeight = 64;
  const cLoadResult result = LoadPicture(lm::FromUtf8(file), request);
  std::printf("Datei: %s\n", file);
  std::printf("Beschreibung: %s\n", Printable(result.status.description).c_str());
  const fileFormat& ff = result.storedFormat;
  std::printf("Dateiformat: %d x %d, %d Bit, %d Farbbits\n", ff.width, ff.height, ff.bits,
              ff.colorBits);
  if (result.headerRead) {
    const cPicFormat& f = result.sourceFormat;
    std::printf("Ausgabeformat: %d x %d, %d Bit, Flags 0x%02X", f.width, f.height, f.bits, f.flags);
    if (f.flags) std::printf(" (%s)", FlagNames(f.flags).c_str());
    std::printf("\n");
  }
  PrintStatus(stdout, result.status);
  if (!result.headerRead) return kNothing;
  return result.status.code == 0 ? kComplete : kReadWithError;
}

bool ParseSize(const char* text, int32_t* width, int32_t* height) {
  char* end = nullptr;
  const long w = std::strtol(text, &end, 10);
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* rest = end + 1;
  const long h = std::strtol(rest, &end, 10);
  if (end == rest || *end != '\0' || w <= 0 || h <= 0 || w > 1 << 30 || h > 1 << 30) return false;
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

int Convert(int argc, char** argv) {
  const char* file = nullptr;
  const char* target = nullptr;
  cLoadRequest request;
  cAutoRotate autoRotate;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--auto-rotate") == 0) {
      autoRotate.Attach(request);
    } else if (std::strcmp(argv[i], "--max") == 0) {
      if (i + 1 >= argc || !ParseSize(argv[i + 1], &request.maxWidth, &request.maxHeight)) {
        std::fprintf(stderr, "lumora-cli: --max erwartet BREITExHÖHE, z. B. 800x600\n");
        return kNothing;
      }
      ++i;
    } else if (!file) {
      file = argv[i];
    } else if (!target) {
      target = argv[i];
    } else {
      return Usage();
    }
  }
  if (!file || !target) return Usage();

  const cLoadResult result = LoadPicture(lm::FromUtf8(file), request);
  if (result.status.code != 0)
    std::fprintf(stderr, "%s: %s\n", file, Printable(result.status.message).c_str());
  if (!result.dib || !result.dib->header()) return kNothing;

  lcPicBmpFileWriter writer;
  if (writer.CanWrite(*result.dib) != lcPicFileWriter::kCanWrite) {
    std::fprintf(stderr, "%s: Das Bildformat wird vom Dateiformat nicht unterstützt!\n", target);
    return kNothing;
  }
  if (!writer.Create(lm::FromUtf8(target))) {
    std::fprintf(stderr, "%s: Die Datei kann nicht angelegt werden!\n", target);
    return kNothing;
  }
  if (writer.Write(*result.dib) != 0 || !writer.Close()) {
    std::fprintf(stderr, "%s: Fehler beim Schreiben der Datei!\n", target);
    std::remove(target);
    return kNothing;
  }
  return result.status.code == 0 ? kComplete : kReadWithError;
}

int Main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return kComplete;
  }
  if (command == "info") return argc == 3 ? Info(argv[2]) : Usage();
  if (command == "convert") return Convert(argc - 2, argv + 2);
  if (command == "zoom") return RunZoomCommand(argc - 2, argv + 2);
  if (command == "frames") return RunFramesCommand(argc - 2, argv + 2);
  if (command == "script") return RunScriptCommand(argc - 2, argv + 2);
  if (command == "fileop") return RunFileOpCommand(argc - 2, argv + 2);
  if (command == "exif") return RunExifCommand(argc - 2, argv + 2);
  if (command == "options") return RunOptionsCommand(argc - 1, argv + 1);
  if (command == "list") return RunListCommand(argc - 2, argv + 2);
  return Usage();
}

}  // namespace

// Anything unexpected ends in the critical-error report on stderr and exit code 64.
int main(int argc, char** argv) {
  return RunGuarded([&] { return Main(argc, argv); });
}
