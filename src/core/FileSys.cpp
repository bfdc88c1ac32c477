/*
 * Reads files through POSIX descriptors and answers questions about paths with stat. Both readers
 * open through OpenRegular, which turns away what is not a regular file, then loop over ReadSome
 * until it gives 0. The stamp they return is taken from the open descriptor before the first byte
 * is read, so it describes the file as it was at opening even if it changes meanwhile.
 * StillTheSame later holds such a stamp and the bytes against the path again.
 */
#include "FileSys.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "IoError.h"
#include "LargeBuffer.h"

namespace FileSys {
namespace {

FileStamp StampFrom(const struct stat& st) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  // Widened to 64 bits before the multiplication: 1 s and 500000000 ns give 1500000000.
  stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.links = static_cast<std::uint64_t>(st.st_nlink);
  return stamp;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int Get() const { return m_fd; }
  // Hands the descriptor to the caller, who must close it; the -1 left behind makes the destructor
  // skip its close.
  int Release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

// Opens Path for reading as a regular file; a pipe must not block the open.
int OpenRegular(const std::string& path, struct stat& st, int flags) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
  if (fd < 0) throw Basic::IoError::FromErrno("Cannot open", path, errno);
  // Closes the descriptor when a check below throws; Release at the end passes it to the caller
  // instead.
  Descriptor guard(fd);
  // Asked of the descriptor and not of the path, so the kind checked is that of the file opened,
  // even if the name leads elsewhere by now.
  if (::fstat(fd, &st) != 0) throw Basic::IoError::FromErrno("Cannot read", path, errno);
  if (S_ISDIR(st.st_mode)) throw Basic::IoError::FromErrno("Cannot read", path, EISDIR);
  if (!S_ISREG(st.st_mode)) throw Basic::IoError("Cannot read", path, "Not a regular file");
  return guard.Release();
}

// Reads on from Fd into Buffer (appending); 0 at the end of the file.
std::size_t ReadSome(int fd, const std::string& path, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    // A signal that comes before any byte is read ends the call with EINTR; nothing is lost and
    // the read is made again.
    if (errno != EINTR) throw Basic::IoError::FromErrno("Cannot read", path, errno);
  }
}

constexpr std::size_t kChunk = 1 << 16;

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return StampFrom(st);
}

std::optional<FileStamp> StampOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return StampFrom(st);
}

IoCounters& Counters() {
  static IoCounters counters;
  return counters;
}

FileStamp ReadFileInto(const std::string& path, std::string& bytes, std::uint64_t maxBytes,
                       const ReadCheck& check, bool followLinks) {
  // Counted before the open, so a refused file counts too.
  ++Counters().reads;
  struct stat st {};
  // O_NOFOLLOW refuses a link only as the last part of the path; links among its folders are still
  // followed.
  const Descriptor fd(OpenRegular(path, st, followLinks ? 0 : O_NOFOLLOW));
  const FileStamp stamp = StampFrom(st);
  if (stamp.size > maxBytes) {
    throw Basic::IoError("Cannot read", path, "larger than " + std::to_string(maxBytes) + " bytes");
  }
  // Read straight into the string, sized for the whole file and a little
  // more (to see a file that grew while read): no second copy of the file.
  bytes.clear();
  // The order matters: resize writes zeros over the whole length, so the memory must be reserved
  // and its pages taken before it. A file of 100000 bytes gets 165536, so the read that finds the
  // end still has room and the string need not grow.
  LargeBuffer::Reserve(bytes, static_cast<std::size_t>(stamp.size) + kChunk);
  LargeBuffer::Populate(bytes.data(), static_cast<std::size_t>(stamp.size) + kChunk);
  bytes.resize(static_cast<std::size_t>(stamp.size) + kChunk);
  std::size_t used = 0;
  try {
    for (;;) {
      // Reached when the file grew by at least kChunk. Without more room the read would be asked
      // for 0 bytes, and its 0 would pass for the end of the file.
      if (used == bytes.size()) bytes.resize(used + kChunk);
      const std::size_t n = ReadSome(fd.Get(), path, bytes.data() + used, bytes.size() - used);
      if (n == 0) break;
      // A file that grows while it is read is held to the same limit.
      if (used + n > maxBytes) {
        throw Basic::IoError("Cannot read", path,
                             "larger than " + std::to_string(maxBytes) + " bytes");
      }
      used += n;
      // With 65536 bytes held and 1000 more read, the check sees 66536 bytes and 65536 as the
      // start of the new ones. The view holds only during the call, as a later resize may move the
      // bytes.
      if (check) check(std::string_view(bytes.data(), used), used - n);
    }
  } catch (...) {
    // Leaves the caller the bytes accepted so far, without the zeros behind them. A piece that
    // broke the limit is not among them; one that the check refused is.
    bytes.resize(used);
    throw;
  }
  bytes.resize(used);
  return stamp;
}

FileContent ReadFile(const std::string& path, std::uint64_t maxBytes, const ReadCheck& check,
                     bool followLinks) {
  FileContent content;
  content.stamp = ReadFileInto(path, content.bytes, maxBytes, check, followLinks);
  return content;
}

std::string ReadAll(const std::string& path) { return ReadFile(path).bytes; }

FileStamp ReadFilePieces(const std::string& path,
                         const std::function<void(std::string_view)>& piece) {
  ++Counters().reads;
  struct stat st {};
  const Descriptor fd(OpenRegular(path, st, 0));
  char buffer[kChunk];
  for (;;) {
    const std::size_t n = ReadSome(fd.Get(), path, buffer, sizeof buffer);
    if (n == 0) break;
    // The next read overwrites the buffer, so a piece that is to outlast the call must be copied.
    piece(std::string_view(buffer, n));
  }
  return StampFrom(st);
}

std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

bool StillTheSame(const std::string& path, const FileStamp& stamp, std::string_view bytes) {
  struct stat st {};
  const int raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (raw < 0) return false;
  const Descriptor fd(raw);
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The cheap comparison comes first and spares the reading when it fails. Equal stamps do not
  // settle it: a change within one step of the file system's clock can leave size and time as they
  // were, so the bytes are compared as well. A failed read throws instead of giving false.
  if (!StampFrom(st).SameVersion(stamp) || stamp.size != bytes.size()) return false;
  char buffer[kChunk];
  std::size_t at = 0;
  for (;;) {
    const std::size_t n = ReadSome(fd.Get(), path, buffer, sizeof buffer);
    if (n == 0) return at == bytes.size();
    // The length test catches a file that grew since fstat; one that shrank ends early and fails
    // the test at the end of the file.
    if (at + n > bytes.size() || bytes.compare(at, n, std::string_view(buffer, n)) != 0) {
      return false;
    }
    at += n;
  }
}

std::vector<std::string> ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  DIR* handle = ::opendir(dir.c_str());
  if (handle == nullptr) throw Basic::IoError::FromErrno("Cannot list", dir, errno);
  while (const dirent* entry = ::readdir(handle)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(handle);
  // The system gives entries in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string DirectoryPart(std::string_view path) {
  const std::size_t slash = path.rfind(kNativeSeparator);
  // The separator stays with the folder, so this part and FileNamePart joined give the path again:
  // "/a/b" splits into "/a/" and "b", "/b" into "/" and "b".
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string FileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind(kNativeSeparator);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  // Inode numbers are unique only within one device, so both must agree. Two hard links to one
  // file count as the same.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace FileSys
