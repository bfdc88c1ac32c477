/*
 * Lists, reads, writes and marks numbered message files through POSIX calls. ListMessages gives
 * the files in number order, from which a caller can derive the first number to hand to
 * WriteNewMessage. A new message is finished under a temporary name and gets its number only by
 * the final link, so it is never seen half written under that number. Failures to open, read or
 * write become Basic::IoError.
 */
#include "areafix/MessageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>

#include "areafix/StoredMessage.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/SafeWrite.h"
#include "core/Words.h"

namespace AreaFix {
namespace {

constexpr std::string_view kSuffix = ".msg";

// Owns one file descriptor and closes it on every way out, exceptions included; copying is barred
// because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  // Closes, reporting a failure (a write that reaches the disk only now).
  int Close() {
    const int result = ::close(m_fd);
    // Cleared even after a failed close, so the destructor does not close a number that may by
    // then belong to another file.
    m_fd = -1;
    return result;
  }

 private:
  int m_fd;
};

// write() may take only part: of 1000 bytes with 600 taken, the loop goes on with the other 400. A
// result of 0 is an error, or the loop might never end.
void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw Basic::IoError::FromErrno("Cannot write", path, errno);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

std::string InFolder(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (!path.empty() && path.back() != FileSys::kNativeSeparator) path += FileSys::kNativeSeparator;
  path += name;
  return path;
}

std::vector<MessageFile> ListMessages(const std::string& dir) {
  std::vector<MessageFile> messages;
  for (std::string& name : FileSys::ListDirectory(dir)) {
    if (name.size() <= kSuffix.size() ||
        !TFUnit::SameText(std::string_view(name).substr(name.size() - kSuffix.size()), kSuffix))
      continue;
    const std::string_view digits = std::string_view(name).substr(0, name.size() - kSuffix.size());
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole stem must be a number that fits: 12a.msg and an overflowing number are passed
    // over, 007.msg counts as 7.
    if (error != std::errc() || end != digits.data() + digits.size()) continue;
    messages.push_back({number, std::move(name)});
  }
  std::stable_sort(messages.begin(), messages.end(),
                   [](const MessageFile& a, const MessageFile& b) { return a.number < b.number; });
  return messages;
}

MessageBytes ReadMessageFile(const std::string& path, std::size_t limit) {
  // O_NONBLOCK keeps the open from waiting on a named pipe; the check of the opened descriptor
  // below then refuses anything but a regular file.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) throw Basic::IoError::FromErrno("Cannot open", path, errno);
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) throw Basic::IoError::FromErrno("Cannot read", path, errno);
  if (!S_ISREG(status.st_mode)) throw Basic::IoError("Cannot read", path, "not a regular file");
  MessageBytes message;
  message.size = static_cast<std::size_t>(status.st_size);
  message.bytes.resize(std::min(message.size, limit));
  std::size_t got = 0;
  while (got < message.bytes.size()) {
    const ssize_t n = ::read(fd.Get(), message.bytes.data() + got, message.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Basic::IoError::FromErrno("Cannot read", path, errno);
    // The file got shorter since fstat; what was read is kept, while size stays as first seen.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  message.bytes.resize(got);
  message.whole = message.size <= limit;
  return message;
}

std::string WriteNewMessage(const std::string& dir, std::string_view bytes, unsigned long& next) {
  // Written whole under a name of its own, then linked to the message's
  // name: link() never replaces a file, so a message another program wrote
  // meanwhile under that number stays, and this one takes the next.
  const std::string temp = SafeWrite::UniqueTempName(dir, "AreaFixReply");
  {
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0) throw Basic::IoError::FromErrno("Cannot create", temp, errno);
    try {
      WriteAll(fd.Get(), bytes, temp);
      // The bytes must be on disk before the link, or a power loss could leave a numbered message
      // without its content.
      if (::fsync(fd.Get()) != 0 || fd.Close() != 0)
        throw Basic::IoError::FromErrno("Cannot write", temp, errno);
    } catch (...) {
      ::unlink(temp.c_str());
      throw;
    }
  }
  // With next 5 and 5.MSG present, link() fails with EEXIST, 6.MSG is tried and made, and next
  // becomes 7. A next of 0 starts at 1.
  for (unsigned long number = std::max(next, 1UL);; ++number) {
    std::string name = std::to_string(number);
    name += ".MSG";
    const std::string path = InFolder(dir, name);
    if (::link(temp.c_str(), path.c_str()) == 0) {
      ::unlink(temp.c_str());
      next = number + 1;
      return name;
    }
    if (errno != EEXIST) {
      // unlink() may change errno, so it is saved for the report.
      const int error = errno;
      ::unlink(temp.c_str());
      throw Basic::IoError::FromErrno("Cannot create", path, error);
    }
  }
}

void SetAttributeBits(const std::string& path, std::uint16_t read, std::uint16_t bits) {
  // Read must be the word as the file holds it, for it is not read again here. 0x0101 with bits
  // 0x0004 gives 0x0105, stored low byte first as 05 01.
  const std::uint16_t value = read | bits;
  const char word[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.Get() < 0) throw Basic::IoError::FromErrno("Cannot open", path, errno);
  if (::pwrite(fd.Get(), word, 2, kAttributeOffset) != 2 || fd.Close() != 0) {
    throw Basic::IoError::FromErrno("Cannot write", path, errno);
  }
}

}  // namespace AreaFix
