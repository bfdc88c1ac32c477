/*
 * Forks a child that takes on the user's ids, runs the body there and sends its text back through
 * a pipe. The test process thus keeps its own ids and umask whatever the body does.
 */
#include "OtherUser.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace OtherUser {
namespace {

bool Become(const User& user) {
  // The groups and the gid come first: once setuid has given up root, the kernel would refuse the
  // other two.
  return ::setgroups(user.groups.size(), user.groups.data()) == 0 && ::setgid(user.gid) == 0 &&
         ::setuid(user.uid) == 0;
}

}  // namespace

std::string Run(const std::optional<User>& user, const std::function<std::string()>& body) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "child failed: no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "child failed: no fork";
  if (child == 0) {
    ::close(pipe[0]);
    if (user && !Become(*user)) ::_exit(2);
    ::umask(022);
    std::string text;
    try {
      text = body();
    } catch (const std::exception& e) {
      text = std::string("error: ") + e.what();
    }
    (void)!::write(pipe[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string text;
  char buffer[512];
  // Reads to the end before waiting: a child with more text than the pipe holds would block in its
  // write and never exit.
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "child failed: status " + std::to_string(status);
  }
  return text;
}

}  // namespace OtherUser
