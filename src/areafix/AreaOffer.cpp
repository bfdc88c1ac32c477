#include "areafix/AreaOffer.h"

#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/AreaQueries.h"
#include "model/LinkReader.h"

namespace AreaFix {

std::vector<AreaView> ViewAreas(const Squish::AreaFileImage& image, const Link& link) {
  std::vector<AreaView> areas;
  // A broken word elsewhere in the file is the sysop's, reported by his own
  // commands; it is no news to the link and must not fail each request.
  Basic::HeldReports quiet;
  const Squish::SoughtAddress sought(link.address);
  Squish::LinkList links;
  std::string previous;
  for (std::string& tag : Squish::GetAreaList(image)) {
    // The list is sorted: a repeated tag follows its first, and edits reach the first line only.
    if (!areas.empty() && TFUnit::SameText(tag, previous)) continue;
    previous = tag;
    const std::string_view line = TFUnit::CodeOf(image.Lines()[*image.FindAreaLine(tag)]);
    AreaView view;
    view.tag = std::move(tag);
    const std::string group = Squish::GetAreaFlagValue(line, 3, SelfVar::kFlagGroup);
    if (!group.empty()) view.group = TFUnit::UpperCase(group.substr(0, 1)).front();
    view.description = Squish::GetAreaFlagValue(line, 3, SelfVar::kFlagDescription);
    Squish::ReadLinksOfLine(line, links);
    for (std::size_t i = 0; i < links.Size(); ++i) {
      if (sought.Is(links, i)) {
        view.state = links.State(i);
        break;
      }
    }
    areas.push_back(std::move(view));
  }
  quiet.Drop();
  return areas;
}

}  // namespace AreaFix
