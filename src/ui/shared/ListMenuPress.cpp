/*
 * Focus moves first, then the selection is settled from the item under the pointer.
 */
#include "ui/shared/ListMenuPress.h"

#include <QListWidget>

namespace ListMenuPress {

QListWidgetItem* SelectForMenu(QListWidget& list, const QPoint& pos) {
  if (list.focusPolicy() != Qt::NoFocus) list.setFocus(Qt::MouseFocusReason);
  QListWidgetItem* item = list.itemAt(pos);
  if (item == nullptr) return nullptr;
  if (list.selectedItems().isEmpty()) item->setSelected(true);
  // With two or more items selected, even a press outside them leaves the selection alone.
  if (list.selectedItems().size() == 1) {
    list.clearSelection();
    item->setSelected(true);
  }
  return item;
}

}  // namespace ListMenuPress
