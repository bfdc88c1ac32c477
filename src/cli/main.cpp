#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "areafix/NetmailRun.h"
#include "cli/Cli.h"
#include "core/FileLock.h"
#include "core/SafeWrite.h"

namespace {

// Tells the test through the pipe Name.paused that the rewrite has paused,
// then waits until the test has opened and closed the pipe Name.go.
void PauseOnPipes(const std::string& name) {
  const int paused = ::open((name + ".paused").c_str(), O_WRONLY | O_CLOEXEC);
  if (paused < 0) return;
  (void)!::write(paused, "p", 1);
  ::close(paused);
  const int go = ::open((name + ".go").c_str(), O_RDONLY | O_CLOEXEC);
  if (go < 0) return;
  char buffer[64];
  while (::read(go, buffer, sizeof buffer) > 0) {
  }
  ::close(go);
}

// TEST ONLY: the black-box tests make every safe rewrite fail after so many
// bytes or at its flush, as a full or failing disk would, pause a rewrite
// before its rename, stop the area robot between an edit and its reply as a
// kill would, and shorten the wait for the lock. Nothing else sets them.
void SetTestFaults() {
  if (const char* failAfter = std::getenv("VELKORAN_CLI_TEST_FAIL_WRITE_AFTER")) {
    SafeWrite::TestFaults().failWriteAfterBytes = std::strtoull(failAfter, nullptr, 10);
  }
  if (std::getenv("VELKORAN_CLI_TEST_FAIL_FLUSH") != nullptr) {
    SafeWrite::TestFaults().failFlush = true;
  }
  if (const char* pipes = std::getenv("VELKORAN_CLI_TEST_PAUSE_BEFORE_RENAME")) {
    const std::string name = pipes;
    SafeWrite::TestFaults().pauseBeforeRename = [name] { PauseOnPipes(name); };
  }
  if (std::getenv("VELKORAN_CLI_TEST_STOP_AFTER_AREAFIX_EDIT") != nullptr) {
    AreaFix::TestStopAfterEdit() = [] { std::_Exit(9); };
  }
  if (const char* wait = std::getenv("VELKORAN_CLI_TEST_LOCK_WAIT_MS")) {
    FileLock::TestWaitLimit() = std::chrono::milliseconds(std::strtoll(wait, nullptr, 10));
  }
}

}  // namespace

int main(int argc, char** argv) {
  SetTestFaults();
  // Text for the terminal is converted to the locale's character set.
  std::setlocale(LC_CTYPE, "");
  std::ios::sync_with_stdio(false);
  const CliSession::Terminal terminal{::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1,
                                      &std::cin};
  const int status =
      Cli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, terminal);
  std::cout.flush();
  if (std::cout.good()) return status;
  // A listing cut short (a full disk, a closed pipe) must not pass for done.
  const int error = errno;
  std::cerr << "velkoran-cli: write error: "
            << (error != 0 ? std::strerror(error) : "the output could not be written") << '\n';
  return Cli::kFailed;
}
