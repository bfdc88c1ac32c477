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

// Keeps the reports made while alive, for the area being read, instead of
// showing them; they are told when a question reads that area.
class ReportKeeper {
 public:
  explicit ReportKeeper(std::vector<Basic::Report>*& into)
      : m_previous(Basic::SetReportSink([&into](const Basic::Report& report) {
          if (into != nullptr) into->push_back(report);
        })) {}
  ~ReportKeeper() { Basic::SetReportSink(std::move(m_previous)); }
  ReportKeeper(const ReportKeeper&) = delete;
  ReportKeeper& operator=(const ReportKeeper&) = delete;

 private:
  Basic::ReportSink m_previous;
};

}  // namespace

AreaTable::AreaTable(const AreaFileImage& image) : m_image(&image) {
  const std::vector<std::string>& lines = image.Lines();
  m_areaOfLine.assign(lines.size(), -1);
  std::vector<std::string> foldedTags;
  std::vector<Basic::Report> reports;
  std::vector<Basic::Report>* reportsOfArea = &reports;
  {
    const ReportKeeper keeper(reportsOfArea);
    LinkList links;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (!IsAreaLine(line)) continue;
      const auto area = static_cast<std::uint32_t>(m_areas.size());
      m_areaOfLine[i] = static_cast<std::int32_t>(area);
      Area& entry = m_areas.emplace_back();
      entry.line = static_cast<std::uint32_t>(i);
      entry.firstLink = static_cast<std::uint32_t>(m_links.size());
      const std::string_view tag = TFUnit::GetWordView(2, line);
      entry.listTag = TFUnit::UpperCase(tag);
      foldedTags.push_back(TFUnit::LowerCase(tag));
      // Read as a flag after keyword, tag and path: a -0 in a description does not count.
      entry.transit = HasAreaFlag(line, 3, SelfVar::kFlagTransit);
      if (entry.transit) m_transitTags.emplace_back(tag);

      reports.clear();
      ReadLinksOfLine(line, links);
      if (!reports.empty()) m_reports.emplace(area, reports);
      for (std::size_t l = 0; l < links.Size(); ++l) {
        m_links.push_back({Intern(links.Address(l), links.Key(l)), links.State(l)});
      }
    }
    reportsOfArea = nullptr;
  }

  std::unordered_set<std::string> transit;
  for (const std::string& tag : m_transitTags) transit.insert(TFUnit::LowerCase(tag));
  for (std::size_t a = 0; a < m_areas.size(); ++a) {
    m_areas[a].tagIsTransit = !transit.empty() && transit.count(foldedTags[a]) != 0;
  }

  // The list order: folded tags ascending, equal ones in file order.
  m_listOrder.resize(m_areas.size());
  std::iota(m_listOrder.begin(), m_listOrder.end(), std::uint32_t{0});
  std::vector<std::string> listKeys;
  listKeys.reserve(m_areas.size());
  for (const Area& area : m_areas) listKeys.push_back(TFUnit::LowerCase(area.listTag));
  std::stable_sort(m_listOrder.begin(), m_listOrder.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return listKeys[a] < listKeys[b]; });
}

std::uint32_t AreaTable::Intern(std::string_view text, std::uint64_t key) {
  const auto [found, isNew] =
      m_textIds.try_emplace(std::string(text), static_cast<std::uint32_t>(m_texts.size()));
  if (isNew) {
    m_texts.emplace_back(text);
    m_keys.push_back(key);
  }
  return found->second;
}

std::string_view AreaTable::Tag(std::size_t area) const {
  return TFUnit::GetWordView(2, m_image->Lines()[m_areas[area].line]);
}

std::span<const AreaTable::Link> AreaTable::LinksOf(std::size_t area) const {
  const std::size_t end = area + 1 < m_areas.size() ? m_areas[area + 1].firstLink : m_links.size();
  return std::span<const Link>(m_links).subspan(m_areas[area].firstLink,
                                                end - m_areas[area].firstLink);
}

void AreaTable::RetellReports(std::size_t area) const {
  if (m_reports.empty()) return;
  const auto found = m_reports.find(area);
  if (found == m_reports.end()) return;
  for (const Basic::Report& report : found->second) Basic::Resend(report);
}

std::optional<std::size_t> AreaTable::FindArea(std::string_view tag) const {
  const std::optional<std::size_t> line = m_image->FindAreaLine(tag);
  if (!line || m_areaOfLine[*line] < 0) return std::nullopt;
  return static_cast<std::size_t>(m_areaOfLine[*line]);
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
