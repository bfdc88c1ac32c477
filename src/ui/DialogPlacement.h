#pragma once
// Where a dialog appears: centred over the window that opens it. The
// dialogs are created once, without a parent, and opened from either main window.

class QWidget;

namespace DialogPlacement {

// Moves Dialog so that its frame is centred over Owner's frame.
void CentreOver(QWidget& dialog, const QWidget& owner);

}  // namespace DialogPlacement
