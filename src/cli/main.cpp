#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/Cli.h"
#include "core/FileLock.h"
#include "core/SafeWrite.h"

namespace {

// Waits until the test that named the pipe has opened and closed it again.
void WaitOnPipe(const std::string& fifo) {
  const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char buffer[64];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
  ::close(fd);
}

// TEST ONLY: the black-box tests make every safe rewrite fail after so many
// bytes or at its flush, as a full or failing disk would, pause a rewrite
// before its rename, and shorten the wait for the lock. Nothing else sets them.
void SetTestFaults() {
  if (const char* failAfter = std::getenv("VELKORAN_CLI_TEST_FAIL_WRITE_AFTER")) {
    SafeWrite::TestFaults().failWriteAfterBytes = std::strtoull(failAfter, nullptr, 10);
  }
  if (std::getenv("VELKORAN_CLI_TEST_FAIL_FLUSH") != nullptr) {
    SafeWrite::TestFaults().failFlush = true;
  }
  if (const char* fifo = std::getenv("VELKORAN_CLI_TEST_PAUSE_BEFORE_RENAME")) {
    const std::string path = fifo;
    SafeWrite::TestFaults().pauseBeforeRename = [path, paused = false]() mutable {
      if (!std::exchange(paused, true)) WaitOnPipe(path);
    };
  }
  if (const char* wait = std::getenv("VELKORAN_CLI_TEST_LOCK_WAIT_MS")) {
    FileLock::TestWaitLimit() = std::chrono::milliseconds(std::strtoll(wait, nullptr, 10));
  }
}

}  // namespace

int main(int argc, char** argv) {
  SetTestFaults();
  std::ios::sync_with_stdio(false);
  const int status =
      Cli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  std::cout.flush();
  return std::cout.good() ? status : Cli::kFailed;
}
