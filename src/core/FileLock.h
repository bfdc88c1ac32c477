#pragma once
// One writer at a time among the programs of this system: a command that
// edits a file holds an advisory lock (flock) on a lock file beside it from
// before its reading until its rewrite. The lock is re-entrant within the
// process, so a command may hold it around routines that take it themselves.
// Every user who may write the file must be able to take the same lock: the
// lock file is made with the file's group, ACL and mode, and a lock file
// that cannot be opened stops the edit rather than let it go on unlocked.

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace FileLock {

// The lock file of Path: beside the file Path leads to, named after it.
std::string LockFileName(const std::string& path);

// Gives the file open at Fd what File has for its users: owner and group as
// far as this user may give them, its ACL, its read and write bits. The
// files that stand beside File for all its writers (its lock, its journal)
// are made so.
void ShapeLikeFile(int fd, const std::string& file);

// Another writer kept the lock for longer than the wait.
class Busy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WriterLock {
 public:
  // Waits for the lock of Path up to the wait limit; throws Busy after it,
  // Basic::IoError when the lock file can be neither made nor opened.
  explicit WriterLock(const std::string& path);
  ~WriterLock();
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

 private:
  std::string m_key;
};

// How long a writer waits for another; 10 seconds unless a test shortens it.
inline constexpr std::chrono::milliseconds kWaitLimit{10000};
std::optional<std::chrono::milliseconds>& TestWaitLimit();
// TEST ONLY: runs when an open of the lock file is refused, before the lock
// file is looked at to say why: where another writer could mend it.
std::function<void()>& TestAfterRefusedOpen();

}  // namespace FileLock
