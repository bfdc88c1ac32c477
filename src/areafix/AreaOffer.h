#pragma once
// The areas as one link sees them: each area's tag, group and description,
// and the link's subscription state in it.

#include <string>
#include <string_view>
#include <vector>

#include "areafix/Links.h"
#include "model/AreaFileImage.h"

namespace AreaFix {

inline constexpr int kNotLinked = -1;

struct AreaView {
  std::string tag;          // upper case, as the area list shows it
  char group = 0;           // the -$g letter, 0 for none
  std::string description;  // the -$n value as the file holds it (CP866), when asked
  int state = kNotLinked;   // the link's state code 0..4 in the area
  std::size_t line = 0;     // the image's line the view was read from
};

// Every area of the image (the first line of a repeated tag), in the order
// of the area list; with their descriptions when asked (the lists need them).
std::vector<AreaView> ViewAreas(const Squish::AreaFileImage& image, const Link& link,
                                bool descriptions);

// Reads Areas again from their lines (the image's lines keep their places
// through link edits): what a fresh ViewAreas would give, when only these
// areas' lines changed since.
void ViewAreasAgain(const Squish::AreaFileImage& image, const Link& link, bool descriptions,
                    const std::vector<AreaView*>& areas);

// The area of Tag (letter case ignored) among areas in that order, or null.
const AreaView* FindArea(const std::vector<AreaView>& areas, std::string_view tag);

}  // namespace AreaFix
