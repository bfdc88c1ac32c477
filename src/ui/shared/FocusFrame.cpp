/*
 * An event filter owned by the list it watches swaps the frame's window-text colour on focus
 * changes and lets each event go on to the list.
 */
#include "ui/shared/FocusFrame.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>

namespace FocusFrame {
namespace {

class TFocusFrame : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    auto* frame = static_cast<QFrame*>(watched);
    // The new colour is looked up in the application's palette, because this copy of the frame's
    // own has its WindowText overwritten on each change.
    QPalette palette = frame->palette();
    // A plain frame is drawn in the window-text colour.
    const QColor colour = event->type() == QEvent::FocusIn
                              ? QApplication::palette(frame).color(QPalette::Highlight)
                              : QApplication::palette(frame).color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, colour);
    frame->setPalette(palette);
    frame->update();
    return false;
  }
};

}  // namespace

void Install(QFrame& list) { list.installEventFilter(new TFocusFrame(&list)); }

}  // namespace FocusFrame
