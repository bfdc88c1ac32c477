#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <thread>

#include "ExtendedAttributes.h"
#include "FileSys.h"
#include "IoError.h"
#include "SafeWrite.h"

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

// Opened for writing, so that only those who may write the file it guards
// can hold its lock; never through a link, never waiting on a pipe.
constexpr int kOpenFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Whoever may write the guarded file may also open its lock for writing:
// the lock file takes the file's owner and group as far as we may give them,
// its ACL, and its read and write bits; the mode last, since setting an ACL
// sets the group bits from its mask. Best effort: what cannot be given shows
// when a writer cannot open the lock.
void ShapeLike(int fd, const struct stat& like, const std::string& file) {
  if (::fchown(fd, like.st_uid, like.st_gid) != 0) {
    (void)!::fchown(fd, static_cast<uid_t>(-1), like.st_gid);
  }
  try {
    (void)ExtendedAttributes::Give(
        fd, ExtendedAttributes::AccessControlOf(ExtendedAttributes::Read(file)));
  } catch (const Basic::IoError&) {
    // Without the ACL the mode bits still let the owner and the group in.
  }
  (void)::fchmod(fd, like.st_mode & 0666);
}

}  // namespace

void ShapeLikeFile(int fd, const std::string& file) {
  struct stat like {};
  if (::stat(file.c_str(), &like) == 0) ShapeLike(fd, like, file);
}

namespace {

// Makes the lock file whole under a temporary name and links it into place,
// so that no writer ever finds it before its owner and mode are set. -1 with
// errno set when it cannot be made; EEXIST when another was first.
int CreateLockFile(const std::string& lockPath, const std::string& file) {
  const std::string dir = FileSys::DirectoryPart(lockPath);
  const std::string temp = SafeWrite::UniqueTempName(dir.empty() ? "." : dir, "FileLock");
  const int fd = ::open(temp.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return -1;
  struct stat like {};
  if (::stat(file.c_str(), &like) == 0) {
    ShapeLike(fd, like, file);
  } else {
    (void)::fchmod(fd, 0644);  // the file is yet to be made, by this user
  }
  const int linked = ::link(temp.c_str(), lockPath.c_str());
  const int error = errno;
  ::unlink(temp.c_str());
  if (linked == 0) return fd;
  ::close(fd);
  errno = error;
  return -1;
}

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// A lock file others can open and we cannot: going on would let two writers
// in at once, so the edit is refused with what the sysop needs to mend it.
[[noreturn]] void Refuse(const std::string& lockPath, const std::string& file, int error,
                         const struct stat& st) {
  throw Basic::IoError("Cannot open the lock file", lockPath,
                       std::string(std::strerror(error)) + " (user " + std::to_string(st.st_uid) +
                           ", group " + std::to_string(st.st_gid) + ", mode " + Octal(st.st_mode) +
                           "); every user who writes " + file +
                           " must be able to write it; nothing written");
}

bool SameState(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_uid == b.st_uid && a.st_gid == b.st_gid &&
         a.st_mode == b.st_mode && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
         a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The folder stands in for a lock file whose name holds something else (a
// link, a folder, a pipe): every writer finds the same and takes the folder.
int OpenFolder(const std::string& lockPath) {
  const std::string dir = FileSys::DirectoryPart(lockPath);
  const std::string name = dir.empty() ? "." : dir;
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw Basic::IoError::FromErrno("Cannot lock the folder", name, errno);
  return fd;
}

// What to lock for File: its lock file, made when missing, or the folder when
// something else holds the name. Throws Basic::IoError when no lock that
// every writer takes can be had: an edit never goes ahead unlocked.
int OpenLockTarget(const std::string& lockPath, const std::string& file) {
  std::optional<struct stat> refusedOn;
  for (int attempt = 0;; ++attempt) {
    int fd = ::open(lockPath.c_str(), kOpenFlags);
    if (fd >= 0) {
      struct stat st {
      }, like{};
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Root or its owner mends one made by an older version or before a
        // chmod of the file, so that the others get in from then on.
        if ((::geteuid() == 0 || st.st_uid == ::geteuid()) && ::stat(file.c_str(), &like) == 0) {
          ShapeLike(fd, like, file);
        }
        return fd;
      }
      ::close(fd);
      return OpenFolder(lockPath);
    }
    if (errno == ENOENT) {
      fd = CreateLockFile(lockPath, file);
      if (fd >= 0) return fd;
      // Another writer linked its lock file first: that one is opened.
      if (errno == EEXIST && attempt < 20) continue;
      throw Basic::IoError::FromErrno("Cannot create the lock file", lockPath, errno);
    }
    const int error = errno;
    if (TestAfterRefusedOpen()) TestAfterRefusedOpen()();
    struct stat st {};
    if (::lstat(lockPath.c_str(), &st) != 0) {
      if (errno == ENOENT && attempt < 20) continue;  // removed meanwhile
      throw Basic::IoError::FromErrno("Cannot open the lock file", lockPath, error);
    }
    if (!S_ISREG(st.st_mode)) return OpenFolder(lockPath);
    // Root may be mending the lock file right now: the state read after a
    // failed open only explains the refusal when the next open fails on it too.
    if ((!refusedOn || !SameState(*refusedOn, st)) && attempt < 20) {
      refusedOn = st;
      continue;
    }
    Refuse(lockPath, file, error, st);
  }
}

// Waits for the lock on Fd up to the wait limit; closes Fd and throws Busy after it.
void Wait(int fd, const std::string& path) {
  const auto limit = TestWaitLimit().value_or(kWaitLimit);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A file system without locks leaves the check before the rename as the
    // guard; it is the same for every writer, so none of them locks.
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      throw Busy("The area file " + path +
                 " is busy: another program is writing it; nothing written");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

std::function<void()>& TestAfterRefusedOpen() {
  static std::function<void()> hook;
  return hook;
}

std::optional<std::chrono::milliseconds>& TestWaitLimit() {
  static std::optional<std::chrono::milliseconds> limit;
  return limit;
}

std::string LockFileName(const std::string& path) {
  return FileSys::ResolvedPath(path) + std::string(kLockSuffix);
}

WriterLock::WriterLock(const std::string& path) : m_key(LockFileName(path)) {
  const auto held = HeldLocks().find(m_key);
  if (held != HeldLocks().end()) {
    ++held->second.count;
    return;
  }
  const int fd = OpenLockTarget(m_key, FileSys::ResolvedPath(path));
  Wait(fd, path);
  HeldLocks()[m_key] = {fd, 1};
}

WriterLock::~WriterLock() {
  auto found = HeldLocks().find(m_key);
  if (found == HeldLocks().end() || --found->second.count > 0) return;
  if (found->second.fd >= 0) ::close(found->second.fd);
  HeldLocks().erase(found);
}

}  // namespace FileLock
