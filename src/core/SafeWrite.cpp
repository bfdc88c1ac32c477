#include "SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "FileSys.h"
#include "IoError.h"

namespace SafeWrite {
namespace {

using Basic::IoError;

// Closes a descriptor and removes a half-made file unless the work completed.
class PendingFile {
 public:
  explicit PendingFile(std::string path) : m_path(std::move(path)) {}
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_kept) ::unlink(m_path.c_str());
  }
  const std::string& Path() const { return m_path; }
  int& Fd() { return m_fd; }
  void Keep() { m_kept = true; }

 private:
  std::string m_path;
  int m_fd = -1;
  bool m_kept = false;
};

// A leftover of ours is removed first; unlink never follows a symlink, and
// O_EXCL|O_NOFOLLOW refuses anything planted in between.
void CreateExclusive(PendingFile& file, const struct stat& like) {
  struct stat st {};
  if (::lstat(file.Path().c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(file.Path().c_str());
  file.Fd() =
      ::open(file.Path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file.Fd() < 0) {
    const int error = errno;
    file.Keep();  // not ours: never remove what we did not create
    throw IoError::FromErrno("Cannot create", file.Path(), error);
  }
  if (::fchmod(file.Fd(), like.st_mode & 07777) != 0) {
    throw IoError::FromErrno("Cannot set mode of", file.Path(), errno);
  }
  // Keeping the owner only works for root; anyone else already owns the file.
  if (like.st_uid != ::getuid() || like.st_gid != ::getgid()) {
    (void)!::fchown(file.Fd(), like.st_uid, like.st_gid);
  }
}

void WriteAll(PendingFile& file, std::string_view bytes) {
  std::uint64_t written = 0;
  const auto& fault = TestFaults().failWriteAfterBytes;
  while (!bytes.empty()) {
    std::size_t chunk = bytes.size();
    if (fault && written + chunk > *fault) chunk = static_cast<std::size_t>(*fault - written);
    if (chunk == 0) throw IoError::FromErrno("Cannot write", file.Path(), ENOSPC);
    const ssize_t n = ::write(file.Fd(), bytes.data(), chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError::FromErrno("Cannot write", file.Path(), errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    written += static_cast<std::uint64_t>(n);
  }
  if (::fsync(file.Fd()) != 0) throw IoError::FromErrno("Cannot flush", file.Path(), errno);
  const int fd = std::exchange(file.Fd(), -1);
  if (::close(fd) != 0) throw IoError::FromErrno("Cannot close", file.Path(), errno);
}

void WriteNewFile(PendingFile& file, std::string_view bytes, const struct stat& like) {
  CreateExclusive(file, like);
  WriteAll(file, bytes);
}

void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself is already atomic
  ::close(fd);
}

// The file that is really replaced: the target of a symlink, so the link stays.
std::string ResolveTarget(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

// What a newly created file would get: 0666 less the umask, owned by us.
struct stat NewFileAttributes() {
  struct stat st {};
  const mode_t mask = ::umask(0);
  ::umask(mask);
  st.st_mode = 0666 & ~mask;
  st.st_uid = ::getuid();
  st.st_gid = ::getgid();
  return st;
}

}  // namespace

Faults& TestFaults() {
  static Faults faults;
  return faults;
}

std::string TempFileName(const std::string& tempDir, std::string_view routine) {
  return tempDir + FileSys::kNativeSeparator + "~" + std::string(routine) + "_VKRN.tmp";
}

bool ReplaceFile(const std::string& path, std::string_view bytes, const std::string& tempDir,
                 std::string_view routine, std::optional<std::string_view> currentBytes) {
  const std::string target = ResolveTarget(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists) st = NewFileAttributes();
  if (exists) {
    if (S_ISDIR(st.st_mode)) throw IoError::FromErrno("Cannot write", path, EISDIR);
    std::string old;
    if (!currentBytes) {
      old = FileSys::ReadAll(target);
      currentBytes = old;
    }
    if (*currentBytes == bytes) return false;
    // A file marked read-only stays unchanged, also for root.
    if (::access(target.c_str(), W_OK) != 0) throw IoError::FromErrno("Cannot write", path, errno);
    if ((st.st_mode & 0222) == 0) throw IoError::FromErrno("Cannot write", path, EACCES);
  }

  const std::string targetDir = FileSys::DirectoryPart(target);
  const std::string siblingDir =
      targetDir.empty() ? "." : targetDir.substr(0, targetDir.size() - 1);
  PendingFile temp(TempFileName(tempDir.empty() ? siblingDir : tempDir, routine));
  ++FileSys::Counters().replacements;
  WriteNewFile(temp, bytes, st);

  int error = TestFaults().crossDevice ? EXDEV : 0;
  if (error == 0 && ::rename(temp.Path().c_str(), target.c_str()) != 0) error = errno;
  if (error == 0) {
    temp.Keep();
    SyncDirectory(targetDir);
    return true;
  }
  if (error != EXDEV) throw IoError::FromErrno("Cannot replace", path, error);

  // TempDir lies on another file system: a sibling makes the rename atomic.
  PendingFile sibling(TempFileName(siblingDir, routine));
  WriteNewFile(sibling, bytes, st);
  if (::rename(sibling.Path().c_str(), target.c_str()) != 0) {
    throw IoError::FromErrno("Cannot replace", path, errno);
  }
  sibling.Keep();
  SyncDirectory(targetDir);
  return true;
}

}  // namespace SafeWrite
