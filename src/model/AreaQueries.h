#pragma once
// Unit Squish, the read-only questions about areas and links. Each routine
// without an image argument reads the area file (SelfVar::AreaFile) afresh;
// the image forms answer from a file read once, for commands over many areas.

#include <string>
#include <string_view>
#include <vector>

#include "model/AreaFileImage.h"
#include "model/LinkReader.h"
#include "model/LinkedEchos.h"

namespace Squish {

inline constexpr std::string_view kGetLinkedLinksSender = "Unit Squish, func GetLinkedLinks";
inline constexpr std::string_view kGetAllLinksSender = "Unit Squish, proc GetAllLinks";
inline constexpr std::string_view kGetNotLinkedAreasSender = "Unit Squish, proc GetNotLinkedAreas";
inline constexpr std::string_view kGetLinkedEchosSender = "Unit Squish, func GetLinkedEchos";

// Tags of all EchoArea lines, upper-cased, in file order; while
// SelfVar::UseFilter is on, only those that AreaPassesFilter accepts.
std::vector<std::string> GetAllAreas();
std::vector<std::string> GetAllAreas(const AreaFileImage& image);
// Tags of all EchoArea lines as GetAllAreas gives them, whatever the filter view shows.
std::vector<std::string> GetEveryArea(const AreaFileImage& image);

// The tags of GetAllAreas in the order of the area list: ascending, letter
// case ignored, equal tags in file order.
std::vector<std::string> GetAreaList(const AreaFileImage& image);

// Whether the area of this EchoArea line is listed in the filter view.
bool AreaPassesFilter(std::string_view line);

// The links of an area in line order: marked entries ("R 2:5020/7") with
// Marks, else bare full addresses. IsLine: Text is the line itself, else a tag.
std::vector<std::string> GetLinkedLinks(std::string_view text, bool marks, bool isLine);
std::vector<std::string> GetLinkedLinks(const AreaFileImage& image, std::string_view tag,
                                        bool marks);
// GetLinkedLinks into a list kept by the caller, for many areas in a row;
// false (reported) when the area is missing.
bool ReadLinkedLinks(const AreaFileImage& image, std::string_view tag, LinkList& links);
// The marked link lists of many areas from one read, one list per tag.
std::vector<std::vector<std::string>> GetLinkedLinksOfAreas(const std::vector<std::string>& tags);

// Distinct full addresses of all links of all areas, in order of first appearance.
std::vector<std::string> GetAllLinks();
// The links to offer: the links file's, or all links of the area file in
// address order (LinkCache); less the entries of LeaveOut (marked or bare).
std::vector<std::string> GetKnownLinks(const std::vector<std::string>* leaveOut = nullptr);
std::vector<std::string> GetKnownLinks(const AreaFileImage& image,
                                       const std::vector<std::string>* leaveOut = nullptr);
// Tags (as written) of the areas not named by the area entries, in file order.
std::vector<std::string> GetNotLinkedAreas(const std::vector<std::string>& areaEntries);
// Area entries (mark + tag) of every area that has this link, ordered by tag.
std::vector<std::string> GetLinkedEchos(std::string_view address);
std::vector<std::string> GetLinkedEchos(const AreaFileImage& image, std::string_view address);
// The same finds, for a caller that goes through them once.
LinkedEchos FindLinkedEchos(const AreaFileImage& image, std::string_view address);

// Stable orderings by FidoNet address: of marked link entries, and of bare addresses.
void SortLinksByAddress(std::vector<std::string>& entries);
void SortAddresses(std::vector<std::string>& addresses);

}  // namespace Squish
