#pragma once
// Where a dialog appears: centred over the window that opens it. The
// dialogs are created once, without a parent, and opened from either main window.

class QDialog;
class QWidget;

namespace DialogPlacement {

// Moves Dialog so that its frame is centred over Owner's frame.
void CentreOver(QWidget& dialog, const QWidget& owner);

// Shows Dialog modally over Owner; Owner has the keyboard again afterwards.
// The dialog's result.
int ExecOver(QDialog& dialog, QWidget& owner);

}  // namespace DialogPlacement
