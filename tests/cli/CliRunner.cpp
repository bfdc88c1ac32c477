/*
 * Starts the binary with fork and execve, its standard output and error each going to a pipe, and
 * collects what it wrote together with its exit status. Start builds the arguments and environment
 * and hands the process id and the read ends to a Running, which Wait uses up; Run is the two in
 * one call. Wait must empty the pipes before it waits for the process, because a child blocked on
 * a full pipe would never exit.
 */
#include "CliRunner.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace CliRunner {
namespace {

// Inherited entries named in changes are dropped first, whether they are to be set or removed, so
// a variable never appears twice. Only those with a value are then added back.
std::vector<std::string> ChildEnvironment(const Environment& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (changes.count(name) == 0) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The pointers lead into texts, which must outlive them and stay unchanged. execve needs the null
// at the end.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads both pipes until both are closed, so neither child stream can block.
void Drain(int outFd, int errFd, Result& result) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      // Any event counts, not just POLLIN: a closed pipe may report only a hang-up, and the read
      // then returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll ignores an entry with a negative descriptor.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// Writes Input into a pipe for the child and closes it: small enough for the pipe's buffer.
int InputPipe(const std::string& input) {
  int inPipe[2];
  if (::pipe(inPipe) != 0) throw std::runtime_error("pipe failed");
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t n = ::write(inPipe[1], input.data() + done, input.size() - done);
    if (n < 0 && errno != EINTR) throw std::runtime_error("writing the input failed");
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  ::close(inPipe[1]);
  return inPipe[0];
}

}  // namespace

std::string BinaryPath() { return VELKORAN_CLI_PATH; }

Running Start(const std::vector<std::string>& args, const Environment& environment,
              const Input& input, const Launcher& launcher) {
  std::vector<std::string> argv = launcher;
  argv.push_back(BinaryPath());
  argv.insert(argv.end(), args.begin(), args.end());
  // Everything that allocates is done before the fork, leaving the child only system calls.
  std::vector<std::string> env = ChildEnvironment(environment);
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(env);

  const int inFd = input ? InputPipe(*input) : -1;
  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // execve returns only on failure, which becomes status 127. It does not search PATH, so a
  // launcher must begin with a path.
  if (pid == 0) {
    if (inFd >= 0) ::dup2(inFd, 0), ::close(inFd);
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    ::close(outPipe[0]), ::close(outPipe[1]), ::close(errPipe[0]), ::close(errPipe[1]);
    ::execve(argvPointers[0], argvPointers.data(), envPointers.data());
    ::_exit(127);
  }
  // The parent must close its write ends, or Drain would never see the end of the output.
  if (inFd >= 0) ::close(inFd);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  return Running(pid, outPipe[0], errPipe[0]);
}

Running::Running(Running&& other) noexcept
    : m_pid(std::exchange(other.m_pid, -1)),
      m_out(std::exchange(other.m_out, -1)),
      m_err(std::exchange(other.m_err, -1)) {}

// Waits for the run to end by itself; it does not kill it.
Running::~Running() {
  if (m_pid > 0) (void)Wait();
}

// The process still has to be collected: Wait then reports status -1, as a signal is no normal
// exit.
void Running::Kill() {
  if (m_pid > 0) ::kill(m_pid, SIGKILL);
}

Result Running::Wait() {
  Result result;
  if (m_pid <= 0) return result;
  Drain(m_out, m_err, result);
  int status = 0;
  while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
  }
  m_pid = -1;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

Result Run(const std::vector<std::string>& args, const Environment& environment,
           const Input& input) {
  return Start(args, environment, input).Wait();
}

}  // namespace CliRunner
