#pragma once
// The order and the short forms in which the link part of an area line is
// written: relative to the area's AKA, each link shortened against the one before.

#include <string>
#include <string_view>
#include <vector>

#include "core/Address.h"
#include "model/LinkScan.h"

namespace Squish {

// The key that orders Address among the links of an area whose AKA is Aka.
// A part that is not a decimal number throws IoError.
Basic::TFtnAddress AkaOrderKey(std::string_view address, const Basic::TFtnAddress& aka);
// The same for an address already parsed; HasPoint: it was written with one.
Basic::TFtnAddress AkaOrderKey(const Basic::TFtnAddress& parsed, bool hasPoint,
                               const Basic::TFtnAddress& aka);

// Points of the AKA's node first, then the AKA's net, then its zone, then
// other zones; stable. A part that is not a decimal number throws IoError.
void SortByAka(std::vector<ScannedLink>& links, const Basic::TFtnAddress& aka);

// " " + state token + shortest form, for every link in order.
std::string WriteLinks(const std::vector<ScannedLink>& links, std::string_view aka);

}  // namespace Squish
