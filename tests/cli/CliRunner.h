#pragma once
// Runs the velkoran-cli binary as a black box: arguments in; exit status,
// standard output and standard error out.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace CliRunner {

struct Result {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Environment changes for the child: a value sets the variable, nullopt removes it.
using Environment = std::map<std::string, std::optional<std::string>>;

Result Run(const std::vector<std::string>& args, const Environment& environment = {});

// The path of the binary under test.
std::string BinaryPath();

}  // namespace CliRunner
