#include "areafix/AreaOffer.h"

#include <algorithm>

#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/LinkReader.h"

namespace AreaFix {

namespace {

// What every written form of Address holds: its point number after a "."
// (".5" is the shortest form of a point), else its node number. A line
// without it cannot have the link, and is not read link by link.
std::string WrittenPart(std::string_view address) {
  const std::size_t dot = address.rfind('.');
  if (dot != std::string_view::npos) return std::string(address.substr(dot));
  const std::size_t slash = address.rfind('/');
  return std::string(address.substr(slash == std::string_view::npos ? 0 : slash + 1));
}

// Reads the view of one area line: group, description when asked, and the
// link's state, with buffers kept from line to line.
class LineViewer {
 public:
  LineViewer(const Link& link, bool descriptions)
      : m_sought(link.address),
        m_written(WrittenPart(link.address)),
        m_descriptions(descriptions) {}

  void Read(std::string_view line, AreaView& view) {
    line = TFUnit::CodeOf(line);
    view.group = 0;
    view.state = kNotLinked;
    const std::string group = Squish::GetAreaFlagValue(line, 3, SelfVar::kFlagGroup);
    if (!group.empty()) view.group = TFUnit::UpperCase(group.substr(0, 1)).front();
    if (m_descriptions)
      view.description = Squish::GetAreaFlagValue(line, 3, SelfVar::kFlagDescription);
    if (line.find(m_written) == std::string_view::npos) return;
    Squish::ReadLinksOfLine(line, m_links);
    for (std::size_t k = 0; k < m_links.Size(); ++k) {
      if (m_sought.Is(m_links, k)) {
        view.state = m_links.State(k);
        return;
      }
    }
  }

 private:
  const Squish::SoughtAddress m_sought;
  const std::string m_written;
  const bool m_descriptions;
  Squish::LinkList m_links;
};

}  // namespace

std::vector<AreaView> ViewAreas(const Squish::AreaFileImage& image, const Link& link,
                                bool descriptions) {
  // A broken word elsewhere in the file is the sysop's, reported by his own
  // commands; it is no news to the link and must not fail each request.
  Basic::HeldReports quiet;
  // The area list's order (tags ascending, letter case ignored, equal tags
  // in file order) from one pass over the lines: no look-up per tag, and no
  // folded copy of each tag to sort by.
  struct Found {
    std::string_view tag;
    std::size_t line;
  };
  std::vector<Found> found;
  for (std::size_t i = 0; i < image.LineCount(); ++i) {
    const std::string_view line = image.Line(i);
    if (Squish::IsAreaLine(line)) found.push_back({Squish::AreaTagOf(line), i});
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return TFUnit::CompareText(a.tag, b.tag) < 0;
  });

  std::vector<AreaView> areas;
  areas.reserve(found.size());
  LineViewer viewer(link, descriptions);
  for (std::size_t i = 0; i < found.size(); ++i) {
    // Edits reach the first line of a repeated tag only.
    if (i > 0 && TFUnit::SameText(found[i].tag, found[i - 1].tag)) continue;
    AreaView& view = areas.emplace_back();
    view.tag = TFUnit::UpperCase(found[i].tag);
    view.line = found[i].line;
    viewer.Read(image.Line(found[i].line), view);
  }
  quiet.Drop();
  return areas;
}

void ViewAreasAgain(const Squish::AreaFileImage& image, const Link& link, bool descriptions,
                    const std::vector<AreaView*>& areas) {
  Basic::HeldReports quiet;
  LineViewer viewer(link, descriptions);
  for (AreaView* area : areas) viewer.Read(image.Line(area->line), *area);
  quiet.Drop();
}

const AreaView* FindArea(const std::vector<AreaView>& areas, std::string_view tag) {
  const auto at = std::lower_bound(areas.begin(), areas.end(), tag,
                                   [](const AreaView& area, std::string_view wanted) {
                                     return TFUnit::TextLess(area.tag, wanted);
                                   });
  return at != areas.end() && TFUnit::SameText(at->tag, tag) ? &*at : nullptr;
}

}  // namespace AreaFix
