#include "ui/DialogPlacement.h"

#include <QWidget>

namespace DialogPlacement {

void CentreOver(QWidget& dialog, const QWidget& owner) {
  // Move places the frame; before the first showing the frame is the widget.
  const QSize size = dialog.frameGeometry().size();
  dialog.move(owner.frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace DialogPlacement
