/*
 * Runs shell commands for the tests. RunCommand reads a popen pipe to its end and decodes the exit
 * status, while RunProgram quotes every argument, sends standard error to a fresh temporary file
 * and reads that file back once the command has ended.
 */
#include "helpers/command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace lmtest {

cCommandResult RunCommand(const std::string& commandLine) {
  cCommandResult result;
  FILE* pipe = popen(commandLine.c_str(), "r");
  if (!pipe) return result;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status; only a normal exit sets exitCode, so a program ended by a signal
  // keeps -1.
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::string ShellQuote(const std::string& argument) {
  std::string quoted = "'";
  // Each single quote closes the quoting, adds an escaped quote and reopens: it's becomes
  // 'it'\''s'.
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string CommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = ShellQuote(program);
  for (const std::string& a : arguments) line += " " + ShellQuote(a);
  return line;
}

cCommandResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  // Standard error goes to a file of its own while standard output comes through the pipe.
  std::string errPath = (std::filesystem::temp_directory_path() / "lumora-stderr-XXXXXX").string();
  // mkstemp fills in the XXXXXX and creates the file; only the name is needed, so the descriptor
  // is closed and the shell reopens the path for the redirection.
  const int fd = mkstemp(errPath.data());
  if (fd < 0) return {};
  close(fd);
  cCommandResult result = RunCommand(CommandLine(program, arguments) + " 2>" + ShellQuote(errPath));
  if (FILE* err = std::fopen(errPath.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;)
      result.err.append(buffer, n);
    std::fclose(err);
  }
  // The file is removed whether or not it could be read.
  std::remove(errPath.c_str());
  return result;
}

}  // namespace lmtest
