#pragma once
// The overflow button of a tool bar that does not sit in a main window's
// tool-bar area does nothing of its own; this gives it a menu of the buttons
// the bar hides at its current width, each running what its button runs.

class QMenu;
class QToolBar;
class QToolButton;

namespace ToolBarOverflow {

// Gives Bar's overflow button its menu; returns it (nullptr when the bar has
// no overflow button). MenuButton opens ButtonMenu: its entry is that menu.
QMenu* Install(QToolBar& bar, const QToolButton* menuButton, QMenu* buttonMenu);

}  // namespace ToolBarOverflow
