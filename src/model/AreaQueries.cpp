/*
 * Reads area tags and link lists out of the area file's lines and changes nothing in the file. Tag
 * questions walk the image's lines through AreaTags, with a Filter in between when the filter view
 * is on. Link questions find one line, have its links read into a LinkList and turn that into
 * strings with Entries. The forms without an image load the file and hand it to the image forms,
 * so a caller with many questions does better to load once.
 */
#include "AreaQueries.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/LargeBuffer.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/FoldedOrder.h"
#include "model/LinkEntries.h"
#include "model/LinkReader.h"

namespace Squish {
namespace {

using TransitSet = std::unordered_set<std::string>;

TransitSet LoweredTransitAreas() {
  TransitSet set;
  // Passes looks tags up in lower case, so letter case in the list makes no difference.
  for (const auto& tag : SelfVar::TransitAreaList) set.insert(TFUnit::LowerCase(tag));
  return set;
}

bool Contains(const LinkList& links, const SoughtAddress& address) {
  for (std::size_t i = 0; i < links.Size(); ++i) {
    if (address.Is(links, i)) return true;
  }
  return false;
}

// The rules of the filter view, prepared once for many lines.
class Filter {
 public:
  Filter() : m_transit(LoweredTransitAreas()) {
    for (const auto& address : SelfVar::FilterSettings.MustHaveLinks)
      m_mustHave.emplace_back(address);
    for (const auto& address : SelfVar::FilterSettings.MustMissLinks)
      m_mustMiss.emplace_back(address);
  }

  // The tag test comes first, so a hidden transit area costs no reading of links. Then every
  // must-have address has to be present and no must-miss address may be: with A and B required, a
  // line linking only A fails. Empty lists let every line through.
  bool Passes(std::string_view line) {
    if (!SelfVar::FilterSettings.ShowTransitAreas && !m_transit.empty() &&
        m_transit.count(TFUnit::LowerCase(AreaTagOf(line))) != 0) {
      return false;
    }
    ReadLinksOfLine(line, m_links);
    for (const auto& address : m_mustHave) {
      if (!Contains(m_links, address)) return false;
    }
    for (const auto& address : m_mustMiss) {
      if (Contains(m_links, address)) return false;
    }
    return true;
  }

 private:
  TransitSet m_transit;
  std::vector<SoughtAddress> m_mustHave;
  std::vector<SoughtAddress> m_mustMiss;
  // Overwritten by each call of Passes, so one Filter cannot serve two threads at once.
  LinkList m_links;
};

std::vector<std::string> Entries(const LinkList& links, bool marks) {
  std::vector<std::string> entries;
  entries.reserve(links.Size());
  for (std::size_t i = 0; i < links.Size(); ++i) {
    std::string& entry = entries.emplace_back();
    // With marks an entry reads like "R 2:5020/7", without them "2:5020/7".
    if (marks) entry = StateMark(links.State(i));
    entry += links.Address(i);
  }
  return entries;
}

std::vector<std::string> EntriesOfLine(std::string_view line, bool marks) {
  LinkList links;
  ReadLinksOfLine(line, links);
  return Entries(links, marks);
}

}  // namespace

namespace {

std::vector<std::string> AreaTags(const AreaFileImage& image, bool throughFilter) {
  std::optional<Filter> filter;
  if (throughFilter) filter.emplace();
  std::vector<std::string> tags;
  // Room for a tag per line: what no tag takes is never touched.
  LargeBuffer::ReserveVector(tags, image.LineCount());
  for (const auto& line : image.Lines()) {
    if (!IsAreaLine(line)) continue;
    if (filter && !filter->Passes(line)) continue;
    // A tag that stands on two area lines is listed twice.
    tags.push_back(TFUnit::UpperCase(AreaTagOf(line)));
  }
  return tags;
}

}  // namespace

std::vector<std::string> GetAllAreas(const AreaFileImage& image) {
  return AreaTags(image, SelfVar::UseFilter);
}

std::vector<std::string> GetEveryArea(const AreaFileImage& image) { return AreaTags(image, false); }

std::vector<std::string> GetAllAreas() { return GetAllAreas(LoadAreaFile()); }

std::vector<std::string> GetAreaList(const AreaFileImage& image) {
  std::vector<std::string> tags = GetAllAreas(image);
  SortInFoldedOrder(tags);
  return tags;
}

// Prepares a whole Filter for a single line; AreaTags shares one among all lines.
bool AreaPassesFilter(std::string_view line) { return Filter().Passes(line); }

std::vector<std::string> GetLinkedLinks(std::string_view text, bool marks, bool isLine) {
  if (isLine) return EntriesOfLine(text, marks);
  return GetLinkedLinks(AreaFileImage::Load(SelfVar::AreaFile), text, marks);
}

bool ReadLinkedLinks(const AreaFileImage& image, std::string_view tag, LinkList& links) {
  // Cleared before the search, so a failed call leaves an empty list and not the links of the area
  // before.
  links.Clear();
  const std::optional<std::size_t> index = image.Exists() ? image.FindAreaLine(tag) : std::nullopt;
  if (!index) {
    // A missing file is reported first, as GetAreaLine reports it.
    if (!image.Exists()) image.GetAreaLine(tag);
    Basic::ShowError("Can't find area \"" + std::string(tag) + "\" in " + image.Path(),
                     kGetLinkedLinksSender);
    return false;
  }
  ReadLinksOfLine(image.Line(*index), links);
  return true;
}

std::vector<std::string> GetLinkedLinks(const AreaFileImage& image, std::string_view tag,
                                        bool marks) {
  LinkList links;
  // The result can be ignored: a missing area has been reported and gives an empty list.
  ReadLinkedLinks(image, tag, links);
  return Entries(links, marks);
}

std::vector<std::vector<std::string>> GetLinkedLinksOfAreas(const std::vector<std::string>& tags) {
  const AreaFileImage image = AreaFileImage::Load(SelfVar::AreaFile);
  std::vector<std::vector<std::string>> lists;
  lists.reserve(tags.size());
  // A missing area still adds its empty list, so lists[i] belongs to tags[i].
  for (const auto& tag : tags) lists.push_back(GetLinkedLinks(image, tag, true));
  return lists;
}

}  // namespace Squish
