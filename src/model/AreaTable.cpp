#include "model/AreaTable.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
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

AreaTable::AreaTable(const AreaFileImage& image) : m_image(&image) {
  const std::vector<std::string>& lines = image.Lines();
  std::vector<std::string> foldedTags;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!IsAreaLine(line)) continue;
    const auto area = static_cast<std::uint32_t>(m_areas.size());
    Area& entry = m_areas.emplace_back();
    entry.line = static_cast<std::uint32_t>(i);
    const std::string_view tag = TFUnit::GetWordView(2, line);
    entry.listTag = TFUnit::UpperCase(tag);
    std::string& folded = foldedTags.emplace_back(TFUnit::LowerCase(tag));
    entry.firstArea = m_areaByFoldedTag.try_emplace(folded, area).first->second;
    // Read as a flag after keyword, tag and path: a -0 in a description does not count.
    entry.transit = HasAreaFlag(line, 3, SelfVar::kFlagTransit);
    if (entry.transit) m_transitTags.emplace_back(tag);
  }

  m_linkRanges.resize(m_areas.size());

  std::unordered_set<std::string> transit;
  for (const std::string& tag : m_transitTags) transit.insert(TFUnit::LowerCase(tag));
  for (std::size_t a = 0; a < m_areas.size(); ++a) {
    m_areas[a].tagIsTransit = !transit.empty() && transit.count(foldedTags[a]) != 0;
  }

  // The list order: folded tags of the upper-cased tags ascending, equal ones in file order.
  m_listOrder.resize(m_areas.size());
  std::iota(m_listOrder.begin(), m_listOrder.end(), std::uint32_t{0});
  std::vector<std::string> listKeys;
  listKeys.reserve(m_areas.size());
  for (const Area& area : m_areas) listKeys.push_back(TFUnit::LowerCase(area.listTag));
  std::stable_sort(m_listOrder.begin(), m_listOrder.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return listKeys[a] < listKeys[b]; });
}

void AreaTable::ReadLinks(std::size_t area) const {
  LinkRange& range = m_linkRanges[area];
  if (range.first != kNotRead) return;
  std::vector<Basic::Report> reports;
  LinkList links;
  {
    const ReportKeeper keeper(reports);
    ReadLinksOfLine(m_image->Lines()[m_areas[area].line], links);
  }
  if (!reports.empty()) m_reports.emplace(area, std::move(reports));
  range.first = static_cast<std::uint32_t>(m_links.size());
  range.count = static_cast<std::uint32_t>(links.Size());
  for (std::size_t l = 0; l < links.Size(); ++l) {
    m_links.push_back({Intern(links.Address(l), links.Key(l)), links.State(l)});
  }
}

std::uint32_t AreaTable::Intern(std::string_view text, std::uint64_t key) const {
  if (const auto found = m_textIds.find(text); found != m_textIds.end()) return found->second;
  const auto id = static_cast<std::uint32_t>(m_texts.size());
  m_textIds.emplace(std::string(text), id);
  m_texts.emplace_back(text);
  m_keys.push_back(key);
  return id;
}

std::string_view AreaTable::Tag(std::size_t area) const {
  return TFUnit::GetWordView(2, m_image->Lines()[m_areas[area].line]);
}

std::span<const AreaTable::Link> AreaTable::LinksOf(std::size_t area) const {
  ReadLinks(area);
  return std::span<const Link>(m_links).subspan(m_linkRanges[area].first,
                                                m_linkRanges[area].count);
}

void AreaTable::RetellReports(std::size_t area) const {
  ReadLinks(area);
  if (m_reports.empty()) return;
  const auto found = m_reports.find(area);
  if (found == m_reports.end()) return;
  for (const Basic::Report& report : found->second) Basic::Resend(report);
}

std::optional<std::size_t> AreaTable::FindArea(std::string_view tag) const {
  // The list shows the upper-cased tags: one that is the next in the list
  // needs no folding and no hashing.
  for (const std::size_t at : {m_lastFound + 1, m_lastFound}) {
    if (at < m_listOrder.size() && m_areas[m_listOrder[at]].listTag == tag) {
      m_lastFound = at;
      return m_areas[m_listOrder[at]].firstArea;
    }
  }
  const auto found = m_areaByFoldedTag.find(TFUnit::LowerCase(tag));
  if (found == m_areaByFoldedTag.end()) return std::nullopt;
  return found->second;
}

std::vector<char> AreaTable::TextsMatching(std::string_view address) const {
  const std::uint64_t key = UsualAddressKey(address);
  std::vector<char> matches(m_texts.size(), 0);
  for (std::size_t id = 0; id < m_texts.size(); ++id) {
    // As SoughtAddress: by key where either has one, else by exact text.
    matches[id] = key != 0 || m_keys[id] != 0 ? key == m_keys[id] : m_texts[id] == address;
  }
  return matches;
}

}  // namespace Squish
