#include "core/SelfVar.h"
#include "model/LinkEntries.h"
#include "model/LinkPart.h"
#include "model/SubscriptionEdits.h"

namespace Squish {
namespace {

void ApplyFlagEdit(AreaFileImage& image, const LineEdit& edit) {
  const std::string tag(WithoutMark(edit.area));
  std::string line = image.GetAreaLine(tag);
  if (line.empty()) return;
  if (!HasPath(line)) {
    ReportNoPath(tag, kAreaFlagSender);
    return;
  }
  EditAreaFlag(line, edit.flag, edit.kind == LineEdit::Kind::RemoveFlag, edit.value);
  image.ChangeInFile(2, tag, std::move(line));
}

void ApplyLineEdit(AreaFileImage& image, const LineEdit& edit) {
  switch (edit.kind) {
    case LineEdit::Kind::SetLinkState:
      SetLinkState(image, edit.area, edit.link, edit.state);
      break;
    case LineEdit::Kind::AddLink:
    case LineEdit::Kind::RemoveLink:
      AddRemove_Link(image, edit.area, edit.link, edit.kind == LineEdit::Kind::AddLink);
      break;
    case LineEdit::Kind::SetFlag:
    case LineEdit::Kind::RemoveFlag:
      ApplyFlagEdit(image, edit);
      break;
  }
}

}  // namespace

void ApplyLineEdits(AreaFileImage& image, const std::vector<LineEdit>& edits) {
  for (const auto& edit : edits) ApplyLineEdit(image, edit);
}

void ApplyLineEditsAndSave(AreaFileImage& image, const std::vector<LineEdit>& edits) {
  try {
    ApplyLineEdits(image, edits);
  } catch (...) {
    // The edits before the failing one stand, as they would one by one.
    image.Save();
    throw;
  }
  image.Save();
}

void ApplyLineEdits(const std::vector<LineEdit>& edits) {
  AreaFileImage image = AreaFileImage::Load(SelfVar::AreaFile);
  ApplyLineEditsAndSave(image, edits);
}

}  // namespace Squish
