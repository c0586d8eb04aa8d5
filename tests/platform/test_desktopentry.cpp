// The desktop's default text editor from mimeapps.list and desktop entry files laid out in a
// temporary folder through the XDG variables, the Exec line's quoting and field codes, the
// fallback to $VISUAL and $EDITOR, and the terminal a console program runs in.
#include "platform/desktopentry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "helpers/environment.h"
#include "helpers/tempdir.h"
#include "platform/terminal.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

using cWords = std::vector<std::u16string>;

// The path holds a space, quotes, a newline, a dollar sign and a leading dash, and each expected
// call has it as exactly one argument: %f, %F, %u and %U become the path even inside a word, %%
// becomes a single %, other codes vanish, runs of spaces separate words, and an unclosed quote or
// a blank line gives nullopt.
TEST(DesktopExec, QuotingAndFieldCodesKeepThePathOneArgument) {
  const std::u16string path = u"/home/a b/-\"c\"\n$d.txt";
  struct cCase {
    std::u16string exec;
    std::optional<cProgramCall> call;
  };
  // Inside double quotes a backslash keeps the next quote, backslash, dollar or backquote
  // literally, so shell characters reach the program as plain text, and "" stays as one empty
  // argument.
  const cCase cases[] = {
      {u"gedit %U", cProgramCall{u"gedit", {path}}},
      {u"kate  -b %f --x", cProgramCall{u"kate", {u"-b", path, u"--x"}}},
      {u"\"/opt/my editor/ed\" --file=%f", cProgramCall{u"/opt/my editor/ed", {u"--file=" + path}}},
      {u"ed \"a \\\"q\\\" \\\\ \\$x `y`\" %F", cProgramCall{u"ed", {u"a \"q\" \\ $x `y`", path}}},
      // Codes of no file are dropped; without any file code the path comes last.
      {u"ed %i %c %k 100%% --%d", cProgramCall{u"ed", {u"100%", u"--", path}}},
      {u"ed \"\"", cProgramCall{u"ed", {u"", path}}},
      {u"\"ed", std::nullopt},
      {u"   ", std::nullopt},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(lm::ToUtf8(c.exec));
    EXPECT_EQ(DesktopExecCall(c.exec, path), c.call);
  }
}

// Every XDG variable points into the test's temporary folder, and VISUAL, EDITOR and
// XDG_CURRENT_DESKTOP are cleared, so the lookup sees only what each test writes.
class DefaultEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.Set("HOME", (dir.Path() / "home").string());
    environment.Set("XDG_CONFIG_HOME", Config().string());
    environment.Set("XDG_CONFIG_DIRS", (dir.Path() / "etc").string());
    environment.Set("XDG_DATA_HOME", (dir.Path() / "data").string());
    environment.Set("XDG_DATA_DIRS",
                    (dir.Path() / "share").string() + ":" + (dir.Path() / "share2").string());
    environment.Set("XDG_CURRENT_DESKTOP", std::nullopt);
    environment.Set("VISUAL", std::nullopt);
    environment.Set("EDITOR", std::nullopt);
  }
  fs::path Config() const { return dir.Path() / "config"; }
  void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(lmtest::WriteFile(file, std::vector<uint8_t>(text.begin(), text.end())));
  }
  // The Desktop Action section comes first with Exec=wrong, so a program named wrong would show
  // that the Exec line of [Desktop Entry] was not the one read; more lands after the entry's Exec
  // line.
  void Entry(const fs::path& dataDir, const std::string& id, const std::string& exec,
             const std::string& more = {}) {
    Put(dataDir / "applications" / id,
        "[Desktop Action new]\nExec=wrong %f\n[Desktop Entry]\nType=Application\nName=X\n"
        "Exec=" +
            exec + "\n" + more);
  }
  std::optional<cEditorCall> Editor() { return FindTextEditorCall(kFile); }

  const std::u16string kFile = u"/home/a b/-notiz\n\"1\".txt";
  lmtest::cTempDir dir;
  lmtest::cScopedEnvironment environment;
};

// Each step adds a list of higher precedence: the data home before the data folders,
// XDG_CONFIG_DIRS before both, the config home before that, and the current desktop's list (gnome,
// from ubuntu:GNOME) before the common one.
TEST_F(DefaultEditor, TheFirstInstalledDefaultOfTheFirstListThatNamesOneWins) {
  Entry(dir.Path() / "share", "org.example.Second.desktop", "second %F");
  Entry(dir.Path() / "share2", "first.desktop", "first --new %U");
  Put(dir.Path() / "share" / "applications" / "mimeapps.list",
      "[Default Applications]\ntext/plain=org.example.Second.desktop\n");
  EXPECT_EQ(Editor(), (cEditorCall{{u"second", {kFile}}, false}));

  // The data home's list comes before that of the data folders; a default that is not
  // installed gives way to the next one named.
  Put(dir.Path() / "data" / "applications" / "mimeapps.list",
      "[Added Associations]\ntext/plain=second.desktop\n"
      "[Default Applications]\ntext/html=second.desktop\n"
      "text/plain = missing.desktop;first.desktop;\n");
  // missing.desktop is skipped for first.desktop, the text/plain line under Added Associations and
  // the text/html default are ignored, and spaces around = and a trailing ; are accepted.
  EXPECT_EQ(Editor(), (cEditorCall{{u"first", {u"--new", kFile}}, false}));

  // The configuration folders come before the data folders, a desktop's own list before the
  // common one.
  Put(dir.Path() / "etc" / "mimeapps.list",
      "[Default Applications]\ntext/plain=org.example.Second.desktop\n");
  EXPECT_EQ(Editor()->call.program, u"second");
  Put(Config() / "mimeapps.list", "[Default Applications]\ntext/plain=first.desktop\n");
  EXPECT_EQ(Editor()->call.program, u"first");
  environment.Set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  Put(Config() / "gnome-mimeapps.list",
      "[Default Applications]\ntext/plain=org.example.Second.desktop\n");
  EXPECT_EQ(Editor()->call.program, u"second");
}

