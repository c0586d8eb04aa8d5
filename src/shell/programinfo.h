// The text of "Programm&information": the program and its call, the configuration files and
// their settings, the paint speed measured so far, and the machine and libraries it runs with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/codecversions.h"
#include "shell/displayinfo.h"

struct cSettings;

// One screen as the window system reports it.
struct cScreenFacts {
  std::u16string name;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;  // bits per pixel
};

// What the window side knows of the program and the machine.
struct cProgramFacts {
  std::u16string executablePath;
  std::u16string commandLine;
  // The paint-speed model's figures: kilopixels painted in milliseconds.
  int64_t paintKilopixels = 1024;
  int64_t paintMilliseconds = 30;
  cMemoryStatus memory;
  std::vector<cScreenFacts> screens;
  std::u16string qtRuntimeVersion;
  std::u16string qtBuildVersion;
  std::vector<cCodecVersion> codecs;
  std::u16string helpFolder;  // empty: the help pages were not found
};

// The text box's title and label.
inline constexpr char16_t kProgramInformationTitle[] = u"Programminfo";
inline constexpr char16_t kProgramInformationLabel[] = u"Programminformationen";

// The lines of the text, each ending in "\r\n". Locating the configuration file for writing
// creates its folder when it is missing.
std::u16string ProgramInformationText(const cSettings& settings, const cProgramFacts& facts);
