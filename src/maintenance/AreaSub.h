#pragma once
// Unit AreaSub: the area-level work beyond single-line edits: removing areas
// and their message bases, finding message bases no area uses, the transit
// list, and combining the link lists of several areas.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "maintenance/MessageBases.h"
#include "model/AreaFileImage.h"
#include "model/AreaTable.h"

namespace AreaSub {

// The words of an area line (Squish::IsAreaLine) before its comment, taken in turn: a word that is
// missing is empty (never the last word again), so a line without a path has none.
struct AreaLineParts {
  std::string_view keyword;
  std::string_view tag;
  std::string_view path;
  std::string_view flags;  // everything after the path, not trimmed
};
AreaLineParts SplitAreaLine(std::string_view line);

inline constexpr std::string_view kDeleteFilesSender = "Unit AreaSub, proc DeleteFilesByMask";

// What removing areas takes out: the last EchoArea line of each tag that had
// one, in the order of the tags, and, when their files go too, the files of
// their message bases that no remaining line uses, each once.
struct Removal {
  std::vector<std::string> lines;
  std::vector<std::string> files;
  bool operator==(const Removal&) const = default;
};

// What a removal would take out changed after it was agreed to; nothing was
// written or deleted.
class RemovalChanged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
inline constexpr std::string_view kRemovalChanged =
    "The areas or their message-base files changed since the removal was agreed to; nothing "
    "removed or deleted";

// Takes the EchoArea line of Tag out of the area file (one safe rewrite)
// and, with DeleteFiles, then deletes its message base, unless a line left in
// the file still uses that base. A tag on several lines loses its first, as
// every edit takes the first, and that is said.
void ProcessDelEcho(std::string_view tag, bool deleteFiles);
// The same for many areas with one read and one rewrite; the files are
// deleted in the order of Tags, as calling ProcessDelEcho per tag would. The
// writer lock is held from before the reading until the files are deleted,
// and the reports go out after it is let go. With Agreed, the removal must
// take out exactly that, else RemovalChanged. Returns what was removed, with
// the files that were deleted.
Removal ProcessDelEchos(const std::vector<std::string>& tags, bool deleteFiles,
                        const Removal* agreed = nullptr);
// The same on an image read before (written back, then the files deleted):
// one that the file no longer matches once the lock is held is read again.
Removal ProcessDelEchos(Squish::AreaFileImage& image, const std::vector<std::string>& tags,
                        bool deleteFiles, const Removal* agreed = nullptr);
// Takes the first EchoArea line of each of Tags out of the image, nothing
// written; returns those lines, in the order of Tags.
std::vector<std::string> RemoveAreaLines(Squish::AreaFileImage& image,
                                         const std::vector<std::string>& tags);
// What ProcessDelEchos would take out of the image, nothing written or
// deleted; the image is left without the removed lines.
Removal PlanRemoval(Squish::AreaFileImage& image, const std::vector<std::string>& tags,
                    bool deleteFiles);

// Deletes the message base at BasePath (see MessageBases: its regular files,
// BasePath taken literally, no wildcard meaning). Folders, symbolic links and
// hidden files stay; a file of the base that is read-only or cannot be
// deleted stays and is reported.
void DeleteFilesByMask(const std::string& basePath);
// Deletes these files of bases as DeleteFilesByMask does; the paths of those deleted.
std::vector<std::string> DeleteBaseFiles(const std::vector<std::string>& paths);
// Reports that the folder of BasePath could not be searched for its files.
void ReportUnlistedFolder(MessageBases::Folders& folders, std::string_view basePath);

// The path of the message base that an EchoArea, NetArea, LocalArea, BadArea
// or DupeArea line uses, read up to the line's first ";" (empty when the line
// names none); none for other lines.
std::optional<std::string_view> UsedBasePath(std::string_view line);
// The bases the lines of Image use.
MessageBases::BaseSet BasesInUse(const Squish::AreaFileImage& image,
                                 MessageBases::Folders& folders);

// Names, as on disk and without extension, of the regular .SQD files in
// EchoPath (none when it is no folder), each once, in listing order.
std::vector<std::string> SqdBaseNames(const std::string& echoPath);

// A base no line uses whose name an area line cannot hold: the first
// character that stands in the way.
struct UnfitBase {
  std::string name;
  char character = 0;
};
struct UnusedBases {
  std::vector<std::string> names;  // as SqdBaseNames gives them
  std::vector<UnfitBase> unfit;    // left out of Names
};
// The bases of EchoPath that no line using a base (UsedBasePath) uses.
UnusedBases ListUnusedBases(const Squish::AreaFileImage& image);
// Why an unfit base cannot become an area: "its name holds a blank, ...".
std::string UnfitReason(char character);
// The notice that an unfit base is not offered.
std::string UnfitBaseText(const UnfitBase& base);

// The names of ListUnusedBases, each unfit base left out with a warning.
std::vector<std::string> GetUnusedSQDFiles();
std::vector<std::string> GetUnusedSQDFiles(const Squish::AreaFileImage& image);

// Tags, as written, of the EchoArea lines that carry the transit flag -0.
std::vector<std::string> GetTransitAreas();
std::vector<std::string> GetTransitAreas(const Squish::AreaFileImage& image);
// What the area window lists: TransitAreaList rebuilt from the image, then
// GetAreaList (through the filter while UseFilter is on).
std::vector<std::string> AreaWindowList(const Squish::AreaFileImage& image);

// Keeps in First only the links Second also has (same address); a link whose
// mark differs gets the mark "? ". Returns a copy of the changed First.
std::vector<std::string> IntersectLinkLists(std::vector<std::string>& first,
                                            const std::vector<std::string>& second);
// The first list intersected with every following one, in one pass each.
std::vector<std::string> IntersectLinkLists(const std::vector<std::vector<std::string>>& lists);
// The links common to the areas of Tags, marked ("? " where the state
// differs), in the first area's order: their link lists, read from one image
// one after another, each folded in at once so that only one is ever held.
std::vector<std::string> CommonLinks(const Squish::AreaFileImage& image,
                                     const std::vector<std::string>& tags);

// AreaWindowList and CommonLinks answered from the area table of the same
// content, with the same reports: the windows ask these after every click.
std::vector<std::string> AreaWindowList(const Squish::AreaTable& table);
std::vector<std::string> CommonLinks(const Squish::AreaTable& table,
                                     const std::vector<std::string>& tags);

}  // namespace AreaSub
