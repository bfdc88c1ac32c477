#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <thread>

#include "FileSys.h"

namespace FileLock {
namespace {

constexpr std::string_view kLockSuffix = "_VKRN.lock";

struct Held {
  int fd = -1;
  int count = 0;
};

// The locks this process holds, by the file locked.
std::map<std::string, Held>& HeldLocks() {
  static std::map<std::string, Held> locks;
  return locks;
}

std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

// The lock file, made so that whoever may edit the file may also lock it:
// its mode follows the file's, and root gives it the file's owner.
int OpenLockFile(const std::string& lockPath, const std::string& file) {
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(lockPath.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    struct stat like {};
    if (::stat(file.c_str(), &like) == 0) {
      (void)::fchmod(fd, like.st_mode & 0666);
      if (::geteuid() == 0) (void)!::fchown(fd, like.st_uid, like.st_gid);
    } else {
      (void)::fchmod(fd, 0644);
    }
    return fd;
  }
  if (errno != EEXIST) return -1;
  fd = ::open(lockPath.c_str(), kFlags);
  if (fd < 0) return -1;
  // Something else planted at the name (a folder, a pipe) is not used.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The lock file when it can serve, else the folder itself, so that a name
// planted by someone else blocks nothing; -1 when neither can be opened,
// and the rewrite will then tell what is wrong.
int OpenLockTarget(const std::string& lockPath, const std::string& file) {
  const int fd = OpenLockFile(lockPath, file);
  if (fd >= 0) return fd;
  const std::string dir = FileSys::DirectoryPart(lockPath);
  return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

std::optional<std::chrono::milliseconds>& TestWaitLimit() {
  static std::optional<std::chrono::milliseconds> limit;
  return limit;
}

std::string LockFileName(const std::string& path) {
  return Resolved(path) + std::string(kLockSuffix);
}

WriterLock::WriterLock(const std::string& path) : m_key(LockFileName(path)) {
  Held& held = HeldLocks()[m_key];
  if (held.count++ > 0) return;
  held.fd = OpenLockTarget(m_key, Resolved(path));
  if (held.fd < 0) return;
  const auto limit = TestWaitLimit().value_or(kWaitLimit);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (::flock(held.fd, LOCK_EX | LOCK_NB) != 0) {
    // A file system without locks leaves the check before the rename as the guard.
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(held.fd);
      HeldLocks().erase(m_key);
      throw Busy("The area file " + path +
                 " is busy: another program is writing it; nothing written");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

WriterLock::~WriterLock() {
  auto found = HeldLocks().find(m_key);
  if (found == HeldLocks().end() || --found->second.count > 0) return;
  if (found->second.fd >= 0) ::close(found->second.fd);
  HeldLocks().erase(found);
}

}  // namespace FileLock
