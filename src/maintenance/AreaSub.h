#pragma once
// Unit AreaSub: the area-level work beyond single-line edits: removing areas
// and their message bases, finding message bases no area uses, the transit
// list, and combining the link lists of several areas.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// Takes every EchoArea line of Tag out of the area file (one safe rewrite)
// and, with DeleteFiles, then deletes the message base of the last of them,
// unless a line left in the file still uses that base.
void ProcessDelEcho(std::string_view tag, bool deleteFiles);
// The same for many areas with one read and one rewrite; the files are
// deleted in the order of Tags, as calling ProcessDelEcho per tag would.
void ProcessDelEchos(const std::vector<std::string>& tags, bool deleteFiles);
// The same on an image read before (written back, then the files deleted);
// the paths of the files deleted, in order.
std::vector<std::string> ProcessDelEchos(Squish::AreaFileImage& image,
                                         const std::vector<std::string>& tags, bool deleteFiles);
// Takes the EchoArea lines of Tags out of the image, nothing written; returns
// the last line of each tag that had one, in the order of Tags.
std::vector<std::string> RemoveAreaLines(Squish::AreaFileImage& image,
                                         const std::vector<std::string>& tags);

// Deletes the message base whose files are BasePath + ".sq" + one character
// (letters in any case), BasePath taken literally: no wildcard meaning.
// Directories, links to directories and hidden files stay; a file of the base
// that is read-only or cannot be deleted stays and is reported.
void DeleteFilesByMask(const std::string& basePath);

// The files of the message bases of these removed area lines that deleting
// them would take (RemoveAreaLines gives the lines and the Remaining image),
// in order; a base a remaining line uses is kept.
std::vector<std::string> BaseFilesOf(const Squish::AreaFileImage& remaining,
                                     const std::vector<std::string>& removedLines);

// DeleteFilesByMask for many bases: each folder is listed once.
class BaseFileDeleter {
 public:
  // The paths of the base's regular files: those Delete goes for.
  std::vector<std::string> Files(const std::string& basePath);
  // Deletes them (one that stays is reported); the paths of those deleted.
  std::vector<std::string> Delete(const std::string& basePath);

 private:
  // The folder's base files by folded base name, in listing order.
  using Bases = std::unordered_map<std::string, std::vector<std::string>>;
  const Bases& BasesIn(const std::string& dir);

  std::unordered_map<std::string, Bases> m_folders;
};

// The path of the message base that an EchoArea, LocalArea, BadArea or
// DupeArea line uses (empty when the line names none); none for other lines.
std::optional<std::string_view> UsedBasePath(std::string_view line);

// Names, as on disk and without extension, of the .SQD files in EchoPath
// (none when it is no folder), in listing order.
std::vector<std::string> SqdBaseNames(const std::string& echoPath);

// Names (upper case, without extension) of the .SQD files in EchoPath that
// no EchoArea, LocalArea, BadArea or DupeArea line of the area file uses.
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
