#include "model/Journal.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

#include "core/FileLock.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/Reports.h"
#include "core/SafeWrite.h"
#include "core/SelfVar.h"
#include "model/JournalParse.h"

namespace Journal {
namespace {

constexpr std::string_view kSuffix = "_VKRN.journal";

struct Current {
  Kind kind = Kind::Edit;
  std::uint64_t target = 0;
};
Current& Recording() {
  static Current current;
  return current;
}

// Told once per journal and problem while the program runs.
void WarnOnce(const std::string& text) {
  static std::set<std::string> told;
  if (told.insert(text).second) Basic::ShowWarning(text);
}

// A journal that cannot be read keeps its bytes under another name, and the
// journal starts anew: the history is the sysop's to look at, not to lose.
void SetAside(const std::string& path, std::string_view why) {
  std::string aside = path + ".damaged";
  for (int n = 2; FileSys::Exists(aside) && n < 100; ++n) {
    aside = path + ".damaged";
    aside += std::to_string(n);
  }
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    WarnOnce("The edit journal " + path + " " + std::string(why) +
             " and cannot be set aside: " + std::strerror(errno));
    return;
  }
  WarnOnce("The edit journal " + path + " " + std::string(why) + "; it was set aside as " + aside +
           " and started anew");
}

// The journal file: a plain file of this name, never through a link.
std::shared_ptr<const FileSource> OpenJournal(const std::string& path) {
  try {
    return FileSource::Open(path);
  } catch (const Basic::IoError& failure) {
    WarnOnce(failure.what());
    throw;
  }
}

// The header and the records of a journal; nothing (after setting the
// journal aside) when it is no journal of this version.
std::optional<Parsed> Checked(const std::string& path, const Source& journal) {
  const std::string header = ReadRange(journal, 0, kFileHeader.size());
  if (!header.starts_with(kFileMagic)) {
    SetAside(path, "is no journal of this program");
    return std::nullopt;
  }
  if (header != kFileHeader) {
    SetAside(path, "was written by a newer version");
    return std::nullopt;
  }
  Parsed parsed = Parse(journal, kFileHeader.size());
  if (parsed.damaged) {
    SetAside(path, "is damaged");
    return std::nullopt;
  }
  return parsed;
}

int OpenForAppend(const std::string& path, const std::string& areaFile) {
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fd;
  // Every user who writes the area file writes its journal too.
  FileLock::ShapeLikeFile(fd, areaFile);
  if (::write(fd, kFileHeader.data(), kFileHeader.size()) !=
      static_cast<ssize_t>(kFileHeader.size())) {
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    errno = error != 0 ? error : EIO;
    return -1;
  }
  return fd;
}

struct Tail {
  std::uint64_t lastId = 0;
  std::size_t records = 0;
  std::uint64_t size = 0;
};

// The last good record's number and how many there are; a torn tail is cut
// off so that the next record follows a whole one.
std::optional<std::uint64_t> IdAt(int fd, std::uint64_t at, char mark) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, static_cast<off_t>(at));
  if (n < 2 || text[0] != mark) return std::nullopt;
  std::uint64_t id = 0;
  const auto [end, error] = std::from_chars(text + 1, text + n, id);
  if (error != std::errc() || end == text + n || *end != ' ') return std::nullopt;
  return id;
}

// The tail from the last record's closing line and the first record's first
// line, without reading the records between: an edit of one area must not
// pay for the journal's size. Nothing when the end is no closing line.
std::optional<Tail> QuickTail(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  if (size == kFileHeader.size()) return Tail{0, 0, size};
  char end[64] = {};
  const std::uint64_t from = size > sizeof end ? size - sizeof end : 0;
  const ssize_t n = ::pread(fd, end, sizeof end, static_cast<off_t>(from));
  if (n < 2 || end[n - 1] != '\n') return std::nullopt;
  const std::string_view tail(end, static_cast<std::size_t>(n - 1));
  const std::size_t lineStart = tail.rfind('\n') + 1;  // npos + 1 is 0
  const std::string_view closing = tail.substr(lineStart);
  const std::size_t blank = closing.find(' ');
  std::uint64_t id = 0;
  std::uint64_t length = 0;
  if (closing.size() < 4 || closing[0] != '=' || blank == std::string_view::npos ||
      std::from_chars(closing.data() + 1, closing.data() + blank, id).ec != std::errc() ||
      std::from_chars(closing.data() + blank + 1, closing.data() + closing.size(), length).ec !=
          std::errc()) {
    return std::nullopt;
  }
  const std::uint64_t closingAt = from + lineStart;
  if (length > closingAt || closingAt - length < kFileHeader.size()) return std::nullopt;
  if (IdAt(fd, closingAt - length, '@') != id) return std::nullopt;
  const std::optional<std::uint64_t> first = IdAt(fd, kFileHeader.size(), '@');
  if (!first || *first > id) return std::nullopt;
  return Tail{id, static_cast<std::size_t>(id - *first + 1), size};
}

