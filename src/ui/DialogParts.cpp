/*
 * Sets up what fixed-size modal dialogs have in common: font, window flags, list boxes, buttons
 * and the place over an owner window. A widget made here belongs to the parent passed in, which
 * deletes it.
 */
#include "ui/DialogParts.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include "ui/AreaListDelegate.h"
#include "ui/EditAreasControls.h"

namespace DialogParts {

QFont DialogFont() {
  QFont font(QStringLiteral("Arial"));
  // Pixels, not points, so that the text keeps its proportion to the fixed client size and button
  // rectangles.
  font.setPixelSize(11);
  return font;
}

void SetUpDialog(QDialog& dialog, const char* name, const QString& caption, QSize clientSize) {
  dialog.setObjectName(QString::fromLatin1(name));
  dialog.setWindowTitle(caption);
  dialog.setFont(DialogFont());
  // This replaces the whole flag set, and CustomizeWindowHint drops the default title bar hints,
  // so each one wanted is named.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  dialog.setFixedSize(clientSize);
  dialog.setModal(true);
}

QListWidget* MakeListBox(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setFont(EditAreasControls::ListFont());
  list->setSelectionMode(mode);
  list->setUniformItemSizes(true);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list->setFrameStyle(QFrame::Box | QFrame::Plain);
  list->setLineWidth(1);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The view does not own its delegate; the list is passed as parent so that both go together.
  list->setItemDelegate(new AreaListDelegate::TFixedHeightDelegate(list));
  return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // Enter presses the focused button only; a dialog names its default itself.
  button->setAutoDefault(true);
  return button;
}

void CentreOn(QDialog& dialog, const QWidget* owner) {
  const QWidget* window = owner != nullptr ? owner->window() : nullptr;
  // Without a visible owner the dialog gets neither a position nor a transient parent here.
  if (window == nullptr || !window->isVisible()) return;
  // A 400x300 dialog has its centre at (199, 149); over an owner centred at (500, 400) it moves to
  // (301, 251).
  dialog.move(window->frameGeometry().center() - dialog.rect().center());
  dialog.winId();  // the native window must exist to be kept above the owner
  if (QWindow* handle = dialog.windowHandle()) handle->setTransientParent(window->windowHandle());
}

}  // namespace DialogParts
