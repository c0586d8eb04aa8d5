// The configuration files: loading the settings at start (files, then the command line), finding
// the files, reading them, and writing LUMORA.CFG byte for byte.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/options.h"
#include "shell/optiontext.h"
#include "shell/settings.h"
#include "shell/shellcontext.h"

inline constexpr std::u16string_view kConfigFileName = u"LUMORA.CFG";
inline constexpr std::u16string_view kUserConfigFileName = u"LUMORA.CFU";
inline constexpr std::u16string_view kNoAutoFileName = u"NoAuto.cfg";
// The folder below the user's configuration folder that holds the files.
inline constexpr std::u16string_view kConfigSubfolder = u"LUMORA";
// The longest text read from a configuration file.
inline constexpr size_t kMaxConfigText = 4095;
// The longest start argument.
inline constexpr size_t kMaxStartArgument = 260;

// Loads the settings at start: the command line's configuration location, "NoAuto.cfg" beside
// the program, LUMORA.CFU and LUMORA.CFG, then the command line. arguments are the program's
// arguments as the system split them, the program itself first; each one is one option token.
// Sets globalOptions, pictureOptions, fileValues, commandLineValues and the window state of
// settings. Returns the start argument (the first argument that names no option), or the empty
// text.
std::u16string LoadOptions(cSettings& settings, const std::vector<std::u16string>& arguments);

// Whether a command-line argument is the start argument rather than an option token. Paths start
// with "/" here, so an argument that is not of the long form "/key:value" counts as a path when
// it holds another "/" or names something that exists.
bool IsStartArgument(std::u16string_view argument);

struct cConfigFileLocation {
  std::u16string path;
  bool usable = false;
};
// Where a configuration file is read from or written to: the user's configuration folder
// (subfolder "LUMORA") unless configLocation is 2, else, or when reading finds no file there,
// the installation folder.
cConfigFileLocation LocateConfigFile(const cSettings& settings, std::u16string_view name,
                                     bool forWriting);

// Saves the settings now (command 1028); false after the error message, shown through the
// context's services.
bool SaveOptions(cShellContext& context);
// Saves at exit when autoSave is on; a script's pushed settings are popped for good first.
bool SaveOptionsAtExit(cShellContext& context);
// The text of command 1028 for the current autoSave setting.
std::u16string_view SaveCommandText(const cSettings& settings);

// Called by SaveOptions (atExit false) and SaveOptionsAtExit (true) before anything is written,
// so that the windows can store their placement, splitter position and print settings into
// the window state.
void SetWindowStateCollector(cSettings& settings, std::function<void(bool atExit)> collector);

// The path of LUMORA.CFG last read or written, for the program information.
const std::u16string& ConfigFilePath(const cSettings& settings);
// The configuration location setting (1 user's folder, 2 installation folder).
int ConfigLocationSetting(const cSettings& settings);

// The folder that holds the configuration files instead of the user's configuration folder
// (the files lie directly in it); the empty text restores the user's folder.
void SetConfigDirOverride(cSettings& settings, std::u16string_view folder);
const std::u16string& ConfigDirOverride(const cSettings& settings);
// Removes "--config-dir ORDNER" (or "--config-dir=ORDNER") from the program's arguments and
// makes that folder hold the configuration files. False when the folder is missing after the
// switch.
bool ConsumeConfigDirArgument(cSettings& settings, std::vector<std::string>& args);
// The installation folder instead of the executable's folder (for tests); empty: the real one.
void SetInstallDirOverride(cSettings& settings, std::u16string_view folder);
// The installation folder found by the last LoadOptions.
const std::u16string& InstallationFolder(const cSettings& settings);

enum class eConfigRead {
  kRead,
  kMissing,     // no file of that name
  kUnreadable,  // there, but not a regular file, or it cannot be opened or read
};
// The text of a configuration file as it is applied: read as Windows-1252, CR LF as "\n", up to
// a Ctrl-Z or kMaxConfigText characters. text is empty unless the file was read.
eConfigRead ReadConfigText(std::u16string_view path, std::u16string& text);

// Shows, once, that LUMORA.CFG could not be read at start and will not be saved over; nothing
// when it was read or is missing. Called when the program's message service is in place.
void ReportUnreadableConfiguration(cShellContext& context);

// Collects window-state lines into the text of a configuration file.
class cOptSerialAccumulator : public cSerialAccumulator {
 public:
  explicit cOptSerialAccumulator(std::u16string& text) : text_(text) {}
  void AddLine(std::u16string_view line) override;

 private:
  std::u16string& text_;
};

// The text of LUMORA.CFG for the settings and window state, lines ending in CR LF.
std::u16string ConfigurationText(const cOptions& options, const cWindowState& state);
// The bytes of the file: the text in Windows-1252.
std::string EncodeConfigurationText(std::u16string_view text);
// What a save changes before writing: command-line overrides undone (unless saveOverrides; the
// file and command-line values of settings tell which), the fixed zoom factor mode turned into
// natural size, the captured window placement taken over.
void PrepareOptionsForSave(const cSettings& settings, cOptions& live, cWindowState& state);
// The bytes SaveOptions would write now, leaving every setting as it is.
std::string PreviewConfigurationFile(const cSettings& settings);
