/*
 * Builds the hexadecimal view text for a file's first kHexViewBytes bytes and prints it with LF
 * line ends.
 */
#include "cli/hexcommand.h"

#include <cstdio>
#include <string>

#include "cli/clicommon.h"
#include "fileops/hexview.h"
#include "support/nativepath.h"
#include "support/utf.h"

namespace {

constexpr const char* kHexUsage =
    "Aufruf: lumora-cli hex DATEI\n"
    "\n"
    "Gibt den Text der Hexadezimalansicht aus, wie ihn der Dialog zeigt, ohne die Überschrift:\n"
    "die ersten 4096 Bytes der Datei mit 16 Bytes je Zeile, die Meldung eines Lesefehlers und\n"
    "die Zeilen \"Angezeigt\" und \"Dateigröße\". Die Zeilen enden mit LF.\n"
    "Rückgabewert: 0 gelesen, 1 Fehler beim Lesen, 2 falsche Argumente.\n";

}  // namespace

int RunHexCommand(int argc, char** argv) {
  if (argc != 1) return PrintUsage(kHexUsage);
  const std::u16string path = lm::FromNativePath(argv[0]);
  cFileHead head;
  ReadFileHead(head, path, nullptr, kHexViewBytes);
  cHexViewTexts view;
  // A failure here is reported as lack of memory. A read error does not stop the output; the text
  // carries its message.
  if (!ComposeHexView(head, path, view)) {
    std::fprintf(stderr, "lumora-cli: %s\n", lm::ToUtf8(kHexViewNoMemory).c_str());
    return kNothing;
  }
  std::string text = lm::ToUtf8(view.text);
  // Erasing the '\r' of each "\r\n" turns "a\r\nb" into "a\nb".
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  std::fputs(text.c_str(), stdout);
  return head.result == HEAD_READ_OK ? kComplete : kReadWithError;
}
