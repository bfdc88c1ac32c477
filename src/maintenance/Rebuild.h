#pragma once
// Unit Rebuild: a tidied copy of the area file: EchoArea lines laid out in
// aligned columns, optionally ordered by tag, comments optionally left out.
// The area file itself is only read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/AreaFileImage.h"

namespace Rebuild {

inline constexpr std::string_view kRebuildFTSender = "Unit Rebuild, func RebuildFT";
inline constexpr std::string_view kCantWriteInItself =
    "Can't write in itself! Define different file names";

// A target that is a symbolic link, or no regular file, is refused: nothing
// is written through it.
std::string TargetIsALink(std::string_view target);
std::string TargetIsNoFile(std::string_view target);

// The tidied copy of Source as it would be written to Target: the bytes, in
// Target's own line end when it exists (its present bytes kept beside), else
// Source's. None, reported, when Target is Source under any name, is a
// symbolic link or no regular file, or the areas of Source cannot be matched up.
struct Plan {
  std::string bytes;
  std::optional<std::string> current;  // Target's bytes now, when it exists
};
std::optional<Plan> PlanRebuild(const Squish::AreaFileImage& source, const std::string& target,
                                bool sort, bool includeComments);

// Writes the tidied copy of Source to Target through the safe rewrite; true
// when written. A Target that is Source under any name is refused.
bool RebuildFT(const std::string& source, const std::string& target, bool sort,
               bool includeComments);
bool RebuildFT(const Squish::AreaFileImage& source, const std::string& target, bool sort,
               bool includeComments);

// Whether Target is an existing plain file other than Source: a rebuild would
// replace it, which the front ends do only when the user has said so (a
// mistyped name must not overwrite vars.ctl or the tosser's configuration).
bool ReplacesAnotherFile(const std::string& source, const std::string& target);

// The notice the rebuild command shows after RebuildFT succeeded.
std::string SuccessfulRebuildText(std::string_view target);

// The pass-through, Squish-format and group columns, a blank, and the other
// flags and links; empty for an empty or blank flag part.
std::string FormatAreaFlags(std::string_view flagPart);

// The first line whose word 2 equals Tag (letter case ignored), or empty.
std::string FindAreaLineByTag(const std::vector<std::string>& areaLines, std::string_view tag);

// An area line laid out anew: keyword, two blanks, the tag padded to
// TagWidth, a blank, the path padded to PathWidth, a blank, the flag columns;
// then the line's comment when KeepComment.
std::string LayOutAreaLine(std::string_view line, std::size_t tagWidth, std::size_t pathWidth,
                           bool keepComment = true);

// LayOutAreaLine for every area line of a file: each appended to one buffer,
// the working copies of the flags kept from line to line.
class AreaLineLayout {
 public:
  AreaLineLayout(std::size_t tagWidth, std::size_t pathWidth, bool keepComment)
      : m_tagWidth(tagWidth), m_pathWidth(pathWidth), m_keepComment(keepComment) {}
  void Append(std::string& out, std::string_view line);
  void AppendFlags(std::string& out, std::string_view flagPart);

 private:
  std::size_t m_tagWidth;
  std::size_t m_pathWidth;
  bool m_keepComment;
  std::string m_probe;  // the flags without their description, searched
  std::string m_work;   // the flags that are left once the columns took theirs
};

}  // namespace Rebuild
