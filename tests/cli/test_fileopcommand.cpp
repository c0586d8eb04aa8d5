// lumora-cli fileop, run as a user runs it: results, answers from --yes/--no and standard input,
// and that declined or failed actions leave every file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/command.h"
#include "helpers/tempdir.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Text(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Runs lumora-cli fileop with the arguments and the input on standard input.
lmtest::cCommandResult FileOp(const std::vector<std::string>& arguments,
                              const std::string& input = "") {
  std::vector<std::string> all = {"fileop"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return lmtest::RunCommand("printf '" + input + "' | " +
                            lmtest::CommandLine(LUMORA_CLI_PATH, all) + " 2>/dev/null");
}

TEST(FileOpCommand, ResultsAndAnswers) {
  lmtest::cTempDir dir;
  const fs::path a = dir.Path() / "a.jpg", b = dir.Path() / "b.jpg";
  lmtest::WriteFile(a, Text("aaa"));
  lmtest::WriteFile(b, Text("bbb"));
  struct cCase {
    std::vector<std::string> arguments;
    std::string input;
    int result;
    std::string a, b;  // contents afterwards ("" = gone)
  } cases[] = {
      {{"copy", a, b, "--no"}, "", 2, "aaa", "bbb"},     // replacing declined
      {{"copy", a, b}, "n\n", 2, "aaa", "bbb"},          // declined on the terminal
      {{"rename", a, "b.jpg"}, "", 3, "aaa", "bbb"},     // another file has that name
      {{"rename", a, "a.png"}, "n\n", 2, "aaa", "bbb"},  // extension change declined
      {{"delete", (dir.Path() / "fehlt.jpg").string()}, "", 5, "aaa", "bbb"},
      {{"kopiere", a}, "", 2, "aaa", "bbb"},
      {{"copy", a, b, "--yes"}, "", 0, "aaa", "aaa"},
      {{"move", a, (dir.Path() / "c.jpg").string()}, "", 0, "", "aaa"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.input);
    const auto run = FileOp(c.arguments, c.input);
    EXPECT_EQ(run.exitCode, c.result);
    EXPECT_NE(run.out.find("Ergebnis: " + std::to_string(c.result) + "\n"), std::string::npos);
    auto content = [](const fs::path& path) {
      const auto bytes = lmtest::ReadFile(path);
      return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(content(a), c.a);
    EXPECT_EQ(content(b), c.b);
  }
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "c.jpg"), Text("aaa"));
}

// A path just past the limit beside one that fits: the longer one is refused with code 6 and
// the message, and neither file is touched (a cut path would name the shorter one).
TEST(FileOpCommand, PathPastTheLimitIsRefusedNotCut) {
  lmtest::cTempDir dir;
  const std::string folder = dir.Path().string();
  const std::string shorter = folder + "/" + std::string(259 - folder.size() - 1, 'p');
  const std::string longer = shorter + "ic.bmp";
  lmtest::WriteFile(shorter, Text("kurz"));
  lmtest::WriteFile(longer, Text("lang"));
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"delete", longer, "--no"},
                                             {"move", longer, folder + "/neu.bmp"},
                                             {"rename", longer, "neu.bmp"}}) {
    SCOPED_TRACE(arguments[0]);
    const auto run = lmtest::RunProgram(LUMORA_CLI_PATH, [&] {
      std::vector<std::string> all = {"fileop"};
      all.insert(all.end(), arguments.begin(), arguments.end());
      return all;
    }());
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_NE(run.out.find("Ergebnis: 6\n"), std::string::npos);
    EXPECT_NE(run.err.find("Der Zielname (Pfad- + Dateiname) ist zu lang"), std::string::npos);
    EXPECT_EQ(lmtest::ReadFile(shorter), Text("kurz"));
    EXPECT_EQ(lmtest::ReadFile(longer), Text("lang"));
  }
  EXPECT_FALSE(fs::exists(folder + "/neu.bmp"));
}

