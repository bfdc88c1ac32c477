// What a save of the image changes, as the journal records it: the places of
// the file whose lines changed, with the old and the new bytes of each line
// (line ends included) and the unchanged lines around them.

#include <ctime>
#include <unordered_set>

#include "core/Words.h"
#include "model/AreaFileImage.h"
#include "model/EditOrigin.h"
#include "model/Journal.h"

namespace Squish {

std::vector<Journal::Hunk> AreaFileImage::Changes() const {
  Settle();
  std::vector<Journal::Hunk> hunks;
  const std::size_t read = ReadLineCount();
  const std::size_t count = LineCount();
  std::optional<std::string> lastKept;
  Journal::Hunk* open = nullptr;
  std::size_t newIndex = 0;
  auto hunkAt = [&](std::size_t oldIndex) -> Journal::Hunk& {
    if (open == nullptr) {
      open = &hunks.emplace_back();
      open->oldStart = oldIndex;
      open->newStart = newIndex;
      open->before = lastKept;
    }
    return *open;
  };
  auto kept = [&](std::string_view lineWithEnd) {
    if (open != nullptr) open->after = std::string(lineWithEnd);
    open = nullptr;
    lastKept = std::string(lineWithEnd);
    ++newIndex;
  };
  auto added = [&](std::size_t oldIndex, std::string lineWithEnd) {
    hunkAt(oldIndex).newLines.push_back(std::move(lineWithEnd));
    ++newIndex;
  };
  for (std::size_t i = 0; i <= count; ++i) {
    if (const auto inserted = m_inserted.find(i); inserted != m_inserted.end()) {
      for (const std::string& line : inserted->second) added(std::min(i, read), line);
    }
    if (i == count) break;
    const std::uint32_t change = ChangeOf(i);
    if (i >= read) {
      added(read, m_newLines[change - 1] + m_lineEnd);
      continue;
    }
    const std::string_view old = ReadLineWithEnd(i);
    const std::string_view end = ReadLineEnd(i);
    if (change == kAsRead && !end.empty()) {
      kept(old);
      continue;
    }
    hunkAt(i).oldLines.emplace_back(old);
    if (change == kRemoved) continue;
    // A changed line keeps its line end; one without (the last) gets the file's.
    std::string now(change == kAsRead ? ReadLine(i) : std::string_view(m_newLines[change - 1]));
    now += end.empty() ? std::string_view(m_lineEnd) : end;
    added(i, std::move(now));
  }
  return hunks;
}

Journal::Record AreaFileImage::JournalRecord(const SafeWrite::Pieces& pieces) const {
  Journal::Record record;
  record.time = static_cast<std::int64_t>(std::time(nullptr));
  record.user = Journal::UserName();
  record.host = Journal::HostName();
  record.program = CurrentEditOrigin().program;
  record.command = CurrentEditOrigin().command;
  record.kind = Journal::CurrentKind();
  record.target = Journal::CurrentTarget();
  record.beforeHash = Journal::HashOf(m_bytes);
  Journal::ContentHash after;
  for (const std::string_view piece : pieces) after.Add(piece);
  record.afterHash = after.Value();
  record.hunks = Changes();
  std::unordered_set<std::string> areas;
  auto count = [&](std::string_view lineWithEnd) {
    ++record.changedLines;
    const std::string_view line = TFUnit::CodeOf(
        lineWithEnd.substr(0, lineWithEnd.find_last_not_of("\r\n") == std::string_view::npos
                                  ? 0
                                  : lineWithEnd.find_last_not_of("\r\n") + 1));
    if (!IsAreaLine(line)) return;
    const std::string tag = TFUnit::UpperCase(AreaTagOf(line));
    if (!areas.insert(tag).second) return;
    if (record.areas.size() < Journal::kNamedAreas) record.areas.push_back(tag);
  };
  for (const Journal::Hunk& hunk : record.hunks) {
    // A changed line counts once; added and removed lines each.
    const std::size_t changed = std::min(hunk.oldLines.size(), hunk.newLines.size());
    for (const std::string& line : hunk.oldLines) count(line);
    for (const std::string& line : hunk.newLines) count(line);
    record.changedLines -= changed;
  }
  record.areaCount = areas.size();
  return record;
}

}  // namespace Squish
