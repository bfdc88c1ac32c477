#include "AreaFileImage.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <future>
#include <set>

#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/LargeBuffer.h"
#include "core/Parallel.h"
#include "core/Reports.h"
#include "core/SafeWrite.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"
#include "model/AreaFileCheck.h"
#include "model/AreaFileEdit.h"
#include "model/Journal.h"

namespace Squish {
namespace {

constexpr std::string_view kEchoArea = "echoarea";

bool IsAreaKeyLine(std::string_view line) {
  line = TFUnit::CodeOf(line);
  return !TFUnit::IsCommentOrBlank(line) &&
         TFUnit::SameText(TFUnit::GetWordView(1, line), kEchoArea);
}

}  // namespace

FileSys::FileStamp AreaFileImage::ReadChecked(const std::string& path, std::string& bytes) {
  AreaFileCheck::Scanner scanner;
  const FileSys::FileStamp stamp = FileSys::ReadFileInto(
      path, bytes, AreaFileCheck::kMaxFileBytes, [&](std::string_view read, std::size_t from) {
        if (auto problem = scanner.Feed(read, from)) throw AreaFileCheck::Refused(path, *problem);
      });
  if (auto problem = scanner.Finish(bytes)) throw AreaFileCheck::Refused(path, *problem);
  // The byte-order mark is told once per file while it stays.
  static std::set<std::string> warned;
  if (!AreaFileCheck::StartsWithByteOrderMark(bytes)) {
    warned.erase(path);
  } else if (warned.insert(path).second) {
    Basic::ShowWarning(AreaFileCheck::ByteOrderMarkWarning(path));
  }
  return stamp;
}

AreaFileImage AreaFileImage::Load(const std::string& path) {
  if (!FileSys::FileExists(path)) {
    AreaFileImage image;
    image.m_path = path;
    image.m_lineEnd = TFUnit::PlatformLineEnd();
    return image;
  }
  std::string bytes;
  const FileSys::FileStamp stamp = ReadChecked(path, bytes);
  return FromRead(path, std::move(bytes), stamp);
}

AreaFileImage AreaFileImage::FromRead(std::string path, std::string bytes,
                                      const FileSys::FileStamp& stamp) {
  AreaFileImage image = FromBytes(std::move(path), std::move(bytes));
  image.m_stamp = stamp;
  return image;
}

AreaFileImage AreaFileImage::FromBytes(std::string path, std::string bytes) {
  AreaFileImage image;
  image.m_path = std::move(path);
  image.m_exists = true;
  image.m_lineEnd = TFUnit::MostFrequentLineEnd(bytes);
  image.SetBytes(std::move(bytes));
  return image;
}

void AreaFileImage::SetBytes(std::string bytes) const {
  m_bytes = std::move(bytes);
  m_starts.clear();
  m_changeOf.clear();
  m_newLines.clear();
  m_newLineBytes.Clear();
  m_inserted.clear();
  m_insertedStorage.clear();
  m_tagSlots.clear();
  m_indexed = false;
  const char* const data = m_bytes.data();
  const std::size_t size = m_bytes.size();
  m_starts.reserve(size / 64 + 2);
  for (std::size_t at = 0; at < size;) {
    m_starts.push_back(at);
    const void* lf = std::memchr(data + at, '\n', size - at);
    at = lf == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
  }
  m_starts.push_back(size);
}

std::size_t AreaFileImage::LineCount() const {
  Settle();
  return m_changeOf.empty() ? ReadLineCount() : m_changeOf.size();
}

std::string_view AreaFileImage::ReadLine(std::size_t i) const {
  std::string_view line(m_bytes.data() + m_starts[i], m_starts[i + 1] - m_starts[i]);
  return line.substr(0, line.size() - ReadLineEnd(i).size());
}

std::string_view AreaFileImage::ReadLineEnd(std::size_t i) const {
  const std::size_t end = m_starts[i + 1];
  if (end == m_starts[i] || m_bytes[end - 1] != '\n') return {};
  return end - m_starts[i] >= 2 && m_bytes[end - 2] == '\r' ? "\r\n" : "\n";
}

std::string_view AreaFileImage::Line(std::size_t i) const {
  Settle();
  const std::uint32_t change = ChangeOf(i);
  if (change == kRemoved) return {};
  if (change != kAsRead) return m_newLines[change - 1];
  return ReadLine(i);
}

void AreaFileImage::SetNewLine(std::size_t i, std::string_view first, std::string_view second) {
  if (m_changeOf.size() <= i) m_changeOf.resize(std::max(i + 1, ReadLineCount()), kAsRead);
  const std::string_view line = m_newLineBytes.Add(first, second);
  std::uint32_t& change = m_changeOf[i];
  if (change != kAsRead && change != kRemoved) {
    m_newLines[change - 1] = line;
    return;
  }
  // An edit of many lines (a bulk edit) gets room for one per line read at
  // once, in huge pages, instead of growing the list step by step.
  constexpr std::size_t kManyLines = 4096;
  if (m_newLines.size() == m_newLines.capacity() && m_newLines.size() >= kManyLines) {
    LargeBuffer::ReserveVector(m_newLines, std::max(ReadLineCount(), 2 * m_newLines.size()));
  }
  m_newLines.push_back(line);
  change = static_cast<std::uint32_t>(m_newLines.size());
}

std::optional<std::size_t> AreaFileImage::ProbeTag(std::string_view tag, std::uint64_t hash,
                                                   bool insert, std::size_t line) const {
  const std::size_t mask = m_tagSlots.size() - 1;
  const auto check = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    TagSlot& slot = m_tagSlots[at];
    if (slot.line == kNoLine) {
      if (insert) slot = {static_cast<std::uint32_t>(line), check};
      return std::nullopt;
    }
    if (slot.check == check && TFUnit::SameText(TagOfLine(slot.line), tag)) return slot.line;
  }
}

