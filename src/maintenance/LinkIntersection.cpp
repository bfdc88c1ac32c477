#include <algorithm>
#include <optional>
#include <unordered_map>

#include "AreaSub.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"
#include "model/LinkReader.h"

namespace AreaSub {
namespace {

using Squish::EntryMark;
using Squish::EntryText;

// One list's entries as address and mark, in list order.
using MarkedAddresses = std::vector<std::pair<std::string_view, std::string_view>>;

void MarkEntries(const std::vector<std::string>& entries, MarkedAddresses& into) {
  into.clear();
  for (const auto& entry : entries) into.emplace_back(EntryText(entry), EntryMark(entry));
}

void MarkLinks(const Squish::LinkList& links, MarkedAddresses& into) {
  into.clear();
  for (std::size_t i = 0; i < links.Size(); ++i)
    into.emplace_back(links.Address(i), Squish::StateMark(links.State(i)));
}

// The mark of the first entry of Second with this address, as a search from
// the front finds it; a hash of Second pays off only for long lists.
class MarkFinder {
 public:
  MarkFinder(const MarkedAddresses& second, std::size_t lookups) : m_second(second) {
    if (second.size() * lookups <= kLinearWork) return;
    m_marks.reserve(second.size());
    for (const auto& [address, mark] : second) m_marks.emplace(address, mark);
  }

  std::optional<std::string_view> Find(std::string_view address) const {
    if (m_marks.empty()) {
      for (const auto& [candidate, mark] : m_second) {
        if (candidate == address) return mark;
      }
      return std::nullopt;
    }
    const auto found = m_marks.find(address);
    if (found == m_marks.end()) return std::nullopt;
    return found->second;
  }

 private:
  static constexpr std::size_t kLinearWork = 4096;
  const MarkedAddresses& m_second;
  std::unordered_map<std::string_view, std::string_view> m_marks;
};

// Keeps the entries of First whose address Second has; "? " where the marks
// differ. In place: an entry moves only over one that was dropped.
void Intersect(std::vector<std::string>& first, const MarkedAddresses& second) {
  const MarkFinder finder(second, first.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    std::string& entry = first[i];
    const auto mark = finder.Find(EntryText(entry));
    if (!mark) continue;
    if (*mark != EntryMark(entry) && !entry.empty()) entry.front() = Squish::kDifferentMark.front();
    if (kept != i) first[kept] = std::move(entry);
    ++kept;
  }
  first.resize(kept);
}

void Intersect(std::vector<std::string>& first, const std::vector<std::string>& second) {
  MarkedAddresses marked;
  MarkEntries(second, marked);
  Intersect(first, marked);
}

}  // namespace

std::vector<std::string> IntersectLinkLists(std::vector<std::string>& first,
                                            const std::vector<std::string>& second) {
  Intersect(first, second);
  return first;
}

std::vector<std::string> IntersectLinkLists(const std::vector<std::vector<std::string>>& lists) {
  if (lists.empty()) return {};
  std::vector<std::string> result = lists.front();
  for (std::size_t i = 1; i < lists.size() && !result.empty(); ++i) Intersect(result, lists[i]);
  return result;
}

std::vector<std::string> CommonLinks(const Squish::AreaFileImage& image,
                                     const std::vector<std::string>& tags) {
  if (tags.empty()) return {};
  std::vector<std::string> common = Squish::GetLinkedLinks(image, tags.front(), true);
  // Every area is read, also once nothing is left in common: its reports stand.
  Squish::LinkList links;
  MarkedAddresses marked;
  for (std::size_t i = 1; i < tags.size(); ++i) {
    Squish::ReadLinkedLinks(image, tags[i], links);
    MarkLinks(links, marked);
    Intersect(common, marked);
  }
  return common;
}

}  // namespace AreaSub
