#include "SafeWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "ExtendedAttributes.h"
#include "IoError.h"
#include "Reports.h"

namespace SafeWrite {
namespace {

using Basic::IoError;

constexpr std::string_view kTempPrefix = "~";
constexpr std::string_view kTempSuffix = "_VKRN.tmp";

// The temporary files this process is writing right now, by path.
std::set<std::string>& OwnPendingFiles() {
  static std::set<std::string> paths;
  return paths;
}

// A temporary file of ours: closed, and removed unless it took the target's
// place or its name was given to another file (which is not ours to remove).
class PendingFile {
 public:
  PendingFile() = default;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile() {
    if (m_created && !m_kept && StillAtItsName()) ::unlink(m_path.c_str());
    if (m_fd >= 0) ::close(m_fd);
    if (m_created) OwnPendingFiles().erase(m_path);
  }
  const std::string& Path() const { return m_path; }
  int Fd() const { return m_fd; }
  void Created(std::string path, int fd) {
    m_path = std::move(path);
    m_fd = fd;
    m_created = true;
    OwnPendingFiles().insert(m_path);
  }
  void Keep() { m_kept = true; }
  // Whether the name still leads to the file we wrote: in a folder others may
  // write to, the name could have been given to another file.
  bool StillAtItsName() const {
    struct stat named {
    }, held{};
    return ::lstat(m_path.c_str(), &named) == 0 && ::fstat(m_fd, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
  }

 private:
  std::string m_path;
  int m_fd = -1;
  bool m_created = false;
  bool m_kept = false;
};

std::string Hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// The process id in a temporary name of ours, or nothing when Name is none.
std::optional<pid_t> CreatorOf(std::string_view name) {
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return std::nullopt;
  name.remove_prefix(kTempPrefix.size());
  name.remove_suffix(kTempSuffix.size());
  const std::size_t randomDot = name.rfind('.');
  if (randomDot == std::string_view::npos || name.size() - randomDot != 9) return std::nullopt;
  const std::size_t pidDot = name.rfind('.', randomDot - 1);
  if (pidDot == std::string_view::npos || randomDot - pidDot < 2) return std::nullopt;
  long long pid = 0;
  for (const char c : name.substr(pidDot + 1, randomDot - pidDot - 1)) {
    if (c < '0' || c > '9' || pid > INT_MAX / 10) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 0) return std::nullopt;
  return static_cast<pid_t>(pid);
}

bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Creates the temporary file exclusively and without following links; a
// name that is taken (by anything) is simply not ours: another is drawn.
void CreateUnique(PendingFile& file, const std::string& dir, std::string_view routine) {
  for (int attempt = 0;; ++attempt) {
    std::string path = UniqueTempName(dir, routine);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      file.Created(std::move(path), fd);
      return;
    }
    if (errno != EEXIST || attempt == 20) throw IoError::FromErrno("Cannot create", path, errno);
  }
}

std::string Who(uid_t uid, gid_t gid) {
  return "user " + std::to_string(uid) + ", group " + std::to_string(gid);
}

// The target's owner where that can be kept; says when not.
void KeepOwner(const PendingFile& file, const struct stat& like, const std::string& path) {
  // The temporary file's group may already differ from ours: a set-group-id folder gives its own.
  struct stat now {};
  if (::fstat(file.Fd(), &now) == 0 && now.st_uid == like.st_uid && now.st_gid == like.st_gid) {
    return;
  }
  if (::fchown(file.Fd(), like.st_uid, like.st_gid) == 0) return;
  // Not root: the group may still be kept when the user belongs to it.
  (void)!::fchown(file.Fd(), static_cast<uid_t>(-1), like.st_gid);
  if (::fstat(file.Fd(), &now) != 0) return;
  if (now.st_uid != like.st_uid || now.st_gid != like.st_gid) {
    Basic::ShowWarning("The owner of " + path + " could not be kept (" +
                       Who(like.st_uid, like.st_gid) + "): it now belongs to " +
                       Who(now.st_uid, now.st_gid));
  }
}

// The target's extended attributes, its ACL among them. A lost ACL can lock
// the tosser out of its own file (it is often what gives it write access),
// so a rewrite that cannot keep one is refused; other attributes that cannot
// be kept are worth a warning only.
void KeepExtendedAttributes(const PendingFile& file, const ExtendedAttributes::Attributes& like,
                            const std::string& path) {
  std::vector<ExtendedAttributes::Failure> failures;
  if (const std::optional<int> error = TestFaults().failAttributes) {
    for (const auto& [name, value] : like) failures.push_back({name, *error});
  } else {
    failures = ExtendedAttributes::Give(file.Fd(), like);
  }
  for (const auto& failure : failures) {
    if (ExtendedAttributes::IsAccessControl(failure.name)) {
      throw IoError::FromErrno("Cannot keep the access control list of", path, failure.error);
    }
  }
  for (const auto& failure : failures) {
    Basic::ShowWarning("The extended attribute " + failure.name + " of " + path +
                       " could not be kept as it was: " + std::strerror(failure.error));
  }
}

void SetMode(const PendingFile& file, mode_t mode) {
  if (::fchmod(file.Fd(), mode & 07777) != 0) {
    throw IoError::FromErrno("Cannot set mode of", file.Path(), errno);
  }
}

// fsync, or the failure a test asks for in its place.
int FlushToDisk(int fd) {
  if (TestFaults().failFlush) {
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}

void WriteAll(const PendingFile& file, std::string_view bytes, std::uint64_t& written) {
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
}

// Small pieces gathered into larger writes; large ones written as they are.
void WritePieces(const PendingFile& file, const Writer& write) {
  constexpr std::size_t kGather = 1 << 20;
  std::string gathered;
  std::uint64_t written = 0;
  write([&](std::string_view piece) {
    const bool large = piece.size() >= kGather / 4;
    if (!gathered.empty() && (large || gathered.size() + piece.size() > kGather)) {
      WriteAll(file, gathered, written);
      gathered.clear();
    }
    if (large) {
      WriteAll(file, piece, written);
    } else {
      if (gathered.capacity() == 0) gathered.reserve(kGather);
      gathered += piece;
    }
  });
  if (!gathered.empty()) WriteAll(file, gathered, written);
}

void Flush(const PendingFile& file) {
  if (FlushToDisk(file.Fd()) != 0) throw IoError::FromErrno("Cannot flush", file.Path(), errno);
}

// Right before the rename: what would be renamed must be what we wrote. It
// narrows the gap to the rename, which anyone who may write the folder could
// use anyway by renaming onto the target itself.
void CheckStillOurs(const PendingFile& file) {
  if (!file.StillAtItsName()) {
    throw IoError("Cannot replace", file.Path(),
                  "the temporary file was removed or replaced by another");
  }
}

void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself is already atomic
  ::close(fd);
}

// What a newly created file would get: 0666 less the umask, owned by us.
struct stat NewFileAttributes() {
  struct stat st {};
  const mode_t mask = ::umask(0);
  ::umask(mask);
  st.st_mode = 0666 & ~mask;
  st.st_uid = ::geteuid();
  st.st_gid = ::getegid();
  st.st_nlink = 1;
  return st;
}

// The target as it is now; nothing when it does not exist yet.
std::optional<struct stat> TargetAttributes(const std::string& target, const std::string& path,
                                            bool refuseLinks) {
  struct stat st {};
  if ((refuseLinks ? ::lstat(target.c_str(), &st) : ::stat(target.c_str(), &st)) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw IoError::FromErrno("Cannot write", path, errno);
  }
  if (S_ISLNK(st.st_mode)) throw IoError("Cannot write", path, "it is a symbolic link");
  if (S_ISDIR(st.st_mode)) throw IoError::FromErrno("Cannot write", path, EISDIR);
  if (!S_ISREG(st.st_mode)) throw IoError("Cannot write", path, "Not a regular file");
  return st;
}

std::string ReadCurrent(const std::string& target, bool refuseLinks) {
  // Without following a link planted since the check.
  return FileSys::ReadFile(target, std::numeric_limits<std::uint64_t>::max(), {}, !refuseLinks)
      .bytes;
}

}  // namespace

namespace {

// Whether Piece is what Bytes holds at At, which then moves past it. A
// piece that is that span of Bytes itself (a part of a file left as read)
// is not compared.
bool SameAt(std::string_view bytes, std::size_t& at, std::string_view piece) {
  if (piece.size() > bytes.size() - at) return false;
  const char* const there = bytes.data() + at;
  at += piece.size();
  return piece.data() == there || piece == std::string_view(there, piece.size());
}

}  // namespace

bool SameBytes(std::string_view bytes, const Pieces& pieces) {
  std::size_t at = 0;
  for (const std::string_view piece : pieces) {
    if (!SameAt(bytes, at, piece)) return false;
  }
  return at == bytes.size();
}

bool SameBytes(std::string_view bytes, const Writer& write) {
  std::size_t at = 0;
  bool same = true;
  write([&](std::string_view piece) { same = same && SameAt(bytes, at, piece); });
  return same && at == bytes.size();
}

Faults& TestFaults() {
  static Faults faults;
  return faults;
}

std::string UniqueTempName(const std::string& dir, std::string_view routine) {
  static std::random_device device;
  std::string name = dir;
  if (!name.empty() && name.back() != FileSys::kNativeSeparator) name += FileSys::kNativeSeparator;
  name += kTempPrefix;
  name += routine;
  name += '.' + std::to_string(::getpid()) + '.' + Hex(device());
  name += kTempSuffix;
  return name;
}

void RemoveLeftovers(const std::string& dir) {
  std::vector<std::string> names;
  try {
    names = FileSys::ListDirectory(dir);
  } catch (const IoError&) {
    return;  // a folder that cannot be listed keeps its leftovers
  }
  const std::string prefix = dir.empty() || dir.back() == FileSys::kNativeSeparator
                                 ? dir
                                 : dir + FileSys::kNativeSeparator;
  for (const std::string& name : names) {
    const std::optional<pid_t> creator = CreatorOf(name);
    if (!creator) continue;
    const std::string path = prefix + name;
    // A file with this process's id that it is not writing was left by an
    // earlier run that had the same id, as in a container.
    const bool running =
        *creator == ::getpid() ? OwnPendingFiles().count(path) != 0 : !ProcessGone(*creator);
    if (running) continue;
    struct stat st {};
    // Only plain files of this user (root: of anyone); unlink never follows a link.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::geteuid() != 0 && st.st_uid != ::geteuid()) continue;
    ::unlink(path.c_str());
  }
}

namespace {

// The new content is Pieces when known as a whole (compared with the
// target's first), else what Write gives.
bool Replace(const std::string& path, const Pieces* pieces, const Writer& write,
             const Options& options) {
  const std::string target = options.refuseLinks ? path : FileSys::ResolvedPath(path);
  const std::optional<struct stat> existing = TargetAttributes(target, path, options.refuseLinks);
  const struct stat st = existing ? *existing : NewFileAttributes();
  ExtendedAttributes::Attributes extended;
  if (existing) {
    std::optional<std::string_view> current = options.currentBytes;
    std::string old;
    if (!current && pieces != nullptr) {
      old = ReadCurrent(target, options.refuseLinks);
      current = old;
    }
    if (pieces != nullptr && SameBytes(*current, *pieces)) return false;
    // A file marked read-only stays unchanged, also for root.
    if (::access(target.c_str(), W_OK) != 0) throw IoError::FromErrno("Cannot write", path, errno);
    if ((st.st_mode & 0222) == 0) throw IoError::FromErrno("Cannot write", path, EACCES);
    extended = ExtendedAttributes::Read(target);
  }

  const std::string targetDir = FileSys::DirectoryPart(target);
  const std::string dir = targetDir.empty() ? "." : targetDir;
  RemoveLeftovers(dir);
  PendingFile temp;
  ++FileSys::Counters().replacements;
  CreateUnique(temp, dir, options.routine);
  // The bytes first, then owner, extended attributes and mode, in this order:
  // a write or a change of owner clears set-id bits and capabilities, and
  // setting an ACL sets the group bits from its mask and may clear
  // set-group-id, so the mode comes last (chmod with the bits the ACL
  // implies leaves it as it is). A new file keeps what its folder gives it.
  WritePieces(temp, write);
  if (existing) {
    KeepOwner(temp, st, path);
    KeepExtendedAttributes(temp, extended, path);
  }
  SetMode(temp, st.st_mode);
  Flush(temp);
  if (TestFaults().pauseBeforeRename) TestFaults().pauseBeforeRename();
  if (options.beforeRename) options.beforeRename();

  if (options.expected && options.currentBytes &&
      !FileSys::StillTheSame(target, *options.expected, *options.currentBytes)) {
    throw ChangedByOther(path + " was changed by another program; nothing written");
  }
  CheckStillOurs(temp);
  if (::rename(temp.Path().c_str(), target.c_str()) != 0) {
    throw IoError::FromErrno("Cannot replace", path, errno);
  }
  temp.Keep();
  if (options.written != nullptr) {
    if (const auto stamp = FileSys::StampOf(temp.Fd())) *options.written = *stamp;
  }
  SyncDirectory(dir);
  if (st.st_nlink > 1) {
    Basic::ShowWarning(path + " had other hard links: they keep the old content");
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes, const Options& options) {
  return ReplaceFile(path, Pieces{bytes}, options);
}

bool ReplaceFile(const std::string& path, const Pieces& pieces, const Options& options) {
  return Replace(
      path, &pieces,
      [&pieces](const Sink& put) {
        for (const std::string_view piece : pieces) put(piece);
      },
      options);
}

bool ReplaceFile(const std::string& path, const Writer& write, const Options& options) {
  return Replace(path, nullptr, write, options);
}

}  // namespace SafeWrite
