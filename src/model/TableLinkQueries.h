#pragma once
// The link window's questions answered from the area table of one content:
// every link is read once per content, not once per question. The answers
// are those of GetAllLinks and GetLinkedEchos on the image of that content.

#include <string>
#include <string_view>
#include <vector>

#include "model/AreaTable.h"

namespace Squish {

// GetAllLinks: distinct full addresses in order of first appearance. Reads
// every area, telling what reading them reports.
std::vector<std::string> GetAllLinks(const AreaTable& table);
// GetLinkedEchos: the area entries of every area that has this link, by tag.
// Reads every area it has not read yet without telling their reports, which
// GetAllLinks tells once per content.
std::vector<std::string> GetLinkedEchos(const AreaTable& table, std::string_view address);

}  // namespace Squish
