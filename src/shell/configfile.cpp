/*
 * Reads and writes the program's configuration text files and the command line. LoadOptions resets
 * the settings, applies any location option from the command line before the files, reads the user
 * file and then the main file, and keeps those file values. It then applies the other arguments,
 * keeps the command-line values, and returns the first start argument. Saving prepares the options
 * so values given only on the command line are not stored, builds the text in a fixed order and
 * replaces the file. A file that could not be read is remembered and never written over.
 */
#include "shell/configfile.h"

#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "image/framework/readerfactory.h"
#include "support/filehandle.h"
#include "support/filesystem.h"
#include "support/paths.h"
#include "support/regularfile.h"
#include "support/replacefile.h"
#include "support/texts.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;

// The lines of LUMORA.CFG in the order they are written.
constexpr std::u16string_view kFileOrder[] = {
    u"di", u"fa", u"fb",  u"fc", u"fm", u"fts", u"fxd", u"fxe", u"hb", u"hc", u"hd",
    u"ja", u"jb", u"jr",  u"pa", u"pb", u"pc",  u"pef", u"ph",  u"pi", u"pj", u"pm",
    u"po", u"ps", u"sew", u"zb", u"zf", u"zi",  u"zj",  u"zm",  u"zs"};

// std::filesystem gets the path as UTF-8.
fs::path NativePath(std::u16string_view path) {
  return fs::path(lm::ToUtf8(path));
}

// "/a" with "b" gives "/a/b", and "/a/" does not double the slash. An empty folder gives the name
// alone.
std::u16string Join(std::u16string_view folder, std::u16string_view name) {
  std::u16string path(folder);
  if (!path.empty() && path.back() != u'/') path += u'/';
  path += name;
  return path;
}

bool IsFolder(std::u16string_view path) {
  std::error_code error;
  // With the error_code overload, a failure gives false rather than an exception.
  return fs::is_directory(NativePath(path), error);
}

bool MakeFolder(std::u16string_view path) {
  std::error_code error;
  fs::create_directories(NativePath(path), error);
  // Success is judged by whether the folder exists afterwards, so a folder that already existed
  // also counts.
  return IsFolder(path);
}

// The executable's folder: the program the system started, else the first argument.
std::u16string FindInstallationFolder(const cConfigPlaces& places,
                                      std::u16string_view firstArgument) {
  // An override wins. Otherwise the link /proc/self/exe is read, and the first argument is used
  // when that fails.
  if (!places.installDirOverride.empty()) return places.installDirOverride;
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  std::u16string path =
      !error && !exe.empty() ? lm::FromUtf8(exe.string()) : std::u16string(firstArgument);
  // The path is cut to kMaxPath before its folder part is taken.
  path.resize(std::min(path.size(), lm::kMaxPath));
  return lm::DirectoryPart(path);
}

// The folder that holds the configuration files in the user's configuration folder, or the
// empty text when there is none; created when asked to.
std::u16string UserConfigFolder(const cConfigPlaces& places, bool create) {
  // An override is used as is, with no subfolder added.
  if (!places.configDirOverride.empty()) {
    if (create) MakeFolder(places.configDirOverride);
    return places.configDirOverride;
  }
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return {};
  const std::u16string folder(reinterpret_cast<const char16_t*>(base.utf16()), base.size());
  // Only the base folder is created here. LocateConfigFile creates the subfolder when writing.
  if (create) MakeFolder(folder);
  return Join(folder, kConfigSubfolder);
}

void ReadConfigFile(cSettings& settings, std::u16string_view name, eOptionOrigin origin) {
  const cConfigFileLocation location = LocateConfigFile(settings, name, false);
  std::u16string text;
  const eConfigRead read = ReadConfigText(location.path, text);
  // Only the main file records its path and an unreadable state. A missing file is not an error
  // and simply leaves the options unchanged.
  if (name == kConfigFileName) {
    settings.configPlaces.configFilePath = location.path;
    if (read == eConfigRead::kUnreadable)
      settings.configPlaces.unreadableConfigFile = location.path;
  }
  if (read == eConfigRead::kRead)
    ApplyOptionText(settings.globalOptions, settings.windowState, text, origin);
}

