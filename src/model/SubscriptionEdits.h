#pragma once
// Unit Squish, the edits of who is subscribed to an area and how, and the
// one-pass form that applies many line edits with one read and one rewrite.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/AreaFileImage.h"

namespace Squish {

inline constexpr std::string_view kSetLinkStateSender = "Unit Squish, proc SetLinkState";
inline constexpr std::string_view kAddRemoveLinkSender = "Unit Squish, proc AddRemove_Link";

// A link address typed for adding or removing, completed against SysAddress;
// nullopt, reported as "Wrong address ...", when RightAddress rejects it.
std::optional<std::string> LinkAddressToEdit(std::string_view typed);

// Area: a tag or an area entry; Link: a full address or a link entry; State: code 0..4.
void SetLinkState(std::string_view area, std::string_view link, int state);
// Adds the link (Add) or removes every link with its address, and writes the
// link part anew, sorted and in shortest forms; every other word of the line
// stays, so that the tosser reads the same links but the one asked for. A
// wrong address is reported and nothing is written.
void AddRemove_Link(std::string_view area, std::string_view link, bool add);

// The same edits on an image: the image's line changes, nothing is written.
// Prepared: the line rewritten ahead for this edit (LineEditsAhead), taken
// when it still fits the area's line.
struct PreparedLine;
void SetLinkState(AreaFileImage& image, std::string_view area, std::string_view link, int state,
                  const PreparedLine* prepared = nullptr);
void AddRemove_Link(AreaFileImage& image, std::string_view area, std::string_view link, bool add,
                    const PreparedLine* prepared = nullptr);

// Into Out, Line (the tosser's part of an area line) with the state token
// of its first link to Target (a full address) set to State, the address as
// written; false where no link is Target. Reports nothing.
bool RewriteLinkState(std::string_view line, std::string_view target, int state, std::string& out);

// One edit of one area's line.
// An area's line found for an edit: its place, and the line as GetAreaLine
// gives it (the tosser's part, without the comment) as a view into the image.
struct AreaLineToEdit {
  std::size_t at = 0;
  std::string_view line;
};
// Nothing, reported as GetAreaLine reports, where it gives no line.
std::optional<AreaLineToEdit> FindAreaLineToEdit(const AreaFileImage& image, std::string_view tag);

struct LineEdit {
  enum class Kind { SetLinkState, AddLink, RemoveLink, SetFlag, RemoveFlag };
  Kind kind = Kind::SetLinkState;
  std::string area;   // tag or area entry
  std::string link;   // address or link entry, for the link edits
  int state = 0;      // for SetLinkState
  int flag = 0;       // flag table index, for SetFlag and RemoveFlag
  std::string value;  // for SetFlag
};

// The edits of one link command of the area window over every pair of an
// area of Tags and a link of Links: an added link goes to every area in turn
// (links outside); removals and states go area after area (areas outside).
std::vector<LineEdit> LinkCommandEdits(LineEdit::Kind kind, std::vector<std::string> tags,
                                       const std::vector<std::string>& links, int state = 0);

// An edit reaches only the first of the area lines that carry a tag: said
// once per tag ("Area DUP is defined on 2 lines; only the first is changed").
class RepeatedTagWarnings {
 public:
  void Check(const AreaFileImage& image, std::string_view tag);

 private:
  std::vector<std::string> m_told;
};

// Applies the edits in order to an image, as the one-area routines would.
// A flag edit on an area without a line changes nothing. A tag on several
// area lines is warned about, unless WarnRepeatedTags is off (a caller that
// warned already).
void ApplyLineEdits(AreaFileImage& image, const std::vector<LineEdit>& edits,
                    bool warnRepeatedTags = true);
// Applies the edits to an image read before and writes it back at most once;
// when an edit fails, the edits before it are written, as one by one.
void ApplyLineEditsAndSave(AreaFileImage& image, const std::vector<LineEdit>& edits);
// Reads the area file once, applies the edits, and writes it at most once:
// the result is byte for byte that of the one-area routines in this order.
void ApplyLineEdits(const std::vector<LineEdit>& edits);

}  // namespace Squish
