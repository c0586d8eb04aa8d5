/*
 * Runs lumora-cli list on a temporary folder and checks its lines, each holding kind, name, size
 * and date separated by tabs. The fixture's Make writes each file with a chosen size and a
 * back-dated modification time, and returns the date text the program's own formatter gives for
 * that time, so the tests compare against it. The tests cover the default listing, the sort, mask
 * and --all options, refused arguments and folders, special files, and names that are not UTF-8.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/command.h"
#include "helpers/tempdir.h"
#include "support/dates.h"
#include "support/utf.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ListCommand : public ::testing::Test {
 protected:
  // A file of size bytes written ageHours hours ago; returns the date text it must show.
  std::string Make(const std::string& name, size_t size, int ageHours) {
    const fs::path path = folder_.Path() / name;
    lmtest::WriteFile(path, std::vector<uint8_t>(size, 0x33));
    const auto when = std::chrono::system_clock::now() - std::chrono::hours(ageHours);
    // Going through time_t drops the fraction of a second, so the time set on the file and the
    // returned text name the same second.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    fs::last_write_time(
        path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(seconds)));
    return lm::ToUtf8(lm::FormatDateTimeLong(seconds));
  }
  using cRun = lmtest::cCommandResult;
  // Runs lumora-cli list with the arguments.
  cRun List(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "list");
    return lmtest::RunProgram(LUMORA_CLI_PATH, arguments);
  }
  std::string Folder() const { return folder_.Path().string(); }

  lmtest::cTempDir folder_;
  lmtest::cTempDir output_;
};

TEST_F(ListCommand, PrintsTheListViewWithKindNameSizeAndGermanDate) {
  const std::string bild10 = Make("Bild10.jpg", 1234567, 1);
  const std::string bild2 = Make("Bild2.png", 10, 2);
  const std::string script = Make("Reise.lmscript", 5, 3);
  Make("liesmich.txt", 7, 4);
  fs::create_directory(folder_.Path() / "Urlaub");

  const cRun run = List({Folder()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Lines lines = SplitLines(run.out);
  // Five lines: without --all the text file is left out.
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0], "Übergeordnet\t..\t\t");
  // Checked by prefix only, since the folder's date is not set by the test.
  EXPECT_TRUE(lines[1].starts_with("Ordner\tUrlaub\t\t")) << lines[1];
  // Bild2 comes before Bild10, so names are not compared byte by byte; sizes use a dot between
  // thousands.
  EXPECT_EQ(lines[2], "Bild\tBild2.png\t10\t" + bild2);
  EXPECT_EQ(lines[3], "Bild\tBild10.jpg\t1.234.567\t" + bild10);
  EXPECT_EQ(lines[4], "Script\tReise.lmscript\t5\t" + script);
}

TEST_F(ListCommand, SortsMasksAndShowsAllTypesOnRequest) {
  Make("a.jpg", 300, 1);
  Make("b.gif", 100, 1);
  Make("c.txt", 200, 1);
  fs::create_directory(folder_.Path() / "Ordner");
  struct cCase {
    std::vector<std::string> options;
    Lines names;
  };
  // Parent and folder always come first. Without --all the text file is missing, and a mask does
  // not bring it back, so the last case lists no files.
  const cCase cases[] = {
      {{"--sort", "size"}, {"..", "Ordner", "b.gif", "a.jpg"}},
      {{"--sort", "size", "--desc", "--all"}, {"..", "Ordner", "a.jpg", "c.txt", "b.gif"}},
      {{"--sort", "type", "--all"}, {"..", "Ordner", "b.gif", "a.jpg", "c.txt"}},
      {{"--mask", "*.gif", "--all"}, {"..", "Ordner", "b.gif"}},
      {{"--sort", "date", "--desc", "--mask", "*.txt"}, {"..", "Ordner"}},
  };
  for (const cCase& c : cases) {
    std::vector<std::string> arguments = {Folder()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const cRun run = List(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Lines names;
    for (const std::string& line : SplitLines(run.out)) {
      const size_t tab = line.find('\t');
      // The name is the second tab-separated field.
      names.push_back(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    EXPECT_EQ(names, c.names) << c.options[0] << " " << c.options[1];
  }
}

TEST_F(ListCommand, RefusesWrongArgumentsAndMissingFolders) {
  const cRun missing = List({Folder() + "/fehlt"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("ist nicht verfügbar."), std::string::npos) << missing.err;
  EXPECT_TRUE(missing.out.empty());
  // No folder, an unknown sort key, options without their value, an unknown option and two folders
  // each give 2.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                    {Folder(), "--sort", "width"},
                                                    {Folder(), "--sort"},
                                                    {Folder(), "--mask"},
                                                    {Folder(), "--unbekannt"},
                                                    {Folder(), Folder()}}) {
    EXPECT_EQ(List(arguments).exitCode, 2) << arguments.size();
  }
}

// Only pictures and folders are listed: a FIFO or a socket with a picture's name is no picture
// (opening it would hang the viewer). A name that is not UTF-8 is listed with its own bytes.
TEST_F(ListCommand, SpecialFilesAreLeftOutAndNamesKeepTheirBytes) {
  Make("bild.jpg", 10, 1);
  Make("D\xe4.jpg", 10, 1);
  // A FIFO named like a picture must stay off the list even with --all.
  ASSERT_EQ(::mkfifo((folder_.Path() / "pipe.jpg").c_str(), 0600), 0);
  const cRun run = List({Folder(), "--all"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.find("pipe.jpg"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\tbild.jpg\t"), std::string::npos) << run.out;
  // The name that is not UTF-8 appears with its byte unchanged.
  EXPECT_NE(run.out.find("\tD\xe4.jpg\t"), std::string::npos) << run.out;
}

}  // namespace