std::u16string SaveErrorText(std::u16string_view path) {
  std::u16string text = u"Fehler beim Sichern Einstellungen:\n\nDie Datei \"";
  text += path;
  text +=
      u"\" konnte nicht geschrieben werden.\n\nMögliche Ursachen: Der Ordner für die "
      u"Konfigurationsdatei ist\nnicht ermittelbar, schreibgeschützt oder nicht vorhanden.";
  return text;
}

// Steps of a save after the pushed settings were dealt with: prepare, locate, write.
bool WriteConfiguration(cShellContext& context, bool atExit) {
  cSettings& settings = context.settings;
  PrepareOptionsForSave(settings, settings.globalOptions, settings.windowState);
  const cConfigFileLocation location = LocateConfigFile(settings, kConfigFileName, true);
  // A file that was there but could not be read is never written over, so its content is not lost.
  // At exit, the warning shown at start is not repeated.
  if (!settings.configPlaces.unreadableConfigFile.empty() &&
      settings.configPlaces.unreadableConfigFile == location.path) {
    // The file keeps what the program could not read; at exit that was said at start already.
    if (!atExit) ReportUnreadableConfiguration(context);
    return false;
  }
  const std::string bytes =
      EncodeConfigurationText(ConfigurationText(settings.globalOptions, settings.windowState));
  // An unusable location, such as a relative installation path, is reported like a failed write.
  if (!location.usable || !lm::WriteFileReplacing(location.path, bytes)) {
    context.services.ShowMessage(SaveErrorText(location.path), MSG_ICON_ERROR);
    return false;
  }
  settings.configPlaces.configFilePath = location.path;
  return true;
}

}  // namespace

bool IsStartArgument(std::u16string_view argument) {
  // A first character other than '/' makes a start argument. A long-form option is not one. A
  // second '/' makes a path such as "/home/x". A lone "/x" counts only when it exists on disk.
  if (argument.empty()) return false;
  if (argument[0] != u'/') return true;
  if (ClassifyToken(argument) == eTokenKind::kLongForm) return false;
  if (argument.find(u'/', 1) != std::u16string_view::npos) return true;
  std::error_code error;
  return fs::exists(NativePath(argument), error);
}

std::u16string LoadOptions(cSettings& settings, const std::vector<std::u16string>& arguments) {
  cOptions& globalOptions = settings.globalOptions;
  cConfigPlaces& places = settings.configPlaces;
  // Each load starts from defaults, so it can run again without leaving earlier values behind.
  globalOptions = cOptions();
  settings.windowState = cWindowState();
  settings.pushedOptions = cPushedOptions();
  places.configFilePath.clear();
  places.unreadableConfigFile.clear();
  ClearExtensionMapping();
  places.installationFolder =
      FindInstallationFolder(places, arguments.empty() ? u"" : arguments[0]);

  // The configuration location decides where the files are read, so it comes first.
  for (size_t i = 1; i < arguments.size(); ++i) {
    const cOptionField* field = LongFormField(arguments[i]);
    if (field && field->key == u"ac")
      ApplyOptionToken(globalOptions, settings.windowState, arguments[i],
                       eOptionOrigin::commandLinePrescan);
  }
  // The marker file in the installation folder forces configLocation 2, which makes
  // LocateConfigFile use only the installation folder, and turns automatic saving off.
  if (lm::FileExists(Join(places.installationFolder, kNoAutoFileName))) {
    globalOptions.configLocation = 2;
    globalOptions.autoSave = 0;
  }

  // The main file is read second, so its values override those of the user file.
  ReadConfigFile(settings, kUserConfigFileName, eOptionOrigin::userConfigFile);
  ReadConfigFile(settings, kConfigFileName, eOptionOrigin::configFile);
  // PrepareOptionsForSave compares this snapshot with the command-line values.
  settings.fileValues = globalOptions;

  std::u16string startArgument;
  bool haveStartArgument = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::u16string& argument = arguments[i];
    if (IsStartArgument(argument)) {
      // Only the first start argument is kept, cut to kMaxStartArgument. Later ones are skipped
      // and never applied as options.
      if (!haveStartArgument) startArgument = argument.substr(0, kMaxStartArgument);
      haveStartArgument = true;
      continue;
    }
    // The location option taken in the prescan is applied again here, in its place among the
    // others.
    ApplyOptionToken(globalOptions, settings.windowState, argument, eOptionOrigin::commandLine);
  }
  settings.commandLineValues = globalOptions;
  settings.pictureOptions = globalOptions;
  return startArgument;
}

