#include "ui/DialogPlacement.h"

#include <QDialog>
#include <QWidget>

namespace DialogPlacement {

void CentreOver(QWidget& dialog, const QWidget& owner) {
  // Move places the frame; before the first showing the frame is the widget.
  const QSize size = dialog.frameGeometry().size();
  dialog.move(owner.frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

int ExecOver(QDialog& dialog, QWidget& owner) {
  CentreOver(dialog, owner);
  const int result = dialog.exec();
  // Without a parent the dialog hands the focus back to no one in particular.
  owner.activateWindow();
  return result;
}

}  // namespace DialogPlacement
