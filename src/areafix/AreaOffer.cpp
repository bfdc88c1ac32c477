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

}  // namespace

std::vector<AreaView> ViewAreas(const Squish::AreaFileImage& image, const Link& link,
                                bool descriptions) {
  // A broken word elsewhere in the file is the sysop's, reported by his own
  // commands; it is no news to the link and must not fail each request.
  Basic::HeldReports quiet;
  // The area list's order (tags ascending, letter case ignored, equal tags
  // in file order) from one pass over the lines: no look-up per tag.
  struct Found {
    std::string key;
    std::size_t line;
  };
  std::vector<Found> found;
  for (std::size_t i = 0; i < image.LineCount(); ++i) {
    const std::string_view line = image.Line(i);
    if (Squish::IsAreaLine(line)) found.push_back({TFUnit::LowerCase(Squish::AreaTagOf(line)), i});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.key < b.key; });

  std::vector<AreaView> areas;
  areas.reserve(found.size());
  const Squish::SoughtAddress sought(link.address);
  const std::string written = WrittenPart(link.address);
  Squish::LinkList links;
  for (std::size_t i = 0; i < found.size(); ++i) {
    // Edits reach the first line of a repeated tag only.
    if (i > 0 && found[i].key == found[i - 1].key) continue;
    const std::string_view line = TFUnit::CodeOf(image.Line(found[i].line));
    AreaView view;
    view.tag = TFUnit::UpperCase(found[i].key);
    const std::string group = Squish::GetAreaFlagValue(line, 3, SelfVar::kFlagGroup);
    if (!group.empty()) view.group = TFUnit::UpperCase(group.substr(0, 1)).front();
    if (descriptions)
      view.description = Squish::GetAreaFlagValue(line, 3, SelfVar::kFlagDescription);
    if (line.find(written) == std::string_view::npos) {
      areas.push_back(std::move(view));
      continue;
    }
    Squish::ReadLinksOfLine(line, links);
    for (std::size_t k = 0; k < links.Size(); ++k) {
      if (sought.Is(links, k)) {
        view.state = links.State(k);
        break;
      }
    }
    areas.push_back(std::move(view));
  }
  quiet.Drop();
  return areas;
}

const AreaView* FindArea(const std::vector<AreaView>& areas, std::string_view tag) {
  const auto at = std::lower_bound(areas.begin(), areas.end(), tag,
                                   [](const AreaView& area, std::string_view wanted) {
                                     return TFUnit::TextLess(area.tag, wanted);
                                   });
  return at != areas.end() && TFUnit::SameText(at->tag, tag) ? &*at : nullptr;
}

}  // namespace AreaFix
