// What a save of the image changes, as the journal records it: the places of
// the file whose lines changed, with the old and the new bytes of each line
// (line ends included) and the unchanged lines around them. Walked over the
// image as it stands, never copied: a save that changes every line records
// them without holding them twice.

#include <algorithm>
#include <ctime>
#include <future>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Parallel.h"
#include "core/Words.h"
#include "model/AreaFileImage.h"
#include "model/EditOrigin.h"
#include "model/Journal.h"

namespace Squish {

// Calls Visit for each place that changed: Hunk(oldStart, newStart, the
// unchanged line before or nothing), Old(text, end) and New(text, end) for
// its lines, After(the unchanged line after) when one follows.
template <class Visitor>
void AreaFileImage::VisitChanges(Visitor& visit) const {
  const std::size_t read = ReadLineCount();
  const std::size_t count = LineCount();
  std::optional<std::string_view> lastKept;
  bool open = false;
  std::size_t newIndex = 0;
  auto opened = [&](std::size_t oldIndex) {
    if (open) return;
    open = true;
    visit.Hunk(oldIndex, newIndex, lastKept);
  };
  // The inserted lines in place order, met as the walk reaches them.
  auto inserted = m_inserted.begin();
  for (std::size_t i = 0; i <= count; ++i) {
    if (inserted != m_inserted.end() && inserted->first == i) {
      for (const std::string_view line : inserted->second) {
        opened(std::min(i, read));
        visit.New(line, {});
        ++newIndex;
      }
      ++inserted;
    }
    if (i == count) break;
    const std::uint32_t change = ChangeOf(i);
    if (i >= read) {
      opened(read);
      visit.New(m_newLines[change - 1], m_lineEnd);
      ++newIndex;
      continue;
    }
    const std::string_view end = ReadLineEnd(i);
    if (change == kAsRead && !end.empty()) {
      const std::string_view kept = ReadLineWithEnd(i);
      if (open) visit.After(kept);
      open = false;
      lastKept = kept;
      ++newIndex;
      continue;
    }
    opened(i);
    visit.Old(ReadLine(i), end);
    if (change == kRemoved) continue;
    // A changed line keeps its line end; one without (the last) gets the file's.
    visit.New(change == kAsRead ? ReadLine(i) : m_newLines[change - 1],
              end.empty() ? std::string_view(m_lineEnd) : end);
    ++newIndex;
  }
}

namespace {

// Counts the changed lines and names their areas.
struct FieldsOfChanges {
  Journal::Record& record;
  // The tag of every changed area line, views into the image hashed while
  // the line is at hand: a bulk edit names every area of the file, and a
  // string per tag was its largest cost.
  std::vector<TFUnit::HashedText> tags;
  std::size_t olds = 0;
  std::size_t news = 0;

  void Hunk(std::size_t, std::size_t, const std::optional<std::string_view>&) { Close(); }
  void Old(std::string_view text, std::string_view) {
    ++olds;
    Area(text);
  }
  void New(std::string_view text, std::string_view) {
    ++news;
    Area(text);
  }
  void After(std::string_view) {}
  // A changed line counts once; added and removed lines each.
  void Close() {
    record.changedLines += std::max(olds, news);
    olds = news = 0;
  }
  void Area(std::string_view text) {
    const std::string_view code = TFUnit::CodeOf(Journal::WithoutLineEnd(text));
    if (!IsAreaLine(code)) return;
    const std::string_view tag = AreaTagOf(code);
    // The old and the new text of a changed line name one area.
    if (!tags.empty() && TFUnit::SameText(tags.back().text, tag)) return;
    tags.push_back(TFUnit::Hashed(tag));
    // The first areas named, each once: while there is room, every area
    // seen before is among them.
    if (record.areas.size() >= Journal::kNamedAreas) return;
    std::string upper = TFUnit::UpperCase(tag);
    if (std::find(record.areas.begin(), record.areas.end(), upper) == record.areas.end()) {
      record.areas.push_back(std::move(upper));
    }
  }
  // How many areas the changed lines name, each counted once.
  std::size_t AreaCount() { return TFUnit::CountDistinctTexts(std::move(tags)); }
};

// The hunks in the journal's form, a line at a time.
struct HunkText {
  const Journal::Pending::Sink& sink;
  std::string line;

  void Hunk(std::size_t oldStart, std::size_t newStart,
            const std::optional<std::string_view>& before) {
    line.clear();
    Journal::EncodeHunkStart(line, oldStart, newStart);
    if (before) Journal::EncodeLine(line, '<', *before, {});
    sink(line);
  }
  void Old(std::string_view text, std::string_view end) { Put('-', text, end); }
  void New(std::string_view text, std::string_view end) { Put('+', text, end); }
  void After(std::string_view kept) { Put('>', kept, {}); }
  void Put(char mark, std::string_view text, std::string_view end) {
    line.clear();
    Journal::EncodeLine(line, mark, text, end);
    sink(line);
  }
};

}  // namespace

Journal::Record AreaFileImage::JournalOrigin() {
  Journal::Record record;
  record.time = static_cast<std::int64_t>(std::time(nullptr));
  record.user = Journal::UserName();
  record.host = Journal::HostName();
  record.program = CurrentEditOrigin().program;
  record.command = CurrentEditOrigin().command;
  record.kind = Journal::CurrentKind();
  record.target = Journal::CurrentTarget();
  return record;
}

void AreaFileImage::CountChanges(Journal::Record& record, const SafeWrite::Writer& compose) const {
  // The hashes of the whole file before and after on a core of their own.
  std::future<std::pair<std::uint64_t, std::uint64_t>> hashes = Parallel::Beside([&] {
    Journal::ContentHash after;
    compose([&after](std::string_view piece) { after.Add(piece); });
    return std::pair{Journal::HashOf(m_bytes), after.Value()};
  });
  FieldsOfChanges fields{record, {}, 0, 0};
  VisitChanges(fields);
  fields.Close();
  record.areaCount = fields.AreaCount();
  std::tie(record.beforeHash, record.afterHash) = hashes.get();
}

void AreaFileImage::WriteJournalHunks(const Journal::Pending::Sink& sink) const {
  HunkText text{sink, {}};
  VisitChanges(text);
}

}  // namespace Squish
