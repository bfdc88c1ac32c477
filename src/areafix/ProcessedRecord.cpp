/*
 * Keeps a log of which requests were begun, done or undone, and computes the id they are known by.
 * The constructor takes the lock and replays the log into m_marks; Find then answers from memory
 * alone. Begin, Done and Undo append to the file first and change the map after, so a failed
 * append leaves the map as it was.
 */
#include "areafix/ProcessedRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "areafix/MessageFiles.h"
#include "areafix/StoredMessage.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/TextFile.h"
#include "core/Words.h"

namespace AreaFix {
namespace {

// The header bytes the robot or a mail reader changes: times read, attribute, next reply.
bool Changeable(std::size_t at) {
  return at == 164 || at == 165 || (at >= kAttributeOffset && at < kHeaderSize);
}

}  // namespace

ProcessedRecord::ProcessedRecord(const std::string& dir)
    : m_path(InFolder(dir, kRecordName)), m_lock(m_path) {
  if (!FileSys::Exists(m_path)) return;
  TFUnit::TextFile file = TFUnit::TextFile::Open(m_path);
  while (!file.Eof()) {
    const std::string_view line = file.ReadLine();
    const std::string_view step = TFUnit::GetWordView(1, line);
    const std::string id(TFUnit::GetWordView(2, line));
    // Later lines overrule earlier ones: begun then done gives Done, begun then undone gives None.
    // The name, a third word, is not read back.
    if (step == "begun") m_marks[id] = Mark::Begun;
    if (step == "done") m_marks[id] = Mark::Done;
    if (step == "undone") m_marks.erase(id);
  }
}

ProcessedRecord::Mark ProcessedRecord::Find(std::string_view id) const {
  const auto found = m_marks.find(std::string(id));
  return found == m_marks.end() ? Mark::None : found->second;
}

void ProcessedRecord::Begin(std::string_view id, std::string_view name) {
  Append("begun", id, name, true);
  m_marks[std::string(id)] = Mark::Begun;
}

void ProcessedRecord::Done(std::string_view id, std::string_view name) {
  Append("done", id, name, false);
  m_marks[std::string(id)] = Mark::Done;
}

void ProcessedRecord::Undo(std::string_view id, std::string_view name) {
  Append("undone", id, name, false);
  m_marks.erase(std::string(id));
}

void ProcessedRecord::Append(std::string_view step, std::string_view id, std::string_view name,
                             bool durable) {
  std::string line(step);
  line += ' ';
  line += id;
  line += ' ';
  line += name;
  line += '\n';
  const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw Basic::IoError::FromErrno("Cannot open", m_path, errno);
  // The whole line goes out in one write at the end of the file; a short write counts as a
  // failure.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  // Copied at once, since the calls that follow can change errno.
  const int error = errno;
  const bool flushed = written && (!durable || ::fdatasync(fd) == 0);
  const int flushError = errno;
  ::close(fd);
  if (!written) throw Basic::IoError::FromErrno("Cannot write", m_path, error);
  if (!flushed) throw Basic::IoError::FromErrno("Cannot write", m_path, flushError);
}

std::string MessageIdentity(std::string_view bytes, std::size_t fileSize) {
  // FNV-1a, 64 bits: a record key, not a defence against forgery.
  std::uint64_t hash = 1469598103934665603ULL;
  const auto mix = [&](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  };
  // Changeable bytes are hashed as 0, so the id stays the same after SetAttributeBits marks the
  // message.
  for (std::size_t at = 0; at < bytes.size(); ++at)
    mix(Changeable(at) ? 0 : static_cast<unsigned char>(bytes[at]));
  // The size goes in low byte first: 300 gives 2C, 01 and six zeros. It tells apart messages of
  // different length that are equal as far as they were read.
  for (std::size_t shift = 0; shift < 64; shift += 8)
    mix(static_cast<unsigned char>(fileSize >> shift));
  // Sixteen digits and a NUL; the fixed form has no blanks, which the constructor's split into
  // words needs.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace AreaFix
