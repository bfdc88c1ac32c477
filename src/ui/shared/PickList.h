#pragma once
// What makes a dialog of one list a pick list: Enter in the list and a
// double click on an entry press OK (when it is offered); the dialog can be
// resized, the list growing with it while the buttons keep their distance to
// the edges beside and below it; and the size chosen is kept in the settings
// under the dialog's object name and given back the next time it is made.

class QDialog;
class QListWidget;
class QPushButton;

namespace PickList {

// Call once the dialog's controls are at their places for its initial size.
void Install(QDialog& dialog, QListWidget& list, QPushButton& ok);

}  // namespace PickList