cConfigFileLocation LocateConfigFile(const cSettings& settings, std::u16string_view name,
                                     bool forWriting) {
  const cConfigPlaces& places = settings.configPlaces;
  // Unless configLocation is 2, the user folder comes first. For writing, its path is usable when
  // the folder could be made. For reading, it is used only when the file exists there.
  if (settings.globalOptions.configLocation != 2) {
    const std::u16string folder = UserConfigFolder(places, forWriting);
    if (!folder.empty()) {
      const std::u16string path = Join(folder, name);
      if (forWriting) return {path, MakeFolder(folder)};
      if (lm::FileExists(path)) return {path, true};
    }
  }
  const std::u16string path = Join(places.installationFolder, name);
  // The fallback is the installation folder, usable only when its path is absolute.
  return {path, lm::IsAbsolutePath(path)};
}

eConfigRead ReadConfigText(std::u16string_view path, std::u16string& text) {
  text.clear();
  int error = 0;
  const lm::cUniqueFile file = lm::OpenRegularFileStream(path, &error);
  // Only ENOENT counts as missing. Any other open failure makes the file unreadable.
  if (!file) return error == ENOENT ? eConfigRead::kMissing : eConfigRead::kUnreadable;
  int c = std::fgetc(file.Get());
  // Reading stops at the end of the file, at byte 0x1A, or after kMaxConfigText characters. A
  // "\r\n" pair becomes one '\n', using one byte of lookahead.
  while (c != EOF && c != 0x1A && text.size() < kMaxConfigText) {
    int next = std::fgetc(file.Get());
    if (c == '\r' && next == '\n') {
      c = '\n';
      next = std::fgetc(file.Get());
    }
    text += lm::AnsiCharToWide(static_cast<unsigned char>(c));
    c = next;
  }
  // A read error throws away what was read, so half a file is never applied.
  if (std::ferror(file.Get()) != 0) {
    text.clear();
    return eConfigRead::kUnreadable;
  }
  return eConfigRead::kRead;
}

void ReportUnreadableConfiguration(cShellContext& context) {
  const std::u16string& path = context.settings.configPlaces.unreadableConfigFile;
  if (path.empty()) return;
  std::u16string text = u"Die Konfigurationsdatei \"";
  text += path;
  text +=
      u"\" ist vorhanden, kann aber nicht gelesen werden.\n\nDie Einstellungen aus dieser Datei "
      u"werden in diesem Programmlauf nicht verwendet, und die Datei wird nicht überschrieben.";
  context.services.ShowMessage(text, MSG_ICON_WARNING);
}

void cOptSerialAccumulator::AddLine(std::u16string_view line) {
  // Written in the same "/...\r\n" form as the option lines, because the accumulator appends to
  // the same text.
  text_ += u'/';
  text_ += line;
  text_ += u"\r\n";
}

std::u16string ConfigurationText(const cOptions& options, const cWindowState& state) {
  std::u16string text;
  // Lines are written in kFileOrder, for example "/di:value\r\n". A key with no field, or whose
  // value FormatOptionValue declines, is left out.
  for (std::u16string_view key : kFileOrder) {
    const cOptionField* field = FindOptionField(key);
    std::u16string value;
    if (!field || !FormatOptionValue(*field, options, value)) continue;
    text += u'/';
    text += key;
    text += u':';
    text += value;
    text += u"\r\n";
  }
  cOptSerialAccumulator accumulator(text);
  WriteWindowState(state, accumulator);
  return text;
}

std::string EncodeConfigurationText(std::u16string_view text) {
  return lm::WideToAnsi(text);
}

void PrepareOptionsForSave(const cSettings& settings, cOptions& live, cWindowState& state) {
  if (live.saveOverrides != 1) {
    const cOptions& fileValues = settings.fileValues;
    const cOptions& commandLineValues = settings.commandLineValues;
    for (const cOptionField& field : OptionFields()) {
      if (field.persistent && !field.Equal(fileValues, commandLineValues) &&
          field.Equal(live, commandLineValues))
        field.Copy(live, fileValues);
    }
  }
  if (live.autoZoomMode == -4) live.autoZoomMode = 0;

  const cWindowPlacement& captured = state.capturedPlacement;
  // The captured placement replaces the saved one, except when the size came from the command
  // line, saveOverrides is 0 and the captured size equals that geometry.
  if (captured.valid) {
    const cWindowGeometry& geometry = live.mainWindowGeometry;
    const bool keepSaved = (geometry.flags & GEOMETRY_FROM_COMMAND_LINE) &&
                           live.saveOverrides == 0 &&
                           captured.right - captured.left == geometry.width &&
                           captured.bottom - captured.top == geometry.height;
    if (!keepSaved) state.mainWindowPlacement = captured;
  }
}