TEST_F(DefaultEditor, EntryValuesAreUnescapedAndAConsoleEditorRunsInTheTerminal) {
  // The \s in the entry becomes a space before the Exec line is split, and Terminal=true sets the
  // second member of the result.
  Entry(dir.Path() / "data", "vim.desktop", "\"/opt/my\\seditor/vim\" -p %F", "Terminal=true\n");
  // An id with a dash may name an entry in a subfolder.
  Entry(dir.Path() / "share", "kde4/kate.desktop", "kate -b %U");
  Put(Config() / "mimeapps.list", "[Default Applications]\ntext/plain=vim.desktop\n");
  EXPECT_EQ(Editor(), (cEditorCall{{u"/opt/my editor/vim", {u"-p", kFile}}, true}));
  // kde4-kate.desktop is found as applications/kde4/kate.desktop, the dash standing for the
  // subfolder.
  Put(Config() / "mimeapps.list", "[Default Applications]\ntext/plain=kde4-kate.desktop\n");
  EXPECT_EQ(Editor(), (cEditorCall{{u"kate", {u"-b", kFile}}, false}));
}

// Both variables are split like an Exec line and always marked for the terminal; VISUAL wins over
// EDITOR once it is set.
TEST_F(DefaultEditor, WithoutADefaultVisualThenEditorRunInTheTerminal) {
  EXPECT_EQ(Editor(), std::nullopt);
  environment.Set("EDITOR", "nano");
  EXPECT_EQ(Editor(), (cEditorCall{{u"nano", {kFile}}, true}));
  environment.Set("VISUAL", "emacs  -nw \"--eval=(x)\"");
  EXPECT_EQ(Editor(), (cEditorCall{{u"emacs", {u"-nw", u"--eval=(x)", kFile}}, true}));
  // A default whose entry has no Exec line does not count.
  Entry(dir.Path() / "share", "leer.desktop", "");
  Put(Config() / "mimeapps.list", "[Default Applications]\ntext/plain=leer.desktop\n");
  EXPECT_EQ(Editor()->call.program, u"emacs");
}

// A relative XDG_CONFIG_HOME and an empty XDG_DATA_HOME are both ignored, so $HOME/.config and
// $HOME/.local/share are read instead.
TEST_F(DefaultEditor, RelativeXdgFoldersDoNotCountAndTheHomeDefaultsServe) {
  environment.Set("XDG_CONFIG_HOME", "relativ/config");
  environment.Set("XDG_DATA_HOME", "");
  Entry(dir.Path() / "home" / ".local" / "share", "home.desktop", "home-editor");
  Put(dir.Path() / "home" / ".config" / "mimeapps.list",
      "[Default Applications]\ntext/plain=home.desktop\n");
  EXPECT_EQ(Editor(), (cEditorCall{{u"home-editor", {kFile}}, false}));
}

// The finder maps a name to its installed path, empty when absent; the installation steps show the
// order x-terminal-emulator, then $TERMINAL, then konsole ahead of xterm, and an uninstalled
// $TERMINAL alone gives an empty result.
TEST(Terminal, TheSystemsTerminalThenTerminalVariableThenACommonOne) {
  lmtest::cScopedEnvironment environment;
  std::map<std::u16string, std::u16string> installed;
  const cExecutableFinder finder = [&installed](std::u16string_view name) {
    const auto found = installed.find(std::u16string(name));
    return found == installed.end() ? std::u16string() : found->second;
  };
  environment.Set("TERMINAL", "my-term");
  EXPECT_EQ(FindTerminalProgram(finder), u"");
  installed[u"xterm"] = u"/usr/bin/xterm";
  installed[u"konsole"] = u"/usr/bin/konsole";
  EXPECT_EQ(FindTerminalProgram(finder), u"/usr/bin/konsole");
  installed[u"my-term"] = u"/opt/bin/my-term";
  EXPECT_EQ(FindTerminalProgram(finder), u"/opt/bin/my-term");
  installed[u"x-terminal-emulator"] = u"/usr/bin/x-terminal-emulator";
  EXPECT_EQ(FindTerminalProgram(finder), u"/usr/bin/x-terminal-emulator");
}

// The option is chosen by the program's file name, whether given as a full path or bare: -- for
// gnome-terminal, -x for xfce4-terminal, none for kitty, and -e for x-terminal-emulator and any
// unknown one.
TEST(Terminal, EachTerminalGetsTheCommandWithItsOwnOption) {
  const cProgramCall command{u"vim", {u"-p", u"/a b/-c\n.txt"}};
  const std::pair<std::u16string, cWords> cases[] = {
      {u"/usr/bin/x-terminal-emulator", {u"-e", u"vim", u"-p", u"/a b/-c\n.txt"}},
      {u"/usr/bin/gnome-terminal", {u"--", u"vim", u"-p", u"/a b/-c\n.txt"}},
      {u"xfce4-terminal", {u"-x", u"vim", u"-p", u"/a b/-c\n.txt"}},
      {u"/usr/bin/kitty", {u"vim", u"-p", u"/a b/-c\n.txt"}},
      {u"/opt/unbekannt", {u"-e", u"vim", u"-p", u"/a b/-c\n.txt"}},
  };
  for (const auto& [terminal, arguments] : cases) {
    SCOPED_TRACE(lm::ToUtf8(terminal));
    EXPECT_EQ(CommandInTerminal(terminal, command), (cProgramCall{terminal, arguments}));
  }
}

}  // namespace