std::string_view AreaFileImage::TagOfLine(std::size_t i) const {
  if (i < ReadLineCount() && ChangeOf(i) == kAsRead) {
    // A tag that ends before the last two bytes of the line read is the
    // same with or without its line end, which then need not be looked at.
    const std::string_view read(m_bytes.data() + m_starts[i], m_starts[i + 1] - m_starts[i]);
    const std::string_view tag = AreaTagOf(read);
    if (static_cast<std::size_t>(tag.data() - read.data()) + tag.size() + 2 < read.size()) {
      return tag;
    }
  }
  return AreaTagOf(Line(i));
}

void AreaFileImage::BuildIndex() const {
  m_repeatedTags.clear();
  const std::size_t count = LineCount();
  // One flat array of line numbers, at most half full: no allocation per
  // area, and a changed line that keeps its tag keeps its slot.
  const std::size_t slots = std::bit_ceil(2 * count + 2);
  LargeBuffer::ReserveVector(m_tagSlots, slots, /*whole=*/true);
  m_tagSlots.assign(slots, TagSlot{});
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view line = Line(i);
    if (!IsAreaKeyLine(line)) continue;
    const std::string_view tag = AreaTagOf(line);
    const std::optional<std::size_t> first = ProbeTag(tag, TFUnit::FoldedHash(tag), true, i);
    if (!first) continue;
    // Only lines with a tag of their own count ("EchoArea" alone is found
    // by the tag ECHOAREA, but is no second area of that name).
    auto [repeated, added] = m_repeatedTags.emplace(TFUnit::LowerCase(tag), 0);
    if (added) repeated->second = IsAreaLine(Line(*first)) ? 1 : 0;
    if (IsAreaLine(line)) ++repeated->second;
  }
  m_indexed = true;
  ++m_indexBuilds;
}

void AreaFileImage::PrepareLookups() const {
  Settle();
  if (!m_indexed) BuildIndex();
}

std::optional<std::size_t> AreaFileImage::FindAreaLine(std::string_view tag) const {
  Settle();
  if (!m_indexed) BuildIndex();
  return ProbeTag(tag, TFUnit::FoldedHash(tag), false, 0);
}

std::size_t AreaFileImage::AreaLineCount(std::string_view tag) const {
  Settle();
  if (!m_indexed) BuildIndex();
  // Asked for every area of a bulk edit: a file without repeated tags needs no look-up.
  if (m_repeatedTags.empty()) return 1;
  if (!FindAreaLine(tag)) return 0;
  const auto found = m_repeatedTags.find(TFUnit::LowerCase(tag));
  return found == m_repeatedTags.end() ? 1 : std::max<std::size_t>(found->second, 1);
}

std::string AreaFileImage::GetAreaLine(std::string_view tag) const {
  if (!m_exists) {
    Basic::ShowError("File " + m_path + " does not exists", TFUnit::kGetFileStringSender);
    return {};
  }
  const auto index = FindAreaLine(tag);
  return index ? std::string(TFUnit::CodeOf(Line(*index))) : std::string();
}

