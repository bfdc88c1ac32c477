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

// What the child reads on standard input: Input through a pipe, or, without
// one, the test's own standard input.
using Input = std::optional<std::string>;
// A command put before the binary, such as setpriv with its options.
using Launcher = std::vector<std::string>;

Result Run(const std::vector<std::string>& args, const Environment& environment = {},
           const Input& input = std::nullopt);

// A run started in the background; Wait collects it (the destructor too).
class Running {
 public:
  Running(int pid, int outFd, int errFd) : m_pid(pid), m_out(outFd), m_err(errFd) {}
  Running(Running&& other) noexcept;
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  ~Running();
  Result Wait();
  // Ends the run at once, as a crash or a power cut would (SIGKILL).
  void Kill();

 private:
  int m_pid = -1;
  int m_out = -1;
  int m_err = -1;
};
Running Start(const std::vector<std::string>& args, const Environment& environment = {},
              const Input& input = std::nullopt, const Launcher& launcher = {});

// The path of the binary under test.
std::string BinaryPath();

}  // namespace CliRunner
