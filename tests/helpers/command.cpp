#include "helpers/command.h"

#include <sys/wait.h>

#include <cstdio>

namespace lmtest {

cCommandResult RunCommand(const std::string& commandLine) {
  cCommandResult result;
  FILE* pipe = popen(commandLine.c_str(), "r");
  if (!pipe) return result;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.out.append(buffer, n);
  const int status = pclose(pipe);
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::string ShellQuote(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string CommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = ShellQuote(program);
  for (const std::string& a : arguments) line += " " + ShellQuote(a);
  return line;
}

}  // namespace lmtest
