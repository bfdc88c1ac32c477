#pragma once
// A right-button press on a list that opens a menu on its selection: the
// selection the menu acts on, as both windows make it.

#include <QPoint>

class QListWidget;
class QListWidgetItem;

namespace ListMenuPress {

// Focuses List and selects the item at Pos when nothing or only one item is
// selected (a larger selection stays, for a command over all of it). The
// item at Pos, or null when Pos is below the last item.
QListWidgetItem* SelectForMenu(QListWidget& list, const QPoint& pos);

}  // namespace ListMenuPress
