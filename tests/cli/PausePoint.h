#pragma once
// The two pipes through which a test holds a tool run at its rename: the run
// says "paused" on one and waits until the test opens and closes the other.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "CliWorkspace.h"

namespace CliFixtures {

inline constexpr auto kPatience = std::chrono::seconds(20);

class PausePoint {
 public:
  explicit PausePoint(const CliWorkspace::Workspace& workspace)
      : m_name(workspace.Path("tmp/pause")) {
    EXPECT_EQ(::mkfifo((m_name + ".paused").c_str(), 0600), 0);
    EXPECT_EQ(::mkfifo((m_name + ".go").c_str(), 0600), 0);
  }

  CliRunner::Environment Environment() const {
    return {{"VELKORAN_CLI_TEST_PAUSE_BEFORE_RENAME", m_name}};
  }

  // True once the run has paused; false when it did not within the patience.
  bool WaitPaused() const {
    const int fd = ::open((m_name + ".paused").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    pollfd poll{fd, POLLIN, 0};
    const int ready = ::poll(&poll, 1, static_cast<int>(kPatience / std::chrono::milliseconds(1)));
    char c = 0;
    const bool paused = ready == 1 && ::read(fd, &c, 1) == 1;
    ::close(fd);
    return paused;
  }

  // Lets the paused run go on.
  void Release() const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
      const int fd = ::open((m_name + ".go").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        ::close(fd);
        return;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the paused run never waited to go on";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  std::string m_name;
};

}  // namespace CliFixtures
