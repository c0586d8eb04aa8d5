/*
 * Builds the program-information text as label-and-value lines in a fixed order, separated by
 * blank lines into four groups: the program and its configuration, memory and screens, library
 * versions, and the help folder. cLines collects the text and Take moves it out at the end; small
 * helpers format numbers, whole megabytes, the paint speed and each screen.
 */
#include "shell/programinfo.h"

#include <string>
#include <string_view>
#include <utility>

#include "shell/configfile.h"
#include "shell/settings.h"
#include "support/numbers.h"
#include "support/utf.h"

namespace {

class cLines {
 public:
  void Add(std::u16string_view label, std::u16string_view value) {
    text_ += label;
    text_ += value;
    text_ += u"\r\n";
  }
  void Gap() { text_ += u"\r\n"; }
  // The moved-from text_ is left valid but unspecified, so Take is meant to be the last call.
  std::u16string Take() { return std::move(text_); }

 private:
  std::u16string text_;
};

std::u16string Number(int64_t value) {
  return lm::FromUtf8(std::to_string(value));
}

std::u16string Megabytes(uint64_t bytes) {
  // Rounds down to whole megabytes: 1610612736 bytes give 1536 MB.
  return lm::FormatGroupedUInt64(bytes / 1048576) + u" MB";
}

// Values other than 0 and 1 show "?".
std::u16string_view AutoSaveText(int32_t autoSave) {
  switch (autoSave) {
    case 0:
      return u"aus";
    case 1:
      return u"an";
    default:
      return u"?";
  }
}

std::u16string_view ConfigLocationText(int32_t location) {
  switch (location) {
    case 1:
      return u"Lokale Anwendungsdaten";
    case 2:
      return u"Programmordner";
    default:
      return u"?";
  }
}

// "%u ms   (%u ms / %ld MP)": the time for one megapixel, then the measure it comes from.
std::u16string PaintSpeedText(const cProgramFacts& facts) {
  // A count of zero or less is divided as 1 so the division cannot fail; the MP figure in
  // parentheses still shows the count itself.
  const int64_t kilopixels = facts.paintKilopixels > 0 ? facts.paintKilopixels : 1;
  // The defaults, 1024 kilopixels in 30 ms, give 1024 * 30 / 1024 = 30 ms per megapixel and "(30
  // ms / 1 MP)".
  const int64_t perMegapixel = 1024 * facts.paintMilliseconds / kilopixels;
  return Number(perMegapixel) + u" ms   (" + Number(facts.paintMilliseconds) + u" ms / " +
         Number(facts.paintKilopixels / 1024) + u" MP)";
}

std::u16string ScreenText(const cScreenFacts& screen) {
  std::u16string text = Number(screen.width) + u" x " + Number(screen.height) + u" Pixel, " +
                        Number(screen.depth) + u" Bit, Position " + Number(screen.x) + u"," +
                        Number(screen.y);
  // The name is added only when the window system gave one.
  if (!screen.name.empty()) text += u" (" + screen.name + u")";
  return text;
}

}  // namespace

std::u16string ProgramInformationText(const cSettings& settings, const cProgramFacts& facts) {
  const cOptions& options = settings.globalOptions;
  cLines lines;
  lines.Add(u"Programm: ", facts.executablePath);
  lines.Add(u"Aufruf: ", facts.commandLine);
  lines.Add(u"Konfigdatei (Lesen): ", LocateConfigFile(settings, kConfigFileName, false).path);
  // This lookup may create the configuration folder, so only building this text can already change
  // the disk.
  lines.Add(u"Konfigdatei (Schreiben): ", LocateConfigFile(settings, kConfigFileName, true).path);
  lines.Add(u"Automatische Sicherung: ", AutoSaveText(options.autoSave));
  lines.Add(u"Ort für Konfigdatei: ", ConfigLocationText(options.configLocation));
  lines.Add(u"Konversionszeit pro Megapixel: ", PaintSpeedText(facts));
  lines.Gap();
  lines.Add(u"Arbeitsspeicher: ", Megabytes(facts.memory.totalPhysical) + u", davon frei " +
                                      Megabytes(facts.memory.availablePhysical));
  lines.Add(u"Adressraum: ", Megabytes(facts.memory.totalVirtual) + u", davon frei " +
                                 Megabytes(facts.memory.availableVirtual));
  // The memory left for pictures, worked out by AvailableMemoryBytes from the machine's figures
  // and the configured limit in MB.
  lines.Add(u"Speicher für Bilder: ",
            Megabytes(AvailableMemoryBytes(facts.memory, options.memoryLimitMb)));
  lines.Add(u"Bildschirme: ", Number(static_cast<int64_t>(facts.screens.size())));
  // Screens are numbered from 1 in their labels, in the order facts lists them.
  for (size_t i = 0; i < facts.screens.size(); ++i)
    lines.Add(u"Bildschirm " + Number(static_cast<int64_t>(i + 1)) + u": ",
              ScreenText(facts.screens[i]));
  lines.Gap();
  lines.Add(u"Qt: ", facts.qtRuntimeVersion + u" (übersetzt mit " + facts.qtBuildVersion + u")");
  // One line for each codec library, labelled with its library name.
  for (const cCodecVersion& codec : facts.codecs) lines.Add(codec.library + u": ", codec.version);
  lines.Gap();
  // An empty help folder reads as "nicht gefunden" rather than an empty value.
  lines.Add(u"Hilfeseiten: ", facts.helpFolder.empty() ? std::u16string(u"nicht gefunden")
                                                         : facts.helpFolder);
  return lines.Take();
}