// Names are bytes: a Latin-1 name is found, copied under its own name, and the file whose name
// is the replacement character is never taken for it.
TEST(FileOpCommand, NamesThatAreNotUtf8AreTheirOwnFiles) {
  lmtest::cTempDir dir;
  const fs::path latin1 = dir.Path() / "D\xe4.bmp";
  const fs::path replacement = dir.Path() / "D\xef\xbf\xbd.bmp";
  lmtest::WriteFile(latin1, Text("latin"));
  lmtest::WriteFile(replacement, Text("ersatz"));
  fs::create_directory(dir.Path() / "ziel");
  const auto copied =
      FileOp({"copy", latin1.string(), (dir.Path() / "ziel" / "D\xe4.bmp").string(), "--no"});
  EXPECT_EQ(copied.exitCode, 0);
  EXPECT_NE(copied.out.find("Ziel: " + (dir.Path() / "ziel" / "D\xe4.bmp").string() + "\n"),
            std::string::npos);
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "ziel" / "D\xe4.bmp"), Text("latin"));
  EXPECT_FALSE(fs::exists(dir.Path() / "ziel" / "D\xef\xbf\xbd.bmp"));
  const auto copiedOver = FileOp({"copy", latin1.string(), replacement.string(), "--no"});
  EXPECT_EQ(copiedOver.exitCode, 2);  // the other file exists: asked, and kept
  EXPECT_EQ(lmtest::ReadFile(replacement), Text("ersatz"));
  EXPECT_EQ(lmtest::ReadFile(latin1), Text("latin"));
}

// A move to another file system copies and removes the source only once the copy and its name
// in the target folder are on the disk: the system calls show the target folder synced before
// the source is unlinked.
TEST(FileOpCommand, MoveAcrossFileSystemsSyncsTheTargetBeforeTheSourceGoes) {
  lmtest::cTempDir dir;
  const fs::path other = "/dev/shm";
  struct stat here {};
  struct stat there {};
  if (::stat(dir.Path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 ||
      here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  if (lmtest::RunCommand("command -v strace >/dev/null").exitCode != 0)
    GTEST_SKIP() << "strace is missing (scripts/bootstrap.sh installs it)";
  const fs::path target = other / ("lumora-move-" + std::to_string(::getpid()));
  fs::create_directories(target);
  const fs::path source = dir.Path() / "bild.jpg";
  lmtest::WriteFile(source, Text("bild"));
  const fs::path trace = dir.Path() / "trace.txt";
  // (LeakSanitizer cannot work under strace: in a sanitizer build it is left out of this run.)
  const auto run = lmtest::RunCommand(
      "ASAN_OPTIONS=detect_leaks=0 " +
      lmtest::CommandLine("strace", {"-f", "-e", "trace=openat,fsync,unlink,unlinkat", "-o",
                                     trace.string(), LUMORA_CLI_PATH, "fileop", "move",
                                     source.string(), (target / "bild.jpg").string()}) +
      " 2>/dev/null");
  const auto bytes = lmtest::ReadFile(trace);
  const std::string log(bytes.begin(), bytes.end());
  const auto moved = lmtest::ReadFile(target / "bild.jpg");
  fs::remove_all(target);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(moved, Text("bild"));
  EXPECT_FALSE(fs::exists(source));
  // The descriptor of the target folder opened as a folder, then its fsync, then the unlink.
  const std::string folderOpen = "openat(AT_FDCWD, \"" + target.string() + "\", O_RDONLY|";
  const size_t opened = log.find(folderOpen);
  ASSERT_NE(opened, std::string::npos) << log;
  const size_t equals = log.find("= ", opened);
  const std::string fd = log.substr(equals + 2, log.find('\n', equals) - equals - 2);
  const size_t synced = log.find("fsync(" + fd + ")", opened);
  const size_t unlinked = std::min(log.find("unlink(\"" + source.string() + "\""),
                                   log.find("unlinkat(AT_FDCWD, \"" + source.string() + "\""));
  EXPECT_NE(synced, std::string::npos) << log;
  EXPECT_NE(unlinked, std::string::npos) << log;
  EXPECT_LT(synced, unlinked) << log;
}

}  // namespace