void AreaFileImage::ChangeInFile(std::size_t wordNo, std::string_view key,
                                 std::string_view newLine) {
  Settle();
  if (!m_exists) {
    Basic::ShowError("Can't open \"" + m_path + "\"", kChangeInFileSender);
    return;
  }
  m_touched = true;
  const std::string_view keyword = TFUnit::GetWordView(1, newLine);
  std::optional<std::size_t> target;
  if (wordNo == 2 && TFUnit::SameText(keyword, kEchoArea)) {
    target = FindAreaLine(key);
  } else {
    for (std::size_t i = 0; i < LineCount() && !target; ++i) {
      const std::string_view line = TFUnit::CodeOf(Line(i));
      if (!TFUnit::IsCommentOrBlank(line) &&
          TFUnit::SameText(TFUnit::GetWordView(1, line), keyword) &&
          TFUnit::SameText(TFUnit::GetWordView(wordNo, line), key)) {
        target = i;
      }
    }
  }
  if (target) ChangeLine(*target, newLine);
}

AreaFileImage::LineChange AreaFileImage::ChangeFor(std::string_view old, std::string_view newLine) {
  // Edits see the line without its comment (GetAreaLine); the comment goes
  // back behind the new words with the spacing it had, unless the caller
  // wrote a comment of its own.
  std::string_view comment = TFUnit::CommentOf(old);
  if (!comment.empty() && TFUnit::CommentStart(newLine) == newLine.size()) {
    while (!newLine.empty() && TFUnit::IsSpaceOrTab(newLine.back())) newLine.remove_suffix(1);
  } else {
    comment = {};
  }
  const bool keepsTag = IsAreaKeyLine(newLine) == IsAreaKeyLine(old) &&
                        TFUnit::SameText(AreaTagOf(newLine), AreaTagOf(old));
  return {newLine, comment, keepsTag};
}

void AreaFileImage::ChangeLine(std::size_t at, std::string_view newLine) {
  Settle();
  ChangeLine(at, ChangeFor(Line(at), newLine));
}

void AreaFileImage::ChangeLine(std::size_t at, const LineChange& change) {
  Settle();
  m_touched = true;
  SetNewLine(at, change.words, change.comment);
  // The index holds line numbers: a line that keeps its tag keeps its slot.
  if (!change.keepsTag) m_indexed = false;
}

void AreaFileImage::RemoveLine(std::size_t i) {
  Settle();
  if (m_changeOf.size() <= i) m_changeOf.resize(std::max(i + 1, ReadLineCount()), kAsRead);
  m_changeOf[i] = kRemoved;
  m_touched = true;
  m_indexed = false;
}

void AreaFileImage::InsertBefore(std::size_t place, std::string_view lineWithEnd,
                                 const std::shared_ptr<const void>& storage) {
  Settle();
  if (m_insertedStorage.empty() || m_insertedStorage.back() != storage) {
    m_insertedStorage.push_back(storage);
  }
  m_inserted[place].push_back(lineWithEnd);
  m_touched = true;
}

std::string_view AreaFileImage::ReadLineWithEnd(std::size_t i) const {
  Settle();
  return std::string_view(m_bytes).substr(m_starts[i], m_starts[i + 1] - m_starts[i]);
}

void AreaFileImage::AppendLine(std::string_view line) {
  Settle();
  // A file without lines starts with an empty line, as a file whose last
  // line has no line end gets one: the new line never joins another.
  if (LineCount() == 0) SetNewLine(0, {});
  SetNewLine(LineCount(), line);
  m_touched = true;
  m_indexed = false;
}

template <class Sink>
void AreaFileImage::Compose(Sink&& sink) const {
  const std::size_t read = ReadLineCount();
  const std::size_t count = LineCount();
  auto inserted = m_inserted.begin();
  auto insertedAt = [&](std::size_t place) {
    return inserted != m_inserted.end() && inserted->first == place;
  };
  auto putInserted = [&](std::size_t place) {
    if (!insertedAt(place)) return;
    for (const std::string_view line : inserted->second) sink(line);
    ++inserted;
  };
  for (std::size_t i = 0; i < count;) {
    putInserted(i);
    const std::uint32_t change = ChangeOf(i);
    if (change == kRemoved) {
      ++i;
      continue;
    }
    if (change == kAsRead && i < read) {
      // A run of unchanged lines is one span of the buffer.
      std::size_t end = i + 1;
      while (end < read && ChangeOf(end) == kAsRead && !insertedAt(end)) ++end;
      sink(std::string_view(m_bytes).substr(m_starts[i], m_starts[end] - m_starts[i]));
      if (ReadLineEnd(end - 1).empty()) sink(std::string_view(m_lineEnd));
      i = end;
      continue;
    }
    sink(m_newLines[change - 1]);
    const std::string_view end = i < read ? ReadLineEnd(i) : std::string_view();
    sink(end.empty() ? std::string_view(m_lineEnd) : end);
    ++i;
  }
  putInserted(count);
}

