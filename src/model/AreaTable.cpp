#include "model/AreaTable.h"

#include <algorithm>
#include <iterator>

#include "core/Parallel.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/FoldedOrder.h"
#include "model/LinkReader.h"
#include "model/UsualAddress.h"

namespace Squish {
namespace {

// Keeps the reports made while alive instead of showing them.
class ReportKeeper {
 public:
  explicit ReportKeeper(std::vector<Basic::Report>& into)
      : m_previous(Basic::SetReportSink(
            [&into](const Basic::Report& report) { into.push_back(report); })) {}
  ~ReportKeeper() { Basic::SetReportSink(std::move(m_previous)); }
  ReportKeeper(const ReportKeeper&) = delete;
  ReportKeeper& operator=(const ReportKeeper&) = delete;

 private:
  Basic::ReportSink m_previous;
};

}  // namespace

AreaTable::AreaTable(const AreaFileImage& image, AreaTable* previous) : m_image(&image) {
  if (previous != nullptr && previous->m_pool->texts.size() > kPoolKeptUpTo) previous = nullptr;
  m_pool = previous != nullptr ? previous->m_pool : std::make_shared<TextPool>();
  std::vector<std::uint32_t> areaLines;
  for (std::size_t i = 0; i < image.LineCount(); ++i) {
    if (IsAreaLine(image.Line(i))) areaLines.push_back(static_cast<std::uint32_t>(i));
  }
  const std::vector<std::uint32_t> before =
      previous != nullptr ? SameAreasIn(*previous, areaLines)
                          : std::vector<std::uint32_t>(areaLines.size(), kNone);

  // The areas of the content before on each of its areas' lines, if kept.
  std::vector<std::uint32_t> nowOf(previous != nullptr ? previous->m_areas.size() : 0, kNone);
  for (std::size_t a = 0; a < before.size(); ++a) {
    if (before[a] != kNone) nowOf[before[a]] = static_cast<std::uint32_t>(a);
  }

  m_areas.resize(areaLines.size());
  m_linkRanges.resize(areaLines.size());
  m_byFoldedTag.Reset(m_areas.size());
  const auto foldedTagOf = [this](std::uint32_t a) { return FoldedTag(a); };
  // Made once at its full size: the views of the index's look-ups stay valid.
  m_foldedTags.reserve(FoldedTagBytes(previous, before, areaLines));
  for (std::size_t a = 0; a < m_areas.size(); ++a) {
    Area& area = m_areas[a];
    if (before[a] != kNone) {
      area = previous->m_areas[before[a]];
      area.tagAt = static_cast<std::uint32_t>(m_foldedTags.size());
      m_foldedTags.append(previous->FoldedTag(before[a]));
    } else {
      const std::string_view line = TFUnit::CodeOf(image.Line(areaLines[a]));
      const std::string_view tag = AreaTagOf(line);
      area.tagAt = static_cast<std::uint32_t>(m_foldedTags.size());
      area.tagSize = static_cast<std::uint32_t>(tag.size());
      for (const char c : tag) m_foldedTags.push_back(TFUnit::LowerAscii(c));
      area.tagHash = TagIndex::Hash(FoldedTag(a));
      // Read as a flag after keyword, tag and path: a -0 in a description does not count.
      area.transit = HasAreaFlag(line, 3, SelfVar::kFlagTransit);
    }
    area.line = areaLines[a];
    area.firstArea = m_byFoldedTag.Insert(static_cast<std::uint32_t>(a), FoldedTag(a), area.tagHash,
                                          foldedTagOf);
    if (area.transit) m_transitTags.emplace_back(Tag(a));
  }

  // Areas of one folded tag share their first area: one mark there for all of them.
  std::vector<char> transitTag(m_areas.size(), 0);
  for (const Area& area : m_areas) {
    if (area.transit) transitTag[area.firstArea] = 1;
  }
  for (Area& area : m_areas) area.tagIsTransit = transitTag[area.firstArea] != 0;
  MakeListOrder(previous, before, nowOf);
  if (previous != nullptr) TakeLinks(*previous, before, nowOf);
}

void AreaTable::TakeLinks(AreaTable& previous, const std::vector<std::uint32_t>& before,
                          const std::vector<std::uint32_t>& nowOf) {
  m_links = std::move(previous.m_links);
  std::size_t live = 0;
  for (std::size_t a = 0; a < before.size(); ++a) {
    if (before[a] == kNone) continue;
    m_linkRanges[a] = previous.m_linkRanges[before[a]];
    if (m_linkRanges[a].first == kNone) continue;
    live += m_linkRanges[a].count;
    ++m_areasRead;
  }
  for (auto& [then, reports] : previous.m_reports) {
    if (nowOf[then] != kNone) m_reports.emplace(nowOf[then], std::move(reports));
  }
  // The links of areas gone or changed stay behind until they are as many as the others.
  if (m_links.size() <= 2 * live + 4096) return;
  std::vector<Link> compact;
  compact.reserve(live);
  for (LinkRange& range : m_linkRanges) {
    if (range.first == kNone) continue;
    const auto from = m_links.begin() + range.first;
    range.first = static_cast<std::uint32_t>(compact.size());
    compact.insert(compact.end(), from, from + range.count);
  }
  m_links = std::move(compact);
}

std::vector<std::uint32_t> AreaTable::SameAreasIn(
    const AreaTable& previous, const std::vector<std::uint32_t>& areaLines) const {
  // The lines before the first change and after the last one are the same
  // lines, and so are their areas, counted from the front or from the back.
  const AreaFileImage& now = *m_image;
  const AreaFileImage& then = *previous.m_image;
  const std::size_t common = std::min(now.LineCount(), then.LineCount());
  std::size_t front = 0;
  while (front < common && now.Line(front) == then.Line(front)) ++front;
  std::size_t back = 0;
  while (back < common - front &&
         now.Line(now.LineCount() - 1 - back) == then.Line(then.LineCount() - 1 - back)) {
    ++back;
  }
  std::vector<std::uint32_t> same(areaLines.size(), kNone);
  const std::size_t areasNow = areaLines.size();
  const std::size_t areasThen = previous.m_areas.size();
  for (std::size_t a = 0; a < areasNow; ++a) {
    if (areaLines[a] < front) {
      same[a] = static_cast<std::uint32_t>(a);
    } else if (areaLines[a] >= now.LineCount() - back) {
      same[a] = static_cast<std::uint32_t>(a + areasThen - areasNow);
    }
  }
  return same;
}

void AreaTable::MakeListOrder(const AreaTable* previous, const std::vector<std::uint32_t>& before,
                              const std::vector<std::uint32_t>& nowOf) {
  // Folded tags ascending (the list tags fold alike), equal ones in file order.
  const auto less = [this](std::uint32_t a, std::uint32_t b) {
    const int order = FoldedTag(a).compare(FoldedTag(b));
    return order < 0 || (order == 0 && a < b);
  };
  // The areas taken over keep the order they had; the others are sorted and merged in.
  std::vector<std::uint32_t> kept;
  std::vector<std::uint32_t> fresh;
  if (previous != nullptr) {
    kept.reserve(m_areas.size());
    for (const std::uint32_t then : previous->m_listOrder) {
      if (nowOf[then] != kNone) kept.push_back(nowOf[then]);
    }
  }
  for (std::size_t a = 0; a < before.size(); ++a) {
    if (before[a] == kNone) fresh.push_back(static_cast<std::uint32_t>(a));
  }
  SortByFoldedText(fresh, [this](std::uint32_t a) { return FoldedTag(a); });
  m_listOrder.reserve(m_areas.size());
  std::merge(kept.begin(), kept.end(), fresh.begin(), fresh.end(), std::back_inserter(m_listOrder),
             less);
  m_listPlace.resize(m_areas.size());
  for (std::size_t place = 0; place < m_listOrder.size(); ++place) {
    m_listPlace[m_listOrder[place]] = static_cast<std::uint32_t>(place);
  }
}

std::uint32_t AreaTable::TextPool::Intern(std::string_view text, std::uint64_t key) {
  const auto id = static_cast<std::uint32_t>(texts.size());
  if (key != 0) {
    if (const std::uint32_t found = byKey.Insert(key, id); found != id) return found;
  } else if (const auto found = keyless.find(text); found != keyless.end()) {
    return found->second;
  } else {
    keyless.emplace(std::string(text), id);
  }
  texts.emplace_back(text);
  keys.push_back(key);
  return id;
}

std::uint32_t AreaTable::TextPool::InternKey(std::uint64_t key) {
  const auto id = static_cast<std::uint32_t>(texts.size());
  if (const std::uint32_t found = byKey.Insert(key, id); found != id) return found;
  texts.push_back(UsualKeyText(key));
  keys.push_back(key);
  return id;
}

template <class LinkAt>
void AreaTable::StoreLinks(std::size_t area, std::size_t count, LinkAt linkAt) const {
  MakeRoomForLinks(count);
  ++m_areasRead;
  LinkRange& range = m_linkRanges[area];
  range.first = static_cast<std::uint32_t>(m_links.size());
  range.count = static_cast<std::uint32_t>(count);
  for (std::size_t l = 0; l < count; ++l) m_links.push_back(linkAt(l));
}

void AreaTable::ReadLinks(std::size_t area) const {
  LinkRange& range = m_linkRanges[area];
  if (range.first != kNone) return;
  std::vector<Basic::Report> reports;
  LinkList& links = m_lineLinks;
  {
    const ReportKeeper keeper(reports);
    ReadLinksOfLine(m_image->Line(m_areas[area].line), links);
  }
  if (!reports.empty()) m_reports.emplace(area, std::move(reports));
  StoreLinks(area, links.Size(), [&](std::size_t l) {
    Link link{};
    link.text = m_pool->Intern(links.Address(l), links.Key(l)) & (kMaxTexts - 1);
    link.state = links.State(l) & 0x7;
    return link;
  });
}

void AreaTable::ReadBatch(const std::vector<std::uint32_t>& areas) const {
  // Fewer areas than this are read on this thread alone.
  constexpr std::size_t kAreasPerThread = 512;
  const std::size_t shares = Parallel::SharesFor(areas.size(), kAreasPerThread);
  if (shares == 1) {
    for (const std::uint32_t area : areas) ReadLinks(area);
    return;
  }
  // The usual lines are read on every core, reporting nothing; each area's
  // link count, or kNone for a line the full rules must read here.
  struct Share {
    NumberedKeys read;
    std::vector<std::uint32_t> counts;
  };
  std::vector<Share> read(shares);
  m_image->LineCount();  // settles the image before other threads read it
  Parallel::ForShares(areas.size(), shares, [&](std::size_t begin, std::size_t end, std::size_t s) {
    Share& share = read[s];
    for (std::size_t i = begin; i < end; ++i) {
      const std::size_t before = share.read.links.size();
      const bool usual = AppendUsualKeys(m_image->Line(m_areas[areas[i]].line), share.read);
      share.counts.push_back(usual ? static_cast<std::uint32_t>(share.read.links.size() - before)
                                   : kNone);
    }
  });
  // Texts get their ids in the order the links are stored, as when read one
  // by one: each share's key numbers are given theirs on first use.
  std::size_t next = 0;
  std::vector<std::uint32_t> idOf;
  for (const Share& share : read) {
    idOf.assign(share.read.keys.size(), kNone);
    std::size_t from = 0;
    for (const std::uint32_t count : share.counts) {
      const std::uint32_t area = areas[next++];
      if (count == kNone) {
        ReadLinks(area);
        continue;
      }
      StoreLinks(area, count, [&](std::size_t l) {
        const NumberedKeys::Link& numbered = share.read.links[from + l];
        std::uint32_t& id = idOf[numbered.number];
        if (id == kNone) id = m_pool->InternKey(share.read.keys[numbered.number]);
        Link link{};
        link.text = id & (kMaxTexts - 1);
        link.state = numbered.state & 0x7;
        return link;
      });
      from += count;
    }
  }
}

void AreaTable::MakeRoomForLinks(std::size_t count) const {
  const std::size_t needed = m_links.size() + count;
  if (needed <= m_links.capacity()) return;
  // Too few areas read to tell: the usual doubling.
  constexpr std::size_t kAreasToEstimate = 64;
  if (m_areasRead < kAreasToEstimate) {
    m_links.reserve(std::max(needed, 2 * m_links.capacity()));
    return;
  }
  const std::size_t perArea = m_links.size() / m_areasRead + 1;
  const std::size_t rest = perArea * (m_areas.size() - m_areasRead);
  m_links.reserve(std::max(needed + rest + rest / 8, needed + needed / 8));
}

std::size_t AreaTable::FoldedTagBytes(const AreaTable* previous,
                                      const std::vector<std::uint32_t>& before,
                                      const std::vector<std::uint32_t>& areaLines) const {
  std::size_t bytes = 0;
  for (std::size_t a = 0; a < before.size(); ++a) {
    bytes += before[a] != kNone ? previous->m_areas[before[a]].tagSize
                                : AreaTagOf(TFUnit::CodeOf(m_image->Line(areaLines[a]))).size();
  }
  return bytes;
}

std::string AreaTable::ListTag(std::size_t area) const {
  return TFUnit::UpperCase(FoldedTag(area));
}

bool AreaTable::IsListTag(std::size_t area, std::string_view tag) const {
  // Folding is by ASCII letter only: the upper-cased folded tag is the upper-cased tag.
  const std::string_view folded = FoldedTag(area);
  if (folded.size() != tag.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    const char c = folded[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != tag[i]) return false;
  }
  return true;
}

std::string_view AreaTable::Tag(std::size_t area) const {
  return AreaTagOf(m_image->Line(m_areas[area].line));
}

std::string_view AreaTable::Line(std::size_t area) const {
  return TFUnit::CodeOf(m_image->Line(m_areas[area].line));
}

std::span<const AreaTable::Link> AreaTable::LinksOf(std::size_t area) const {
  ReadLinks(area);
  return std::span<const Link>(m_links).subspan(m_linkRanges[area].first, m_linkRanges[area].count);
}

void AreaTable::RetellReports(std::size_t area) const {
  ReadLinks(area);
  if (m_reports.empty()) return;
  const auto found = m_reports.find(area);
  if (found == m_reports.end()) return;
  for (const Basic::Report& report : found->second) Basic::Resend(report);
}

bool AreaTable::ReadAhead(std::size_t count) const {
  // In batches: a hub's areas are read on every core, holding the links of
  // one batch at a time beside the table.
  constexpr std::size_t kBatch = 4096;
  std::vector<std::uint32_t> batch;
  while (m_readAheadFrom < m_areas.size() && count > 0) {
    batch.clear();
    for (; m_readAheadFrom < m_areas.size() && batch.size() < std::min(count, kBatch);
         ++m_readAheadFrom) {
      if (m_linkRanges[m_readAheadFrom].first == kNone) {
        batch.push_back(static_cast<std::uint32_t>(m_readAheadFrom));
      }
    }
    count -= batch.size();
    ReadBatch(batch);
  }
  return m_readAheadFrom < m_areas.size();
}

std::optional<std::size_t> AreaTable::FindArea(std::string_view tag) const {
  // The list shows the upper-cased tags: one that is the next in the list
  // needs no folding and no hashing.
  for (const std::size_t at : {m_lastFound + 1, m_lastFound}) {
    if (at < m_listOrder.size() && IsListTag(m_listOrder[at], tag)) {
      m_lastFound = at;
      return m_areas[m_listOrder[at]].firstArea;
    }
  }
  const std::string folded = TFUnit::LowerCase(tag);
  const std::optional<std::uint32_t> found = m_byFoldedTag.Find(
      folded, TagIndex::Hash(folded), [this](std::uint32_t a) { return FoldedTag(a); });
  if (!found) return std::nullopt;
  m_lastFound = m_listPlace[*found];
  return *found;
}

std::vector<char> AreaTable::TextsMatching(std::string_view address) const {
  const std::uint64_t key = UsualAddressKey(address);
  const TextPool& pool = *m_pool;
  std::vector<char> matches(pool.texts.size(), 0);
  for (std::size_t id = 0; id < pool.texts.size(); ++id) {
    // As SoughtAddress: by key where either has one, else by exact text.
    matches[id] = key != 0 || pool.keys[id] != 0 ? key == pool.keys[id] : pool.texts[id] == address;
  }
  return matches;
}

}  // namespace Squish
