// Runs a program through the shell and captures what it writes to standard output, for tests
// that call lumora-cli or a maker of test files such as ImageMagick.
#pragma once

#include <string>
#include <vector>

namespace lmtest {

struct cCommandResult {
  int exitCode = -1;  // -1 when the program could not be run or did not end normally
  std::string out;
  std::string err;  // filled by RunProgram only
};

// Runs the command line (quote arguments with ShellQuote); standard error is left alone.
cCommandResult RunCommand(const std::string& commandLine);
// Runs a program with its arguments, each passed as it is, and collects standard output and
// standard error.
cCommandResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);
// The argument in single quotes, safe for the shell.
std::string ShellQuote(const std::string& argument);
// A command line of a program and its arguments, each quoted.
std::string CommandLine(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace lmtest
