#pragma once
// What the link window asks of the model and how it edits, in one place:
// each command reads the area file once, applies its edits in one pass with
// at most one rewrite, and answers the window's lists from that same read.

#include <string>
#include <vector>

namespace LinkCommands {

// What the window shows: the known links, and the area entries (mark + tag,
// by tag) of the chosen link; none without a link.
struct TView {
  std::vector<std::string> links;
  std::vector<std::string> areas;
};

// The known links, read afresh (never the cache of an earlier read), and the
// areas of Link when it is not empty.
TView Load(const std::string& link);
// The area entries of Link.
std::vector<std::string> LinkedEchos(const std::string& link);
// The tags of the areas not among AreaEntries, by tag, letter case ignored.
std::vector<std::string> NotLinkedAreas(const std::vector<std::string>& areaEntries);

// The edits over every given area, in the given order, then the view as Load
// gives it. Reports of the edits are gathered into one at the end.
TView ConnectAreas(const std::vector<std::string>& tags, const std::string& link);
TView RemoveAreas(const std::vector<std::string>& areaEntries, const std::string& link);
TView SetStates(const std::vector<std::string>& areaEntries, const std::string& link, int state);

// The tag of an area entry: its text from the third character.
std::string TagOfEntry(const std::string& entry);

}  // namespace LinkCommands
