/*
 * Tests how options are loaded and saved. LoadOptions reads the user's LUMORA.CFU first, then
 * LUMORA.CFG from the user folder or the program folder, then the command line, and returns the
 * first start argument. SaveOptions writes LUMORA.CFG in a fixed line order and reports a failure
 * through the scripted message service without leaving an extra file in the folder. The fixture
 * points both folders into a temporary directory, and each test loads before it saves.
 * Command-line overrides, pushed script options and an unreadable file are kept out of what gets
 * written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "helpers/environment.h"
#include "helpers/filesizelimit.h"
#include "helpers/tempdir.h"
#include "image/framework/readerfactory.h"
#include "shell/configfile.h"
#include "shell/messageservice.h"
#include "support/utf.h"

namespace fs = std::filesystem;

namespace {

// LUMORA.CFG of a run without any configuration file.
const std::string kDefaultFile =
    "/di:6\r\n/fa:0\r\n/fb:f\r\n/fc:1\r\n/fm:l\r\n/fts:100\r\n/fxd:1\r\n/fxe:lmscript\r\n"
    "/hb:1\r\n/hc:1\r\n/hd:0\r\n/ja:0\r\n/jb:0\r\n/jr:0\r\n/pa:1\r\n/pb:808080\r\n/pc:0\r\n"
    "/pef:1\r\n/ph:1\r\n/pi:1\r\n/pj:0\r\n/pm:w\r\n/po:0\r\n/ps:1\r\n/sew:a\r\n/zb:100\r\n"
    "/zf:100\r\n/zi:2\r\n/zj:1adu\r\n/zm:l\r\n/zs:1\r\n";

// Every written line away from its default, an ANSI character, and all window-state lines.
const std::string kFullFile =
    "/di:2.5\r\n/fa:1\r\n/fb:0\r\n/fc:0\r\n/fm:t\r\n/fts:240\r\n/fxd:0\r\n/fxe:bild\xe4\r\n"
    "/hb:0\r\n/hc:0\r\n/hd:1\r\n/ja:1\r\n/jb:1\r\n/jr:hv\r\n/pa:0\r\n/pb:ff\r\n/pc:a0b0c\r\n"
    "/pef:0\r\n/ph:3\r\n/pi:2\r\n/pj:1\r\n/pm:s\r\n/po:1\r\n/ps:9,pd,fn,ma\r\n/sew:u\r\n"
    "/zb:150\r\n/zf:250\r\n/zi:5\r\n/zj:0\r\n/zm:h\r\n/zs:3\r\n"
    "/$wpl0:0,1,-1,-1,-8,-8,10,20,810,620,10\r\n/$spl0:250,1\r\n"
    "/$pro0:3,100,100,100,100,0,0,7\r\n";

// Converts to UTF-8 so that the values can be compared with fs::path::string() and print readably
// when a check fails.
std::string Utf8(std::u16string_view text) {
  return lm::ToUtf8(text);
}

// Appends CR LF, the line end that saves use, so searching for "/zf:300" cannot match a longer
// value such as "/zf:3000".
std::string Line(const std::string& line) {
  return line + "\r\n";
}

class ConfigFile : public ::testing::Test {
 protected:
  // Only the install folder is created here; the config folder stays absent until a save makes it.
  // The overrides must be set before any Load.
  void SetUp() override {
    fs::create_directories(install_);
    SetConfigDirOverride(settings_, lmtest::U16(config_));
    SetInstallDirOverride(settings_, lmtest::U16(install_));
    context_.services.SetMessages(&messages_);
  }
  // The extension table of the reader factory is the process's own.
  void TearDown() override { ClearExtensionMapping(); }

  // Loads with the arguments after the program.
  std::u16string Load(std::vector<std::u16string> arguments = {}) {
    // LoadOptions takes the whole argument vector with the program name first, so the name is put
    // in front of the test's arguments.
    arguments.insert(arguments.begin(), u"lumora");
    return LoadOptions(settings_, arguments);
  }
  static void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(lmtest::WriteFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end())));
  }
  // Reads raw bytes without converting line ends, so the comparisons check CR LF exactly.
  static std::string Get(const fs::path& path) {
    const std::vector<uint8_t> bytes = lmtest::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
  }
  fs::path UserCfg() const { return config_ / "LUMORA.CFG"; }
  fs::path InstallCfg() const { return install_ / "LUMORA.CFG"; }
  // The save error message for a path.
  static std::string SaveError(const fs::path& path) {
    return "Fehler beim Sichern Einstellungen:\n\nDie Datei \"" + path.string() +
           "\" konnte nicht geschrieben werden.\n\nMögliche Ursachen: Der Ordner für die "
           "Konfigurationsdatei ist\nnicht ermittelbar, schreibgeschützt oder nicht vorhanden.";
  }

  lmtest::cTempDir temp_;
  // Declared after temp_ so that the temporary directory exists when this path is built.
  fs::path config_ = temp_.Path() / "config";  // created by the first save
  fs::path install_ = temp_.Path() / "install";
  cScriptedMessageService messages_;
  cShellContext context_;
  // A reference into context_, so SaveOptions(context_) and the functions taking settings_ act on
  // the same settings.
  cSettings& settings_ = context_.settings;
};

TEST_F(ConfigFile, DefaultsWithoutAnyFileAndTheFirstSave) {
  // An empty return means that no start argument was given.
  EXPECT_EQ(Load(), u"");
  EXPECT_EQ(settings_.globalOptions, cOptions());
  EXPECT_EQ(settings_.pictureOptions, cOptions());
  EXPECT_EQ(settings_.fileValues, cOptions());
  EXPECT_EQ(settings_.windowState, cWindowState());
  EXPECT_EQ(Utf8(ConfigFilePath(settings_)),
            InstallCfg().string());  // nothing found in the user folder
  EXPECT_EQ(Utf8(SaveCommandText(settings_)), "Einstellungen jetzt speichern");

  // The first save creates the config folder; the entry count of 1 shows that nothing besides
  // LUMORA.CFG remains there, and the install file is never made.
  ASSERT_TRUE(SaveOptions(context_));
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(Get(UserCfg()), kDefaultFile);
  EXPECT_EQ(Utf8(ConfigFilePath(settings_)), UserCfg().string());
  EXPECT_EQ(std::distance(fs::directory_iterator(config_), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(InstallCfg()));
}

TEST_F(ConfigFile, UsersConfigurationFolderHoldsTheSubfolder) {
  const fs::path base = temp_.Path() / "xdg";
  bool ok = false;
  {
    // The scoped environment restores XDG_CONFIG_HOME when the block ends, so the save has to
    // happen inside the block; the empty override makes the lookup use the variable.
    lmtest::cScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", base.string());
    SetConfigDirOverride(settings_, u"");
    Load();
    ok = SaveOptions(context_);
  }
  EXPECT_TRUE(ok);
  EXPECT_EQ(Get(base / "LUMORA" / "LUMORA.CFG"), kDefaultFile);
  EXPECT_EQ(Utf8(ConfigFilePath(settings_)), (base / "LUMORA" / "LUMORA.CFG").string());
}

TEST_F(ConfigFile, InstallationFolderMustBeAbsoluteForWriting) {
  // With /ac:p choosing the program folder, a relative install folder still gives a joined path,
  // but it is marked unusable and the save fails with one message.
  SetInstallDirOverride(settings_, u"relative/folder");
  Load({u"/ac:p"});
  const cConfigFileLocation location = LocateConfigFile(settings_, u"LUMORA.CFG", true);
  EXPECT_EQ(Utf8(location.path), "relative/folder/LUMORA.CFG");
  EXPECT_FALSE(location.usable);
  EXPECT_FALSE(SaveOptions(context_));
  EXPECT_EQ(messages_.messages.size(), 1u);

  SetInstallDirOverride(settings_, lmtest::U16(install_));
  Load({u"/ac:p"});
  EXPECT_EQ(Utf8(LocateConfigFile(settings_, u"LUMORA.CFU", false).path),
            (install_ / "LUMORA.CFU").string());
  EXPECT_TRUE(LocateConfigFile(settings_, u"LUMORA.CFG", true).usable);
}

TEST_F(ConfigFile, FullFileIsWrittenBackByteForByte) {
  // Each value in kFullFile differs from its default, so writing it back byte for byte shows that
  // every line is both read and written. PreviewConfigurationFile yields the same text without
  // writing.
  Put(UserCfg(), kFullFile);
  Load();
  EXPECT_EQ(Utf8(settings_.globalOptions.scriptExtension), "bildä");
  EXPECT_EQ(settings_.globalOptions.slideShowIntervalMs, 2500);
  EXPECT_EQ(settings_.globalOptions.statusLineItems, 0x400021);
  EXPECT_EQ(settings_.windowState.splitterPosition, 250);
  EXPECT_EQ(Utf8(ConfigFilePath(settings_)), UserCfg().string());
  ASSERT_TRUE(SaveOptions(context_));
  EXPECT_EQ(Get(UserCfg()), kFullFile);
  EXPECT_EQ(PreviewConfigurationFile(settings_), kFullFile);
}

TEST_F(ConfigFile, LinesAreWrittenInTheirOwnOrder) {
  // The lines here are separated by blanks and LF. "/di:0,25" is read as 0.25 s and written as
  // "/di:0.25"; /ha and /wu set the values checked below but are not among the written lines; the
  // /$spl0 line is written after all option lines.
  Put(UserCfg(), "/zs:2 /di:0,25 /ha:0 /wu:1\n/$spl0:7,1 /zm:f");
  Load();
  EXPECT_EQ(settings_.globalOptions.asyncFileRead, 0);
  EXPECT_EQ(settings_.globalOptions.undocumentedMode, 1);
  std::string expected = kDefaultFile;
  expected.replace(expected.find("/di:6"), 5, "/di:0.25");
  expected.replace(expected.find("/zm:l"), 5, "/zm:0");  // the fixed factor is saved as 100 %
  expected.replace(expected.find("/zs:1"), 5, "/zs:2");
  expected += Line("/$spl0:7,1");
  ASSERT_TRUE(SaveOptions(context_));
  EXPECT_EQ(Get(UserCfg()), expected);
  // The live mode after the save is the 0 that was written, not the value read.
  EXPECT_EQ(settings_.globalOptions.autoZoomMode, 0);
}

TEST_F(ConfigFile, CommandLineOverridesStayOutOfTheFile) {
  struct Case {
    const char* name;
    std::vector<std::u16string> commandLine;
    void (*afterStart)(cOptions& globalOptions);
    std::vector<std::string> lines;
  };
  // Each case holds the command line, a change made after start, and the lines the save must
  // contain. A command-line value is saved as the file's value unless it is changed later or /ab:1
  // is given, e.g. /D2,5 keeps "/di:4", but 3000 ms set afterwards writes "/di:3".
  const Case cases[] = {
      {"zm a", {u"/zm:a"}, nullptr, {"/zm:l", "/zf:200"}},
      {"zm a, then another mode",
       {u"/zm:a"},
       [](cOptions& globalOptions) { globalOptions.autoZoomMode = -3; },
       {"/zm:h"}},
      {"zm a saved", {u"/zm:a", u"/ab:1"}, nullptr, {"/zm:a"}},
      {"Z150", {u"/Z150"}, nullptr, {"/zm:l", "/zf:200"}},
      {"fixed factor chosen",
       {},
       [](cOptions& globalOptions) { globalOptions.autoZoomMode = -4; },
       {"/zm:0"}},
      {"D2,5", {u"/D2,5"}, nullptr, {"/di:4"}},
      {"D2,5, then 3 s",
       {u"/D2,5"},
       [](cOptions& globalOptions) { globalOptions.slideShowIntervalMs = 3000; },
       {"/di:3"}},
      {"fxe", {u"/fxe:abc"}, nullptr, {"/fxe:lmscript"}},
      {"same as the file",
       {u"/zf:200"},
       [](cOptions& globalOptions) { globalOptions.zoomFactorPercent = 300; },
       {"/zf:300"}},
  };
  for (const Case& c : cases) {
    // Written again in every case because the previous case's save replaced the file.
    Put(UserCfg(), "/zm:l /zf:200 /di:4");
    Load(c.commandLine);
    // Right after loading, the picture options are a copy of the global ones.
    EXPECT_EQ(settings_.pictureOptions, settings_.globalOptions) << c.name;
    if (c.afterStart) c.afterStart(settings_.globalOptions);
    ASSERT_TRUE(SaveOptions(context_)) << c.name;
    const std::string saved = Get(UserCfg());
    for (const std::string& line : c.lines)
      EXPECT_NE(saved.find(Line(line)), std::string::npos) << c.name << ": " << line;
  }
}

TEST_F(ConfigFile, OverridesOnTheCommandLineHoldForTheRun) {
  Put(UserCfg(), "/zm:l /zf:200 /di:4");
  // /D2,5 starts the slide show at 2500 ms while fileValues keeps the 4000 ms from "/di:4"; /Z150
  // gives mode -4 with a 150 % factor.
  Load({u"/D2,5", u"/Z150"});
  EXPECT_EQ(settings_.fileValues.slideShowIntervalMs, 4000);
  EXPECT_EQ(settings_.globalOptions.slideShowRunning, 1);
  EXPECT_EQ(settings_.globalOptions.slideShowIntervalMs, 2500);
  EXPECT_EQ(settings_.globalOptions.autoZoomMode, -4);
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 150);
  EXPECT_EQ(settings_.commandLineValues, settings_.globalOptions);
  EXPECT_EQ(settings_.pictureOptions, settings_.globalOptions);
}

TEST_F(ConfigFile, NoAutoKeepsTheConfigurationBesideTheProgram) {
  // NoAuto.cfg in the program folder makes that folder's LUMORA.CFG the one read (111, not 222),
  // sets configLocation to 2, and switches automatic saving off.
  Put(install_ / "NoAuto.cfg", "");
  Put(InstallCfg(), "/zf:111");
  Put(UserCfg(), "/zf:222");
  Load();
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 111);
  EXPECT_EQ(settings_.globalOptions.configLocation, 2);
  EXPECT_EQ(settings_.globalOptions.autoSave, 0);
  EXPECT_EQ(Utf8(SaveCommandText(settings_)), "Einstellungen speichern (Autom. aus)");

  settings_.globalOptions.zoomFactorPercent = 333;
  // Returns true while writing neither file, because automatic saving is off.
  EXPECT_TRUE(SaveOptionsAtExit(context_));  // nothing is saved at exit
  EXPECT_EQ(Get(InstallCfg()), "/zf:111");
  EXPECT_EQ(Get(UserCfg()), "/zf:222");

  // An explicit save still writes, and it goes to the file beside the program.
  ASSERT_TRUE(SaveOptions(context_));
  EXPECT_NE(Get(InstallCfg()).find("/zf:333\r\n"), std::string::npos);
  EXPECT_EQ(Get(UserCfg()), "/zf:222");
  EXPECT_EQ(Utf8(ConfigFilePath(settings_)), InstallCfg().string());
}

TEST_F(ConfigFile, NoAutoMustBeAFile) {
  // A folder with that name does not count, so the location stays 1 and automatic saving stays on.
  fs::create_directories(install_ / "NoAuto.cfg");
  Load();
  EXPECT_EQ(settings_.globalOptions.configLocation, 1);
  EXPECT_EQ(settings_.globalOptions.autoSave, 1);
}

TEST_F(ConfigFile, ConfigurationLocationFromTheCommandLineComesFirst) {
  Put(InstallCfg(), "/zf:111");
  Put(UserCfg(), "/zf:222");
  // The /ac option is matched without regard to case and with extra letters after "ac"; the
  // command line is applied after the file, so "/zf:5" wins even when it comes before "/ac:p".
  const struct {
    std::vector<std::u16string> commandLine;
    int32_t zoom;
  } cases[] = {
      {{}, 222},
      {{u"/ac:p"}, 111},
      {{u"/AC:P"}, 111},
      {{u"/acx:p"}, 111},
      {{u"/zf:5", u"/ac:p"}, 5},  // read from the program's folder, then
                                  // overridden
      {{u"/ac:a"}, 222},
  };
  for (const auto& c : cases) {
    Load(c.commandLine);
    EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, c.zoom) << c.commandLine.size();
  }
  // NoAuto.cfg wins over the command line's choice when the files are read.
  Put(install_ / "NoAuto.cfg", "");
  // NoAuto.cfg decides which file is read, even when the command line asks for the user folder
  // with /ac:a.
  Load({u"/ac:a"});
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 111);
}

TEST_F(ConfigFile, UserFileFirstThenTheMainFile) {
  // Read before LUMORA.CFG, so "/zf:222" from the main file replaces 111, while /zs:3 stays. /aa:0
  // from either file does not switch automatic saving off, and the window-state lines count only
  // in the main file, which is why /$spl0 and /$wpl0 stay invalid while /$pro0 becomes valid.
  Put(config_ / "LUMORA.CFU",
      "/zf:111 /zs:3 /aa:0 /$spl0:250,1\r\n/$wpl0:0,1,-1,-1,-8,-8,10,20,810,620,10");
  Put(UserCfg(), "/zf:222 /aa:0 /$pro0:3,1,2,3,4,5,6,7");
  Load();
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 222);
  EXPECT_EQ(settings_.globalOptions.zoomStepSet, 3);
  EXPECT_EQ(settings_.globalOptions.autoSave, 1);
  EXPECT_FALSE(settings_.windowState.splitterValid);
  EXPECT_FALSE(settings_.windowState.mainWindowPlacement.valid);
  EXPECT_TRUE(settings_.windowState.printSettingsValid);

  // Saving rewrites only LUMORA.CFG; the user file keeps its bytes.
  ASSERT_TRUE(SaveOptions(context_));
  EXPECT_EQ(Get(config_ / "LUMORA.CFU"),
            "/zf:111 /zs:3 /aa:0 /$spl0:250,1\r\n/$wpl0:0,1,-1,-1,-8,-8,10,20,810,620,10");

  // The command line may switch saving off.
  Load({u"/aa:0"});
  // Unlike a file, the command line can set autoSave to 0.
  EXPECT_EQ(settings_.globalOptions.autoSave, 0);
}

TEST_F(ConfigFile, MainFileBesideTheProgramWhenTheUserHasNone) {
  // Both files are read even though they are in different folders; the path shown is the one
  // beside the program.
  Put(config_ / "LUMORA.CFU", "/zs:2");
  Put(InstallCfg(), "/zf:111");
  Load();
  EXPECT_EQ(settings_.globalOptions.zoomStepSet, 2);
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 111);
  EXPECT_EQ(Utf8(ConfigFilePath(settings_)), InstallCfg().string());
  // Saving still goes to the user's folder.
  ASSERT_TRUE(SaveOptions(context_));
  EXPECT_NE(Get(UserCfg()).find("/zf:111\r\n"), std::string::npos);
  EXPECT_EQ(Get(InstallCfg()), "/zf:111");
}

TEST_F(ConfigFile, ReadingStopsAfter4095Characters) {
  // CR LF counts as one character: "/zs:3" ends exactly at character 4095.
  std::string text = "/zf:111\r\n";
  for (int i = 0; i < 4082; ++i) text += "\r\n";
  Put(UserCfg(), text + "/zs:3 /zb:200");
  Load();
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 111);
  EXPECT_EQ(settings_.globalOptions.zoomStepSet, 3);
  EXPECT_EQ(settings_.globalOptions.widthDistortPercent, 100);

  // The leading blank moves the cut one character earlier, leaving "/zs:" with no value, so the
  // step set keeps its default of 1.
  Put(UserCfg(), text + " /zs:3");  // now cut after "/zs:"
  Load();
  EXPECT_EQ(settings_.globalOptions.zoomStepSet, 1);
}

TEST_F(ConfigFile, ReadConfigTextDecodesWindows1252) {
  const fs::path path = temp_.File("text.cfg");
  // The expected text shows CR LF becoming LF, a lone CR kept, 0xE4 and 0x80 read as Windows-1252
  // "ä" and "€", and nothing from 0x1A onward, so "/zf:5" is lost.
  Put(path, "a\r\nb\rc\xe4\x80\r\r\n\x1a/zf:5");
  std::u16string text;
  ASSERT_EQ(ReadConfigText(lmtest::U16(path), text), eConfigRead::kRead);
  EXPECT_EQ(text, u"a\nb\rcä€\r\n");
  EXPECT_EQ(ReadConfigText(lmtest::U16(temp_.File("missing.cfg")), text), eConfigRead::kMissing);
}

TEST_F(ConfigFile, FailedSaveWhenTheFolderCannotBeMade) {
  // Placing the config folder under a plain file makes it impossible to create, so the save fails
  // with one error box that names the target path, shows an OK button and has an empty caption.
  Put(temp_.File("plain-file"), "x");
  SetConfigDirOverride(settings_, lmtest::U16(temp_.File("plain-file") / "config"));
  Load();
  EXPECT_FALSE(SaveOptions(context_));
  ASSERT_EQ(messages_.messages.size(), 1u);
  const auto& message = messages_.messages[0];
  EXPECT_EQ(Utf8(message.text), SaveError(temp_.File("plain-file") / "config" / "LUMORA.CFG"));
  EXPECT_EQ(message.icon, MSG_ICON_ERROR);
  EXPECT_EQ(message.buttons, MSG_BUTTONS_OK);
  EXPECT_EQ(message.caption, u"");
}

TEST_F(ConfigFile, FailedRenameKeepsWhatWasThere) {
  // A folder in the place of the file cannot be replaced by it.
  fs::create_directories(UserCfg() / "inside");
  Load();
  EXPECT_FALSE(SaveOptions(context_));
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(Utf8(messages_.messages[0].text), SaveError(UserCfg()));
  EXPECT_TRUE(fs::is_directory(UserCfg() / "inside"));
  // The folder standing where the file should be is the only entry left after the failure.
  EXPECT_EQ(std::distance(fs::directory_iterator(config_), fs::directory_iterator()), 1);
}

TEST_F(ConfigFile, FailedWriteKeepsTheOldFile) {
  Put(UserCfg(), "/zf:200\r\n");
  Load();
  settings_.globalOptions.zoomFactorPercent = 300;
  // The system refuses to let a file grow beyond 32 bytes.
  bool saved = true;
  {
    // The limit applies only inside this block, so the checks afterward can read and list the
    // folder normally.
    const lmtest::cFileSizeLimit limit(32);
    ASSERT_TRUE(limit.Active());
    saved = SaveOptions(context_);
  }

  EXPECT_FALSE(saved);
  EXPECT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(Get(UserCfg()), "/zf:200\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(config_), fs::directory_iterator()), 1);
  // A failed save changes only the file, not the settings in memory.
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 300);  // the live values stay
}

TEST_F(ConfigFile, ReadOnlyFolderKeepsTheOldFile) {
  Put(UserCfg(), "/zf:200\r\n");
  fs::permissions(config_, fs::perms::owner_read | fs::perms::owner_exec);
  // When the permission change does not stop this user from writing, the folder is made writable
  // again and the test is skipped.
  if (access(config_.c_str(), W_OK) == 0) {
    fs::permissions(config_, fs::perms::owner_all);
    GTEST_SKIP() << "the folder stays writable for this user";
  }
  Load();
  settings_.globalOptions.zoomFactorPercent = 300;
  EXPECT_FALSE(SaveOptions(context_));
  // Write permission is restored before the checks, so reading the file and later cleanup are
  // unaffected.
  fs::permissions(config_, fs::perms::owner_all);
  EXPECT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(Get(UserCfg()), "/zf:200\r\n");
}

TEST_F(ConfigFile, ScriptOptionsAreNotSaved) {
  Put(UserCfg(), "/zf:200");
  Load();
  // The first push succeeds and a second one is refused while a push is active. Changes made
  // afterward count as script values, so the save writes the pushed 200.
  EXPECT_TRUE(PushOptions(settings_));
  EXPECT_FALSE(PushOptions(settings_));
  settings_.globalOptions.zoomFactorPercent = 300;  // a script's option line

  ASSERT_TRUE(SaveOptions(context_));
  EXPECT_NE(Get(UserCfg()).find("/zf:200\r\n"), std::string::npos);
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 300);
  EXPECT_TRUE(settings_.pushedOptions.inUse);

  // Saving at exit first restores the pushed values, which leaves nothing to pop and keeps
  // "/zf:200" in the file.
  ASSERT_TRUE(SaveOptionsAtExit(context_));
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 200);
  EXPECT_FALSE(settings_.pushedOptions.inUse);
  EXPECT_FALSE(PopOptions(settings_));
  EXPECT_NE(Get(UserCfg()).find("/zf:200\r\n"), std::string::npos);
}

TEST_F(ConfigFile, AutoSaveOffWritesNothingAtExit) {
  int collected = 0;
  bool lastAtExit = false;
  // With automatic saving off, the collector still runs once at exit with atExit true, but the
  // config folder is never created.
  SetWindowStateCollector(settings_, [&](bool atExit) {
    ++collected;
    lastAtExit = atExit;
  });
  Load({u"/aa:0"});
  EXPECT_TRUE(SaveOptionsAtExit(context_));
  EXPECT_EQ(collected, 1);
  EXPECT_TRUE(lastAtExit);
  EXPECT_FALSE(fs::exists(config_));
}

TEST_F(ConfigFile, WindowStateCollectorRunsBeforeWriting) {
  std::vector<bool> calls;
  // Gives each kind of save its own splitter value, so the written line shows that the collector
  // ran before writing: 1 for SaveOptions, 2 at exit.
  SetWindowStateCollector(settings_, [&](bool atExit) {
    calls.push_back(atExit);
    settings_.windowState.splitterValid = true;
    settings_.windowState.splitterPosition = atExit ? 2 : 1;
  });
  Load();
  ASSERT_TRUE(SaveOptions(context_));
  EXPECT_NE(Get(UserCfg()).find("/$spl0:1,1\r\n"), std::string::npos);
  ASSERT_TRUE(SaveOptionsAtExit(context_));
  EXPECT_NE(Get(UserCfg()).find("/$spl0:2,1\r\n"), std::string::npos);
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

TEST_F(ConfigFile, CapturedPlacementAndTheCommandLineGeometry) {
  const std::string savedLine = "/$wpl0:0,1,-1,-1,-8,-8,10,20,810,620,10";
  struct Case {
    std::vector<std::u16string> commandLine;
    cWindowPlacement captured;
    std::string line;
  };
  // "/aw:100,100,800,600" means 800 by 600 at 100,100, which is the rect 100,100,900,700 in
  // sameSize. A capture equal to that geometry keeps the saved line, a different or /ab:1 capture
  // is written, and an invalid capture keeps the saved line.
  const cWindowPlacement sameSize{true, 0, 1, -1, -1, -8, -8, 100, 100, 900, 700};
  const cWindowPlacement resized{true, 0, 3, -1, -1, -8, -8, 100, 100, 1000, 700};
  const Case cases[] = {
      {{u"/aw:100,100,800,600"}, sameSize, savedLine},
      {{u"/aw:100,100,800,600"}, resized, "/$wpl0:0,3,-1,-1,-8,-8,100,100,1000,700,10"},
      {{u"/aw:100,100,800,600", u"/ab:1"}, sameSize, "/$wpl0:0,1,-1,-1,-8,-8,100,100,900,700,10"},
      {{}, sameSize, "/$wpl0:0,1,-1,-1,-8,-8,100,100,900,700,10"},
      {{u"/aw:100,100,800,600"}, cWindowPlacement{}, savedLine},
  };
  for (const Case& c : cases) {
    Put(UserCfg(), savedLine);
    Load(c.commandLine);
    // Set after Load because loading may reset the captured placement.
    settings_.windowState.capturedPlacement = c.captured;
    ASSERT_TRUE(SaveOptions(context_));
    EXPECT_NE(Get(UserCfg()).find(Line(c.line)), std::string::npos) << c.line;
  }
}

TEST_F(ConfigFile, StartArgument) {
  // Only the first non-option argument is returned, while "/zf:120" after it is still applied.
  EXPECT_EQ(Load({u"/zm:a", u"first.jpg", u"/zf:120", u"second.jpg"}), u"first.jpg");
  EXPECT_EQ(settings_.globalOptions.zoomFactorPercent, 120);
  EXPECT_EQ(Load({u"@/home/u/list.lmscript"}), u"@/home/u/list.lmscript");
  EXPECT_EQ(Load({u"/D3", u"/home/u/Bilder/x.jpg"}), u"/home/u/Bilder/x.jpg");
  EXPECT_EQ(settings_.globalOptions.slideShowRunning, 1);
  EXPECT_EQ(Load({lmtest::U16(install_)}), lmtest::U16(install_));
  const std::u16string longName(300, u'n');
  // A 300-character argument comes back cut to 260 characters.
  EXPECT_EQ(Load({longName}), longName.substr(0, 260));

  // The system split the command line already: blanks stay inside an argument.
  Load({u"/qd:/home/u/My Pictures", u"/wx:/tmp/marks file.lmscript"});
  EXPECT_EQ(Utf8(settings_.globalOptions.quickAction.targetFolder), "/home/u/My Pictures");
  EXPECT_EQ(Utf8(settings_.globalOptions.markFile.path), "/tmp/marks file.lmscript");
}

TEST_F(ConfigFile, WhichArgumentsArePaths) {
  const struct {
    const char16_t* argument;
    bool path;
  } cases[] = {
      {u"pic.jpg", true},
      {u"@list.lmscript", true},
      {u"/zm:a", false},
      {u"/fts:130", false},
      {u"/D2,5", false},
      {u"/Sd", false},
      {u"/home/u/a.jpg", true},
      {u"/tmp", true},
      {u"/", true},
      {u"", false},
      {u"/qd:/a/b", false},
  };
  // The cases show that a leading slash alone does not make an argument an option: "/tmp" and "/"
  // are paths, while "/Sd" is not, and an empty argument is not a path either.
  for (const auto& c : cases) EXPECT_EQ(IsStartArgument(c.argument), c.path) << Utf8(c.argument);
}

TEST_F(ConfigFile, OptionInput) {
  Load();
  settings_.pictureOptions.zoomFactorPercent = 50;
  // With false, the input changes only the picture options and returns the number of options
  // applied, 2, leaving the picture factor of 50 as it was.
  EXPECT_EQ(ApplyOptionInput(settings_, u"/zs:3 /zb:140", false), 2);
  EXPECT_EQ(settings_.pictureOptions.zoomStepSet, 3);
  EXPECT_EQ(settings_.pictureOptions.zoomFactorPercent, 50);
  EXPECT_EQ(settings_.globalOptions.zoomStepSet, 1);

  // With true, the global options change and the picture options become a copy of them.
  EXPECT_EQ(ApplyOptionInput(settings_, u"/zs:2", true), 1);
  EXPECT_EQ(settings_.globalOptions.zoomStepSet, 2);
  EXPECT_EQ(settings_.pictureOptions, settings_.globalOptions);

  // The edit field holds 127 characters.
  std::u16string text(124, u' ');
  // 124 blanks plus "/zs:3" make 129 characters, so the cut at 127 leaves "/zs" with no value, and
  // the step set stays 2.
  ApplyOptionInput(settings_, text + u"/zs:3", true);
  EXPECT_EQ(settings_.globalOptions.zoomStepSet, 2);
  // Unlike a file, the input field can switch automatic saving off.
  EXPECT_EQ(ApplyOptionInput(settings_, u"/aa:0", true), 1);
  EXPECT_EQ(settings_.globalOptions.autoSave, 0);
}

TEST(ConfigDirArgument, IsTakenOutOfTheArguments) {
  using Args = std::vector<std::string>;
  const struct {
    Args in;
    bool ok;
    Args out;
    const char* folder;
  } cases[] = {
      {{"lumora", "--config-dir", "/x/y", "a.jpg"}, true, {"lumora", "a.jpg"}, "/x/y"},
      {{"lumora", "/zm:a", "--config-dir=/x/z"}, true, {"lumora", "/zm:a"}, "/x/z"},
      {{"lumora", "--config-dir", "/x/1", "--config-dir", "/x/2"}, true, {"lumora"}, "/x/2"},
      {{"lumora", "a.jpg"}, true, {"lumora", "a.jpg"}, ""},
      {{"lumora", "--config-directory", "x"}, true, {"lumora", "--config-directory", "x"}, ""},
      {{"lumora", "--config-dir"}, false, {"lumora", "--config-dir"}, ""},
      {{"lumora", "--config-dir="}, false, {"lumora", "--config-dir="}, ""},
  };
  // The option is taken out in both the separate and the "=" form, and the last one wins. A
  // missing or empty value returns false and leaves the arguments as they were, and a longer
  // option name is not matched.
  for (const auto& c : cases) {
    cSettings settings;
    Args args = c.in;
    EXPECT_EQ(ConsumeConfigDirArgument(settings, args), c.ok) << c.in.back();
    EXPECT_EQ(args, c.out) << c.in.back();
    EXPECT_EQ(Utf8(ConfigDirOverride(settings)), c.folder) << c.in.back();
  }
}

}  // namespace

// A LUMORA.CFG that is there but cannot be read (a FIFO, which must not hold the start either,
// and a file whose reading fails) is never replaced by the settings of a run that could not see
// it; the user is told once at start, and again only when asking to save.
TEST_F(ConfigFile, UnreadableFileIsNeverSavedOver) {
  struct cCase {
    const char* what;
    void (*make)(const fs::path& cfg);
    bool (*unchanged)(const fs::path& cfg);
  };
  const cCase cases[] = {
      {"FIFO", [](const fs::path& cfg) { ASSERT_EQ(::mkfifo(cfg.c_str(), 0600), 0); },
       [](const fs::path& cfg) { return fs::is_fifo(cfg); }},
      {"Lesefehler", [](const fs::path& cfg) { fs::create_symlink("/proc/self/mem", cfg); },
       [](const fs::path& cfg) {
         return fs::is_symlink(cfg) && fs::read_symlink(cfg) == "/proc/self/mem";
       }},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is recreated empty in each case so that the previous case's special file is gone.
    fs::remove_all(config_);
    fs::create_directories(config_);
    c.make(UserCfg());
    messages_.messages.clear();
    ::alarm(10);  // a read that blocks ends the test run instead of hanging it
    // Loading with the file unreadable must not block or show a message; the warning comes only
    // from ReportUnreadableConfiguration.
    Load({u"/di:4"});
    ::alarm(0);
    EXPECT_TRUE(messages_.messages.empty());
    ReportUnreadableConfiguration(context_);
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_EQ(Utf8(messages_.messages[0].text),
              "Die Konfigurationsdatei \"" + UserCfg().string() +
                  "\" ist vorhanden, kann aber nicht gelesen werden.\n\nDie Einstellungen aus "
                  "dieser Datei werden in diesem Programmlauf nicht verwendet, und die Datei wird "
                  "nicht überschrieben.");
    EXPECT_EQ(messages_.messages[0].icon, MSG_ICON_WARNING);
    // Saving at exit fails silently, while an explicit save fails and adds a second message;
    // either way the special file stays as the only entry.
    EXPECT_FALSE(SaveOptionsAtExit(context_));
    EXPECT_EQ(messages_.messages.size(), 1u);
    EXPECT_FALSE(SaveOptions(context_));
    EXPECT_EQ(messages_.messages.size(), 2u);
    EXPECT_TRUE(c.unchanged(UserCfg()));
    EXPECT_EQ(std::distance(fs::directory_iterator(config_), fs::directory_iterator()), 1);
  }
  // A file that can be read again is saved as before.
  fs::remove_all(config_);
  // Once the file is removed, a load sees no file and the save writes the defaults again.
  Load();
  EXPECT_TRUE(SaveOptions(context_));
  EXPECT_EQ(Get(UserCfg()), kDefaultFile);
}
