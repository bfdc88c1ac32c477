#include "LineEditsAhead.h"

#include <algorithm>

#include "core/Address.h"
#include "core/Parallel.h"
#include "core/Words.h"
#include "model/LinkEntries.h"
#include "model/LinkPart.h"
#include "model/LinkReader.h"
#include "model/UsualLinkRewrite.h"

namespace Squish {
namespace {

// Edits rewritten ahead at a time: enough to keep every core busy, few
// enough that their lines cost little memory beside the image's.
constexpr std::size_t kBatch = 4096;
// Fewer edits than this are quick enough one after the other.
constexpr std::size_t kWorthIt = 2048;

bool IsLinkEdit(const LineEdit& edit) {
  return edit.kind == LineEdit::Kind::AddLink || edit.kind == LineEdit::Kind::RemoveLink;
}

bool IsFlagEdit(const LineEdit& edit) {
  return edit.kind == LineEdit::Kind::SetFlag || edit.kind == LineEdit::Kind::RemoveFlag;
}

// A state edit of an area entry moves the entry's mark to the link: left
// to the edit.
bool IsStateEdit(const LineEdit& edit) {
  return edit.kind == LineEdit::Kind::SetLinkState && !HasMark(edit.area);
}

bool IsMadeAhead(const LineEdit& edit) {
  return IsLinkEdit(edit) || IsFlagEdit(edit) || IsStateEdit(edit);
}

// The line of a link edit rewritten the usual way, into Out; false where
// the edit must work it out itself.
bool RewriteLinks(const LineEdit& edit, std::string_view line, std::string& out) {
  const std::string_view address = WithoutMark(edit.link);
  if (!Basic::IsRightAddress(address)) return false;
  return RewriteUsualLinkPart(TFUnit::Trim(line), address, edit.kind == LineEdit::Kind::AddLink,
                              out);
}

// The line of a flag edit, into Out, where it changes and its links read
// the same the usual way (which reports nothing); false otherwise.
bool RewriteFlag(const LineEdit& edit, std::string_view line, std::string& out) {
  const bool remove = edit.kind == LineEdit::Kind::RemoveFlag;
  if (!remove && FlagHoldsValue(line, edit.flag, edit.value)) return false;
  out.assign(line);
  EditAreaFlag(out, edit.flag, remove, edit.value);
  return SameUsualLinks(line, out);
}

// The line of any edit made ahead, into Out; false where the edit must work
// it out itself.
bool Rewrite(const LineEdit& edit, std::string_view line, std::string& out) {
  if (IsLinkEdit(edit)) return RewriteLinks(edit, line, out);
  if (IsFlagEdit(edit)) return RewriteFlag(edit, line, out);
  return RewriteLinkState(line, WithoutMark(edit.link), edit.state, out);
}

}  // namespace

bool TakePrepared(AreaFileImage& image, const PreparedLine* prepared) {
  if (prepared == nullptr || !image.LookupsAsAt(prepared->lookups) ||
      !image.StillRead(prepared->at, prepared->start)) {
    return false;
  }
  image.ChangeLine(prepared->at, prepared->change);
  return true;
}

LineEditsAhead::LineEditsAhead(const AreaFileImage& image, const std::vector<LineEdit>& edits)
    : m_image(image), m_edits(edits) {
  const std::size_t shares = Parallel::SharesFor(kBatch, 1);
  m_enabled = shares > 1 && edits.size() >= kWorthIt && image.Exists() &&
              std::any_of(edits.begin(), edits.end(), IsMadeAhead);
  if (m_enabled) m_workers.resize(shares);
}

const PreparedLine* LineEditsAhead::For(std::size_t i) {
  if (!m_enabled) return nullptr;
  if (i < m_batchBegin || i >= m_batchEnd) PrepareBatch(i);
  return m_prepared[i - m_batchBegin];
}

void LineEditsAhead::PrepareBatch(std::size_t first) {
  m_batchBegin = first;
  m_batchEnd = std::min(first + kBatch, m_edits.size());
  // Built here, on this thread: while the workers read, nothing changes.
  const std::uint64_t lookups = m_image.LookupMark();
  const std::size_t count = m_batchEnd - first;
  Parallel::ForShares(count, m_workers.size(),
                      [this, first](std::size_t begin, std::size_t end, std::size_t share) {
                        PrepareRange(first + begin, first + end, m_workers[share]);
                      });
  m_prepared.assign(count, nullptr);
  for (Worker& worker : m_workers) {
    worker.lines.clear();
    worker.lines.reserve(worker.entries.size());
    for (const Worker::Entry& entry : worker.entries) {
      AreaFileImage::LineChange change = entry.change;
      change.words = std::string_view(worker.bytes).substr(entry.offset, change.words.size());
      m_prepared[entry.edit - first] =
          &worker.lines.emplace_back(PreparedLine{entry.at, entry.start, change, lookups});
    }
  }
}

void LineEditsAhead::PrepareRange(std::size_t begin, std::size_t end, Worker& worker) const {
  worker.bytes.clear();
  worker.entries.clear();
  try {
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
      const LineEdit& edit = m_edits[i];
      if (!IsMadeAhead(edit)) continue;
      const std::optional<std::size_t> at = m_image.FindAreaLine(WithoutMark(edit.area));
      if (!at) continue;
      const std::string_view read = m_image.Line(*at);
      // Only a line as read: one changed before lives elsewhere, and is left to its edit.
      if (!m_image.StillRead(*at, read.data())) continue;
      const std::string_view line = TFUnit::CodeOf(read);
      if (line.empty() || !HasPath(line)) continue;
      if (!Rewrite(edit, line, out)) continue;
      // The change as ChangeLine works it out; its words are placed in Bytes.
      const AreaFileImage::LineChange change = AreaFileImage::ChangeFor(read, out);
      worker.entries.push_back({i, *at, read.data(), worker.bytes.size(), change});
      worker.bytes += change.words;
    }
  } catch (...) {
    // Left to the edits themselves, which report what goes wrong.
    worker.entries.clear();
  }
}

}  // namespace Squish