Tail ReadTail(int fd, const std::string& path, bool& setAside) {
  // A journal that starts with this version's header and ends with a whole
  // record is read from its ends; any other is read whole and checked.
  char head[kFileHeader.size()] = {};
  if (::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
      std::string_view(head, sizeof head) == kFileHeader) {
    if (const std::optional<Tail> quick = QuickTail(fd)) return *quick;
  }
  std::shared_ptr<const FileSource> journal;
  try {
    journal = OpenJournal(path);
  } catch (const Basic::IoError&) {
    return {};
  }
  const std::optional<Parsed> parsed = Checked(path, *journal);
  if (!parsed) {
    setAside = true;
    return {};
  }
  if (parsed->tornTail) {
    WarnOnce("The last record of the edit journal " + path + " was cut short; it is dropped");
    (void)!::ftruncate(fd, static_cast<off_t>(parsed->goodEnd));
  }
  Tail tail;
  tail.lastId = parsed->records.empty() ? 0 : parsed->records.back().id;
  tail.records = parsed->records.size();
  tail.size = parsed->goodEnd;
  return tail;
}

// The newest two records stay, however large: an edit and its undo, so
// that a large edit can still be made again.
constexpr std::size_t kNewestKept = 2;

// Keeps the newest records within the bounds of vars.ctl: rewritten safely
// once the journal has grown past them, down to nine tenths.
void KeepInBounds(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  const std::uint64_t maxBytes = SelfVar::JournalMaxBytes;
  const std::size_t maxEdits = SelfVar::JournalMaxEdits;
  const std::shared_ptr<const FileSource> journal = OpenJournal(path);
  const std::optional<Parsed> parsed = Checked(path, *journal);
  if (!parsed || parsed->records.empty()) return;
  if (static_cast<std::uint64_t>(st.st_size) <= maxBytes && parsed->records.size() <= maxEdits) {
    return;
  }
  std::size_t keepEdits = maxEdits - maxEdits / 10;
  std::uint64_t keepBytes = maxBytes - maxBytes / 10;
  // The newest records stay as they are written.
  std::size_t kept = 0;
  std::uint64_t size = kFileHeader.size();
  for (auto it = parsed->records.rbegin(); it != parsed->records.rend(); ++it) {
    const std::uint64_t length = it->rawEnd - it->rawBegin;
    if (kept >= kNewestKept && (kept >= keepEdits || size + length > keepBytes)) break;
    size += length;
    ++kept;
  }
  // Every record kept and nothing after them: the journal would be written as it is.
  if (kept == parsed->records.size() && parsed->goodEnd == journal->Size()) return;
  const std::size_t from = parsed->records[parsed->records.size() - kept].rawBegin;
  const std::size_t end = parsed->records.back().rawEnd;
  SafeWrite::Options options;
  options.routine = "Journal";
  options.refuseLinks = true;
  // Copied a buffer at a time: the records kept may be large.
  PieceReader reader(*journal);
  SafeWrite::ReplaceFile(
      path,
      [&](const SafeWrite::Sink& put) {
        put(kFileHeader);
        reader.ForEachPiece(from, end - from, put);
      },
      options);
}

}  // namespace

std::string PathOf(const std::string& areaFile) {
  return FileSys::ResolvedPath(areaFile) + std::string(kSuffix);
}

bool Enabled() { return SelfVar::JournalMaxEdits > 0; }

Pending::Measured Pending::Measure(const Record& fields, const HunkWriter& hunks) {
  Measured measured;
  measured.fields = EncodeFields(fields);
  ContentHash hash;
  hash.Add(measured.fields);
  measured.size = measured.fields.size();
  hunks([&](std::string_view piece) {
    hash.Add(piece);
    measured.size += piece.size();
  });
  measured.hash = hash.Value();
  return measured;
}

