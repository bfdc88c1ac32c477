#include <algorithm>

#include "core/LargeBuffer.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFileEdit.h"
#include "model/AreaFlagOps.h"
#include "model/LineEditsAhead.h"
#include "model/LinkEntries.h"
#include "model/LinkPart.h"
#include "model/SubscriptionEdits.h"

namespace Squish {
namespace {

void ApplyFlagEdit(AreaFileImage& image, const LineEdit& edit, const PreparedLine* prepared) {
  // A line rewritten ahead, found where the look-ups still find it and
  // unchanged since: the edit as worked out here, without its reports.
  if (TakePrepared(image, prepared)) return;
  const std::string tag(WithoutMark(edit.area));
  const std::optional<AreaLineToEdit> found = FindAreaLineToEdit(image, tag);
  if (!found) return;
  std::string line(found->line);
  if (!HasPath(line)) {
    ReportNoPath(tag, kAreaFlagSender);
    return;
  }
  // A line that already holds the value keeps its bytes: setting it again
  // would only move the flag to the end of the flags.
  if (edit.kind == LineEdit::Kind::SetFlag && FlagHoldsValue(line, edit.flag, edit.value)) return;
  const std::string before = line;
  EditAreaFlag(line, edit.flag, edit.kind == LineEdit::Kind::RemoveFlag, edit.value);
  // A flag edit never changes the links.
  if (!SameLinkReading(line, before)) {
    ReportOtherLinksChanged(tag, kAreaFlagSender);
    return;
  }
  image.ChangeLine(found->at, line);
}

void ApplyLineEdit(AreaFileImage& image, const LineEdit& edit, const PreparedLine* prepared) {
  switch (edit.kind) {
    case LineEdit::Kind::SetLinkState:
      SetLinkState(image, edit.area, edit.link, edit.state, prepared);
      break;
    case LineEdit::Kind::AddLink:
    case LineEdit::Kind::RemoveLink:
      AddRemove_Link(image, edit.area, edit.link, edit.kind == LineEdit::Kind::AddLink, prepared);
      break;
    case LineEdit::Kind::SetFlag:
    case LineEdit::Kind::RemoveFlag:
      ApplyFlagEdit(image, edit, prepared);
      break;
  }
}

}  // namespace

std::vector<LineEdit> LinkCommandEdits(LineEdit::Kind kind, std::vector<std::string> tags,
                                       const std::vector<std::string>& links, int state) {
  // With one link each tag has one edit, which takes it over: a command on
  // every area of a hub holds its tags once.
  const bool tagsOnce = links.size() == 1;
  std::vector<LineEdit> edits;
  LargeBuffer::ReserveVector(edits, tags.size() * links.size(), /*whole=*/true);
  auto add = [&](std::string& tag, const std::string& link) {
    LineEdit& edit = edits.emplace_back();
    edit.kind = kind;
    edit.area = tagsOnce ? std::move(tag) : tag;
    edit.link = link;
    edit.state = state;
  };
  if (kind == LineEdit::Kind::AddLink) {
    for (const std::string& link : links) {
      for (std::string& tag : tags) add(tag, link);
    }
  } else {
    for (std::string& tag : tags) {
      for (const std::string& link : links) add(tag, link);
    }
  }
  return edits;
}

void RepeatedTagWarnings::Check(const AreaFileImage& image, std::string_view tag) {
  const std::size_t lines = image.AreaLineCount(tag);
  if (lines < 2) return;
  const std::string folded = TFUnit::LowerCase(tag);
  if (std::find(m_told.begin(), m_told.end(), folded) != m_told.end()) return;
  m_told.push_back(folded);
  const std::string_view written = AreaTagOf(image.Line(*image.FindAreaLine(tag)));
  Basic::ShowWarning("Area " + std::string(written) + " is defined on " + std::to_string(lines) +
                     " lines; only the first is changed");
}

void ApplyLineEdits(AreaFileImage& image, const std::vector<LineEdit>& edits,
                    bool warnRepeatedTags) {
  RepeatedTagWarnings warnings;
  LineEditsAhead ahead(image, edits);
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (warnRepeatedTags) warnings.Check(image, WithoutMark(edits[i].area));
    ApplyLineEdit(image, edits[i], ahead.For(i));
  }
}

namespace {

void ApplyAndSave(AreaFileImage& image, const std::vector<LineEdit>& edits) {
  try {
    ApplyLineEdits(image, edits);
  } catch (...) {
    // The edits before the failing one stand, as they would one by one.
    image.Save();
    throw;
  }
  image.Save();
}

}  // namespace

void ApplyLineEditsAndSave(AreaFileImage& image, const std::vector<LineEdit>& edits) {
  EditAreaFile(image, [&](AreaFileImage& current) { ApplyAndSave(current, edits); });
}

void ApplyLineEdits(const std::vector<LineEdit>& edits) {
  EditAreaFile(SelfVar::AreaFile, [&](AreaFileImage& current) { ApplyAndSave(current, edits); });
}

}  // namespace Squish
