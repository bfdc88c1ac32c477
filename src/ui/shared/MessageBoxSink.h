#pragma once
// The report sink of the editor: every report becomes a modal message box
// with its caption and text, one OK button and no icon. The box belongs to
// the application, not to one window.

#include "core/Reports.h"

class QMessageBox;

namespace MessageBoxSink {

// Shows the box and returns when the user has closed it.
void ShowBox(const Basic::Report& report);

// Makes ShowBox the program's report sink; returns the previous sink.
Basic::ReportSink Install();

// The box as it will be shown (for the caller to exec), text decoded for the screen.
QMessageBox* MakeBox(const Basic::Report& report);

}  // namespace MessageBoxSink
