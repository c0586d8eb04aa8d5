// lumora-cli fileop, run as a user runs it: results, answers from --yes/--no and standard input,
// and that declined or failed actions leave every file as it was.
#include <gtest/gtest.h>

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

}  // namespace
