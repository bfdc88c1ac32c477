#pragma once
// "Rebuild Squish.cfg...", the same in both main windows: the dialog, a
// question before an existing file is replaced, the tidied copy, and the
// notice of success. The area file itself is only read.

class QWidget;

namespace fmRebuildUnit {
class TfmRebuild;
}

namespace RebuildCommand {

inline constexpr const char* kReplaceQuestion = "%1 already exists.\nDo you want to replace it?";

// Owner: the window the dialog and the question are centred over.
void Run(fmRebuildUnit::TfmRebuild& dialog, QWidget& owner);

}  // namespace RebuildCommand
