/*
 * A helper object owned by the dialog records where the list and its sibling widgets start, then
 * lifts the size limits and restores a kept size. Its event filter lays the controls out again on
 * a resize, saves the size when the dialog hides, and turns Enter in the list into a press of OK.
 * Each layout starts from the recorded places, so repeated resizing adds up no drift.
 */
#include "ui/shared/PickList.h"

#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "ui/shared/CommandGuard.h"
#include "ui/shared/SettingsStore.h"

namespace PickList {
namespace {

class TPickList : public QObject {
 public:
  TPickList(QDialog& dialog, QListWidget& list, QPushButton& ok)
      : QObject(&dialog), m_dialog(dialog), m_list(list), m_ok(ok), m_initial(dialog.size()) {
    const QRect listPlace = list.geometry();
    m_listPlace = listPlace;
    // Right of the list the buttons follow the right edge; below its middle, the bottom.
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child == &list) continue;
      const QRect place = child->geometry();
      m_others.push_back(
          {child, place, place.left() >= listPlace.right(), place.top() > m_initial.height() / 2});
    }
    dialog.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    dialog.setMinimumSize(m_initial);
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize kept;
    // The dialog's object name is part of the settings path, so it must be set before this runs.
    CommandGuard::Run([&] { kept = SettingsStore::TSettingsStore().ReadDialogSize(Name()); });
    // A kept size below the initial one is raised to it in each direction.
    if (kept.isValid()) dialog.resize(kept.expandedTo(m_initial));
    dialog.installEventFilter(this);
    list.installEventFilter(this);
    connect(&list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      if (item != nullptr) item->setSelected(true);
      PressOk();
    });
    // The resize above came before the filter was installed, so the controls are placed once here.
    Place();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_dialog && event->type() == QEvent::Resize) {
      Place();
    } else if (watched == &m_dialog && event->type() == QEvent::Hide) {
      const QSize size = m_dialog.size();
      CommandGuard::Run([&] { SettingsStore::TSettingsStore().WriteDialogSize(Name(), size); });
    } else if (watched == &m_list && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        PressOk();
        // Consumed, so the key can't travel on to the dialog and press its default button as well.
        return true;
      }
    }
    return false;
  }

 private:
  struct TOther {
    QWidget* widget;
    QRect place;
    bool right;
    bool below;
  };

  QString Name() const { return m_dialog.objectName(); }

  void PressOk() {
    if (m_ok.isEnabled()) m_ok.click();
  }

  // If a 300 x 200 dialog grows to 340 x 230, dx is 40 and dy is 30: the list gains both, while a
  // button beside it in the upper half only moves 40 to the right.
  void Place() {
    const int dx = m_dialog.width() - m_initial.width();
    const int dy = m_dialog.height() - m_initial.height();
    m_list.setGeometry(m_listPlace.adjusted(0, 0, dx, dy));
    for (const TOther& other : m_others) {
      other.widget->move(other.place.topLeft() +
                         QPoint(other.right ? dx : 0, other.below ? dy : 0));
    }
  }

  QDialog& m_dialog;
  QListWidget& m_list;
  QPushButton& m_ok;
  QSize m_initial;
  QRect m_listPlace;
  std::vector<TOther> m_others;
};

}  // namespace

void Install(QDialog& dialog, QListWidget& list, QPushButton& ok) {
  new TPickList(dialog, list, ok);
}

}  // namespace PickList
