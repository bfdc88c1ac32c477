#include "core/SelfVar.h"
#include "model/AreaFileEdit.h"
#include "model/AreaFlagOps.h"
#include "model/LinkEntries.h"
#include "model/SubscriptionEdits.h"

namespace Squish {
namespace {

void ApplyFlagEdit(AreaFileImage& image, const LineEdit& edit) {
  const std::string tag(WithoutMark(edit.area));
  std::string line = image.GetAreaLine(tag);
  if (line.empty()) return;
  if (edit.kind == LineEdit::Kind::SetFlag) {
    SetAreaFlag(line, 3, edit.flag, edit.value);
  } else {
    RemoveAreaFlag(line, 3, edit.flag);
  }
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
