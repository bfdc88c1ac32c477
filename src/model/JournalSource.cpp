#include "model/JournalSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/IoError.h"

namespace Journal {
namespace {

// Large enough that a read costs little per byte, small enough to stay in cache.
constexpr std::size_t kPiece = std::size_t{1} << 17;

}  // namespace

std::size_t MemorySource::ReadAt(std::size_t offset, char* out, std::size_t count) const {
  if (offset >= m_bytes.size()) return 0;
  const std::size_t n = std::min(count, m_bytes.size() - offset);
  std::memcpy(out, m_bytes.data() + offset, n);
  return n;
}

std::shared_ptr<const FileSource> FileSource::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = fd < 0 ? errno : EINVAL;
    if (fd >= 0) ::close(fd);
    throw Basic::IoError::FromErrno("Cannot read the edit journal", path, error);
  }
  return std::shared_ptr<const FileSource>(
      new FileSource(fd, static_cast<std::size_t>(st.st_size)));
}

FileSource::~FileSource() { ::close(m_fd); }

std::size_t FileSource::ReadAt(std::size_t offset, char* out, std::size_t count) const {
  if (offset >= m_size) return 0;
  count = std::min(count, m_size - offset);
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(m_fd, out + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    // Cut short since it was opened, or a read that fails: the bytes end
    // here, and a record they cut reads as torn, as a short file does.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

std::string ReadRange(const Source& source, std::size_t from, std::size_t count) {
  std::string bytes(std::min(count, source.Size() - std::min(from, source.Size())), '\0');
  bytes.resize(source.ReadAt(from, bytes.data(), bytes.size()));
  return bytes;
}

std::string_view PieceReader::Read(std::size_t from, std::size_t count) {
  count = std::min(count, kPiece);
  if (m_buffer.size() < count) m_buffer.resize(count);
  return std::string_view(m_buffer.data(), m_source.ReadAt(from, m_buffer.data(), count));
}

void PieceReader::ForEachPiece(std::size_t from, std::size_t count,
                               const std::function<void(std::string_view)>& piece) {
  while (count > 0) {
    const std::string_view read = Read(from, count);
    if (read.empty()) return;
    piece(read);
    from += read.size();
    count -= read.size();
  }
}

std::optional<std::size_t> PieceReader::Find(std::size_t from, std::string_view text) {
  // Small reads first (what is looked for is mostly near), each starting
  // with the last bytes of the one before, so a match across them is found.
  const std::size_t overlap = text.size() - 1;
  for (std::size_t want = 256; from < m_source.Size(); want = std::min(want * 2, kPiece)) {
    const std::string_view read = Read(from, want);
    const std::size_t found = read.find(text);
    if (found != std::string_view::npos) return from + found;
    if (read.size() <= overlap || from + read.size() >= m_source.Size()) return std::nullopt;
    from += read.size() - overlap;
  }
  return std::nullopt;
}

}  // namespace Journal