std::optional<Pending> Pending::Prepare(const std::string& areaFile, Measured measured,
                                        HunkWriter hunks) {
  if (!Enabled()) return std::nullopt;
  const std::string path = PathOf(areaFile);
  int fd = OpenForAppend(path, areaFile);
  if (fd < 0) throw Basic::IoError::FromErrno("Cannot write the edit journal", path, errno);
  bool setAside = false;
  Tail tail = ReadTail(fd, path, setAside);
  if (setAside) {
    ::close(fd);
    fd = OpenForAppend(path, areaFile);
    if (fd < 0) throw Basic::IoError::FromErrno("Cannot write the edit journal", path, errno);
    tail = {};
  }
  Pending pending(areaFile, path, fd);
  // Measured first (length and checksum go before the lines), written at Commit.
  pending.m_head = EncodeHeader(tail.lastId + 1, measured.size, measured.hash);
  const std::size_t recordSize = pending.m_head.size() + measured.size;
  pending.m_head += measured.fields;
  pending.m_trailer = EncodeTrailer(tail.lastId + 1, recordSize);
  pending.m_hunks = std::move(hunks);
  const std::size_t total = recordSize + pending.m_trailer.size();
  struct stat st {};
  // Room taken now, past the end without growing the file: a full disk
  // refuses the edit before the area file changes. File systems that cannot
  // take room ahead simply write later.
  if (::fstat(fd, &st) == 0 &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, st.st_size, static_cast<off_t>(total)) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
    throw Basic::IoError::FromErrno("Cannot write the edit journal", path, errno);
  }
  // The newest records always stay (KeepInBounds): up to so many, nothing
  // is shortened, and the whole journal is not read again to find that out.
  const std::size_t records = tail.records + 1;
  pending.m_overBounds = records > kNewestKept && (records > SelfVar::JournalMaxEdits ||
                                                   tail.size + total > SelfVar::JournalMaxBytes);
  return pending;
}

Pending::Pending(std::string areaFile, std::string path, int fd)
    : m_areaFile(std::move(areaFile)), m_path(std::move(path)), m_fd(fd) {}

Pending::Pending(Pending&& other) noexcept
    : m_areaFile(std::move(other.m_areaFile)),
      m_path(std::move(other.m_path)),
      m_fd(other.m_fd),
      m_head(std::move(other.m_head)),
      m_trailer(std::move(other.m_trailer)),
      m_hunks(std::move(other.m_hunks)),
      m_overBounds(other.m_overBounds) {
  other.m_fd = -1;
}

Pending::~Pending() {
  if (m_fd >= 0) ::close(m_fd);
}

namespace {

// Writes everything or says why not.
bool WriteAll(int fd, std::string_view rest, int& error) {
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void Pending::Commit() {
  // Written a buffer at a time, which never grows past its size: flushed
  // before a piece that would not fit.
  constexpr std::size_t kBuffer = 1 << 20;
  std::string buffer = std::move(m_head);
  buffer.reserve(kBuffer);
  int error = 0;
  bool written = true;
  const auto put = [&](std::string_view piece) {
    if (!written) return;
    if (buffer.size() + piece.size() > kBuffer) {
      written = WriteAll(m_fd, buffer, error);
      buffer.clear();
      // A piece larger than the buffer goes as it is.
      if (!written || piece.size() > kBuffer) {
        written = written && WriteAll(m_fd, piece, error);
        return;
      }
    }
    buffer += piece;
  };
  m_hunks(put);
  put(m_trailer);
  if (written) written = WriteAll(m_fd, buffer, error);
  if (!written) {
    Basic::ShowWarning("The edit was made but could not be recorded in " + m_path + ": " +
                       std::strerror(error));
    return;
  }
  // Not flushed to disk on its own: a kill keeps what was written, and a
  // power cut that loses the record leaves an edit the next record's hashes
  // show as made outside; a second flush would double an edit's cost.
  ::close(m_fd);
  m_fd = -1;
  if (!m_overBounds) return;
  try {
    KeepInBounds(m_path);
  } catch (const std::exception& failure) {
    WarnOnce(std::string("The edit journal could not be shortened: ") + failure.what());
  }
}

Contents Read(const std::string& areaFile) {
  const std::string path = PathOf(areaFile);
  if (!FileSys::Exists(path)) return {};
  Contents contents;
  contents.file = OpenJournal(path);
  std::optional<Parsed> parsed = Checked(path, *contents.file);
  if (!parsed) return {};
  contents.records = std::move(parsed->records);
  return contents;
}

std::vector<Record> ReadAll(const std::string& areaFile) { return Read(areaFile).records; }

std::optional<Record> ReadLines(const Contents& contents, const Record& record,
                                const LinesAtHand* atHand) {
  if (!contents.file) return std::nullopt;
  return ParseOne(*contents.file, record.rawBegin, /*hunks=*/true, atHand);
}

Record WithLines(const Contents& contents, const Record& record) {
  std::optional<Record> full = ReadLines(contents, record);
  return full ? std::move(*full) : record;
}

RecordingAs::RecordingAs(Kind kind, std::uint64_t target) { Recording() = {kind, target}; }
RecordingAs::~RecordingAs() { Recording() = {}; }
Kind CurrentKind() { return Recording().kind; }
std::uint64_t CurrentTarget() { return Recording().target; }

std::string UserName() {
  if (const passwd* entry = ::getpwuid(::geteuid());
      entry != nullptr && entry->pw_name != nullptr) {
    return entry->pw_name;
  }
  if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') return user;
  return std::to_string(::geteuid());
}

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

}  // namespace Journal