std::string PreviewConfigurationFile(const cSettings& settings) {
  const cPushedOptions& pushed = settings.pushedOptions;
  // Works on copies and uses the pushed settings when present, so the preview matches what
  // SaveOptions would write.
  cOptions live = pushed.inUse ? pushed.options : settings.globalOptions;
  cWindowState state = settings.windowState;
  PrepareOptionsForSave(settings, live, state);
  return EncodeConfigurationText(ConfigurationText(live, state));
}

bool SaveOptions(cShellContext& context) {
  cSettings& settings = context.settings;
  const auto& collector = settings.configPlaces.windowStateCollector;
  // A script's options stay out of the file: the settings from before the script are saved.
  const bool swapped = settings.pushedOptions.inUse;
  // The settings from before the script are swapped in for the write and swapped back afterwards.
  // There is no early return in between, so they are restored even when the write fails.
  if (swapped) std::swap(settings.globalOptions, settings.pushedOptions.options);
  if (collector) collector(false);
  const bool saved = WriteConfiguration(context, false);
  if (swapped) std::swap(settings.globalOptions, settings.pushedOptions.options);
  return saved;
}

bool SaveOptionsAtExit(cShellContext& context) {
  cSettings& settings = context.settings;
  // At exit the settings are popped for good rather than swapped.
  PopOptions(settings);
  if (settings.configPlaces.windowStateCollector) settings.configPlaces.windowStateCollector(true);
  // Without automatic saving, nothing is written, and the result still counts as success.
  if (settings.globalOptions.autoSave != 1) return true;
  return WriteConfiguration(context, true);
}

std::u16string_view SaveCommandText(const cSettings& settings) {
  return settings.globalOptions.autoSave == 1 ? u"Einstellungen jetzt speichern"
                                              : u"Einstellungen speichern (Autom. aus)";
}

void SetWindowStateCollector(cSettings& settings, std::function<void(bool atExit)> collector) {
  settings.configPlaces.windowStateCollector = std::move(collector);
}

const std::u16string& ConfigFilePath(const cSettings& settings) {
  return settings.configPlaces.configFilePath;
}

int ConfigLocationSetting(const cSettings& settings) {
  return settings.globalOptions.configLocation;
}

void SetConfigDirOverride(cSettings& settings, std::u16string_view folder) {
  std::u16string& folderOverride = settings.configPlaces.configDirOverride;
  folderOverride = folder;
  // A given folder is turned into a full path, while an empty one clears the override.
  if (!folderOverride.empty()) lm::MakeFullPath(folderOverride);
}

const std::u16string& ConfigDirOverride(const cSettings& settings) {
  return settings.configPlaces.configDirOverride;
}

bool ConsumeConfigDirArgument(cSettings& settings, std::vector<std::string>& args) {
  constexpr std::string_view kSwitch = "--config-dir";
  // Takes both "--config-dir X" and "--config-dir=X" and removes them from args. A missing or
  // empty value gives false. A later occurrence overrides an earlier one, and i does not advance
  // after an erase.
  for (size_t i = 0; i < args.size();) {
    const std::string_view arg = args[i];
    if (arg == kSwitch) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      SetConfigDirOverride(settings, lm::FromUtf8(args[i + 1]));
      args.erase(args.begin() + i, args.begin() + i + 2);
    } else if (arg.starts_with(kSwitch) && arg.size() > kSwitch.size() &&
               arg[kSwitch.size()] == '=') {
      if (arg.size() == kSwitch.size() + 1) return false;
      SetConfigDirOverride(settings, lm::FromUtf8(arg.substr(kSwitch.size() + 1)));
      args.erase(args.begin() + i);
    } else {
      ++i;
    }
  }
  return true;
}

void SetInstallDirOverride(cSettings& settings, std::u16string_view folder) {
  settings.configPlaces.installDirOverride = folder;
}

const std::u16string& InstallationFolder(const cSettings& settings) {
  return settings.configPlaces.installationFolder;
}
