#include "platform/terminal.h"

#include <cstdlib>

#include "support/paths.h"
#include "support/utf.h"

namespace {

struct cTerminalOption {
  std::u16string_view name;
  std::u16string_view option;  // empty: the command follows the terminal's name directly
};

// The option after which each terminal takes a program and its arguments one by one. Terminals
// not listed take "-e", which every terminal of the X tradition understands so.
constexpr cTerminalOption kTerminalOptions[] = {
    {u"gnome-terminal", u"--"},
    {u"kgx", u"--"},
    {u"xfce4-terminal", u"-x"},
    {u"mate-terminal", u"-x"},
    {u"terminator", u"-x"},
    {u"kitty", u""},
    {u"foot", u""},
};

// Tried in this order when neither the system nor $TERMINAL names one.
constexpr std::u16string_view kCommonTerminals[] = {
    u"gnome-terminal", u"konsole",   u"xfce4-terminal", u"mate-terminal",
    u"kitty",          u"alacritty", u"foot",           u"xterm",
};

}  // namespace

std::u16string FindTerminalProgram(const cExecutableFinder& findExecutable) {
  std::u16string found = findExecutable(u"x-terminal-emulator");
  if (!found.empty()) return found;
  if (const char* terminal = std::getenv("TERMINAL"); terminal && *terminal) {
    found = findExecutable(lm::FromUtf8(terminal));
    if (!found.empty()) return found;
  }
  for (const std::u16string_view name : kCommonTerminals) {
    found = findExecutable(name);
    if (!found.empty()) return found;
  }
  return {};
}

cProgramCall CommandInTerminal(std::u16string_view terminal, const cProgramCall& command) {
  const std::u16string_view name = lm::FileNamePart(terminal);
  std::u16string_view option = u"-e";
  for (const cTerminalOption& known : kTerminalOptions)
    if (known.name == name) option = known.option;
  cProgramCall call{std::u16string(terminal), {}};
  if (!option.empty()) call.arguments.emplace_back(option);
  call.arguments.push_back(command.program);
  call.arguments.insert(call.arguments.end(), command.arguments.begin(), command.arguments.end());
  return call;
}