std::string AreaFileImage::Bytes() const {
  Settle();
  if (m_changeOf.empty() && m_inserted.empty() && (m_bytes.empty() || m_bytes.back() == '\n')) {
    return m_bytes;
  }
  std::string bytes;
  std::size_t size = m_bytes.size() + m_lineEnd.size();
  for (const std::string_view line : m_newLines) size += line.size() + 2;
  bytes.reserve(size);
  Compose([&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

void AreaFileImage::SettleNow() const {
  m_settlePending = false;
  SetBytes(Bytes());
}

bool AreaFileImage::Save(std::string_view routine) {
  Settle();
  if (!m_touched || !m_exists) return false;
  return Write(routine);
}

bool AreaFileImage::Write(std::string_view routine) {
  // The new content is composed again for each reader (the comparison, the
  // file, the journal's hash): the spans and lines it is made of are never
  // listed.
  const SafeWrite::Writer compose = [this](const SafeWrite::Sink& sink) {
    Compose([&sink](std::string_view piece) {
      if (!piece.empty()) sink(piece);
    });
  };
  if (SafeWrite::SameBytes(m_bytes, compose)) {
    m_touched = false;
    return false;
  }
  // Recorded, or not made: the journal takes room for the record before
  // the file changes. The record is measured on another core while the new
  // file is written; both only read the image, and the
  // measuring ends before either is left (the future waits for it).
  const Journal::Pending::HunkWriter hunks = [this](const Journal::Pending::Sink& sink) {
    WriteJournalHunks(sink);
  };
  std::future<Journal::Pending::Measured> measuring;
  if (Journal::Enabled()) {
    measuring = Parallel::Beside([this, &compose, &hunks, fields = JournalOrigin()]() mutable {
      CountChanges(fields, compose);
      return Journal::Pending::Measure(fields, hunks);
    });
  }
  std::optional<Journal::Pending> record;
  SafeWrite::Options options;
  options.routine = routine;
  options.currentBytes = m_bytes;
  options.expected = m_stamp;
  FileSys::FileStamp written;
  options.written = &written;
  options.beforeRename = [&] {
    if (!measuring.valid()) return;
    std::optional<Journal::Pending> prepared =
        Journal::Pending::Prepare(m_path, measuring.get(), hunks);
    if (prepared) record.emplace(std::move(*prepared));
  };
  const bool changed = SafeWrite::ReplaceFile(m_path, compose, options);
  if (changed) m_stamp = written;
  if (changed && record) record->Commit();
  m_exists = true;
  m_touched = false;
  m_settlePending = true;
  // What the program writes changes the links known to it.
  SelfVar::LinkCache.clear();
  return changed;
}

bool IsAreaLine(std::string_view line) {
  line = TFUnit::TrimLeft(TFUnit::CodeOf(line));
  const std::size_t blank = TFUnit::FindSeparator(line);
  return blank != std::string_view::npos && TFUnit::SameText(line.substr(0, blank), kEchoArea);
}

std::string_view AreaTagOf(std::string_view line) {
  // Word 2 of the line without its comment. A comment that starts after the
  // tag leaves the tag as it is, so the comment is looked for only in front
  // of the tag's end: a look-up then reads the start of a long line only.
  const std::string_view tag = TFUnit::GetWordView(2, line);
  const auto end = static_cast<std::size_t>(tag.data() - line.data()) + tag.size();
  if (line.substr(0, end).find(';') == std::string_view::npos) return tag;
  return TFUnit::GetWordView(2, TFUnit::CodeOf(line));
}

AreaFileImage LoadAreaFile() {
  AreaFileImage image = AreaFileImage::Load(SelfVar::AreaFile);
  if (!image.Exists()) throw Basic::IoError::FromErrno("Cannot open", SelfVar::AreaFile, ENOENT);
  return image;
}

void ChangeInFile(std::size_t wordNo, std::string_view key, const std::string& newLine,
                  const std::string& fileName) {
  EditAreaFile(fileName, [&](AreaFileImage& image) {
    image.ChangeInFile(wordNo, key, newLine);
    image.Save();
  });
}

}  // namespace Squish
