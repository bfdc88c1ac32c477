#pragma once
// Edits of an area line that must keep what the tosser reads in the rest of
// it: the line needs its path before anything is added, and links whose base
// moves (a changed or removed AKA) are written again to name the same nodes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Squish {

// Keyword, tag and path: a line with fewer words has no place for flags or
// links (the first one written would be read as the path).
bool HasPath(std::string_view line);
// Reports an area whose line has no path; edits leave that line as it is.
void ReportNoPath(std::string_view tag, std::string_view sender);

// The links the tosser reads on Line: full address and state, in address
// order, read without a report.
std::vector<std::pair<std::string, int>> LinkReading(std::string_view line);
// Whether A and B read as the same links (LinkReading(A) == LinkReading(B)),
// found for the usual lines without sorting or a string per link.
bool SameLinkReading(std::string_view a, std::string_view b);
// Reports an edit that would change links of Tag's line it was not asked to
// change (a quote or a prefix read differently in the new place of a word);
// such an edit leaves the line as it is.
void ReportOtherLinksChanged(std::string_view tag, std::string_view sender);

// The offset in Line where the part after keyword, tag and path begins.
std::size_t PartOffset(std::string_view line);

// After, an edit of Before that added, removed or moved flags only, with
// every link word written again so that, read left to right, it names the
// node it named in Before: a link shortened against its new base, any other
// word in a link's place kept, or in full form where its short form would
// now be completed against another base. State tokens and spacing stay.
std::string KeepLinkMeaning(std::string_view before, std::string_view after);

// A flag set (Remove false) or removed on an area line; a changed AKA keeps
// the meaning of the links.
void EditAreaFlag(std::string& line, int flag, bool remove, std::string_view value);
// Whether the line's flag already carries exactly this value.
bool FlagHoldsValue(std::string_view line, int flag, std::string_view value);

inline constexpr std::string_view kAreaFlagSender = "Unit Squish, proc SetAreaFlag";

}  // namespace Squish
