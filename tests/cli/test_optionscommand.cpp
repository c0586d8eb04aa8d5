/*
 * Runs the program's options subcommand against a config folder inside a temporary directory and
 * compares standard output with exact settings text. With no folder present it prints the
 * defaults, each as /key:value ended by CR LF in key order, and creates nothing. With a LUMORA.CFG
 * present it prints the file back, keeping the extra $wpl0 line and the changed zoom value.
 * Command-line settings show in the output only in the run that also passes /ab:1.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "helpers/command.h"
#include "helpers/tempdir.h"

namespace fs = std::filesystem;

namespace {

const std::string kDefaultFile =
    "/di:6\r\n/fa:0\r\n/fb:f\r\n/fc:1\r\n/fm:l\r\n/fts:100\r\n/fxd:1\r\n/fxe:lmscript\r\n"
    "/hb:1\r\n/hc:1\r\n/hd:0\r\n/ja:0\r\n/jb:0\r\n/jr:0\r\n/pa:1\r\n/pb:808080\r\n/pc:0\r\n"
    "/pef:1\r\n/ph:1\r\n/pi:1\r\n/pj:0\r\n/pm:w\r\n/po:0\r\n/ps:1\r\n/sew:a\r\n/zb:100\r\n"
    "/zf:100\r\n/zi:2\r\n/zj:1adu\r\n/zm:l\r\n/zs:1\r\n";

// Changes only the first match, and from must occur: a failed find yields npos, and
// string::replace then throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

class OptionsCommand : public ::testing::Test {
 protected:
  using cRun = lmtest::cCommandResult;
  // Runs "lumora-cli options" with the arguments.
  cRun Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"options"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return lmtest::RunProgram(LUMORA_CLI_PATH, all);
  }
  std::string ConfigDir() const { return temp_.File("config").string(); }

  lmtest::cTempDir temp_;
};

TEST_F(OptionsCommand, DefaultsWithoutWritingAFile) {
  const cRun run = Run({"--config-dir", ConfigDir()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kDefaultFile);
  EXPECT_FALSE(fs::exists(ConfigDir()));
}

TEST_F(OptionsCommand, FileAndCommandLineAsTheViewerSavesThem) {
  fs::create_directories(ConfigDir());
  const std::string file =
      Replaced(kDefaultFile, "/zf:100", "/zf:200") + "/$wpl0:0,1,-1,-1,-8,-8,10,20,810,620,10\r\n";
  lmtest::WriteFile(temp_.File("config") / "LUMORA.CFG",
                    std::vector<uint8_t>(file.begin(), file.end()));

  // The file comes back unchanged; an override stays out of it unless saveOverrides is on.
  EXPECT_EQ(Run({"--config-dir", ConfigDir()}).out, file);
  EXPECT_EQ(Run({"--config-dir", ConfigDir(), "/zf:150"}).out, file);
  // Uses the --config-dir=folder form; here both overrides replace their lines in the output,
  // while no /ab line is expected there.
  const cRun saved = Run({"--config-dir=" + ConfigDir(), "/zf:150", "/ab:1", "/fxe:bild\xc3\xa4"});
  EXPECT_EQ(saved.exitCode, 0);
  EXPECT_EQ(saved.out, Replaced(Replaced(file, "/zf:200", "/zf:150"), "/fxe:lmscript",
                                "/fxe:bild\xe4"));  // written in Windows-1252
}

TEST_F(OptionsCommand, ConfigDirWithoutFolder) {
  EXPECT_EQ(Run({"/zf:150", "--config-dir"}).exitCode, 2);
}

}  // namespace
