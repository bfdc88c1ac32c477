#include "ui/shared/DialogParts.h"

#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include "ui/shared/FixedHeightDelegate.h"

namespace DialogParts {
namespace {

// Enter presses the button that has the focus, as Space does.
class TEnterPressesButton : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    auto* button = static_cast<QPushButton*>(watched);
    if (button->isEnabled()) button->click();
    return true;
  }
};

}  // namespace

QFont DialogFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  return font;
}

QFont ListFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(12);
  return font;
}

void SetUpDialog(QDialog& dialog, const char* name, const QString& caption, QSize clientSize) {
  dialog.setObjectName(QString::fromLatin1(name));
  dialog.setWindowTitle(caption);
  dialog.setFont(DialogFont());
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  dialog.setFixedSize(clientSize);
  dialog.setModal(true);
}

QListWidget* MakeListBox(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setFont(ListFont());
  list->setSelectionMode(mode);
  list->setUniformItemSizes(true);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list->setFrameStyle(QFrame::Box | QFrame::Plain);
  list->setLineWidth(1);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setItemDelegate(new FixedHeightDelegate::TFixedHeightDelegate(list));
  return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // No button becomes the default by itself: a dialog names its default, and
  // elsewhere Enter presses only the focused button.
  button->setAutoDefault(false);
  button->installEventFilter(new TEnterPressesButton(button));
  return button;
}

void CentreOn(QDialog& dialog, const QWidget* owner) {
  const QWidget* window = owner != nullptr ? owner->window() : nullptr;
  if (window == nullptr || !window->isVisible()) return;
  dialog.move(window->frameGeometry().center() - dialog.rect().center());
  dialog.winId();  // the native window must exist to be kept above the owner
  if (QWindow* handle = dialog.windowHandle()) handle->setTransientParent(window->windowHandle());
}

int ExecOver(QDialog& dialog, QWidget& owner) {
  CentreOn(dialog, &owner);
  const int result = dialog.exec();
  // A dialog made without a parent hands the focus back to no one in particular.
  owner.activateWindow();
  return result;
}

}  // namespace DialogParts
