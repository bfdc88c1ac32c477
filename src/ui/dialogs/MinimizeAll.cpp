/*
 * Ties the other windows of the program to one dialog through an event filter. When the dialog is
 * minimised, MinimizeOthers takes the rest down and remembers them; when any of them or the dialog
 * comes back, or the dialog is hidden by the program, RestoreAll brings up the remembered ones.
 */
#include "ui/dialogs/MinimizeAll.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace MinimizeAll {

TMinimizeAll::TMinimizeAll(QWidget& dialog) : QObject(&dialog), m_dialog(dialog) {
  m_dialog.installEventFilter(this);
}

void TMinimizeAll::MinimizeOthers() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Windows already minimised or hidden are not recorded, so RestoreAll leaves them as they
    // were.
    if (window == &m_dialog || !window->isVisible() || window->isMinimized()) continue;
    if (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog) continue;
    m_minimized.emplace_back(window);
    window->installEventFilter(this);
    window->showMinimized();
  }
}

void TMinimizeAll::RestoreAll() {
  // Showing a window can send state changes to others still being watched. The flag stops these
  // from starting a second restore, which would clear the list while it is being walked.
  m_restoring = true;
  for (const QPointer<QWidget>& window : m_minimized) {
    // A window destroyed while minimised has left a null pointer here.
    if (window == nullptr) continue;
    window->removeEventFilter(this);
    if (window->isMinimized()) window->showNormal();
  }
  m_minimized.clear();
  if (m_dialog.isMinimized()) m_dialog.showNormal();
  if (m_dialog.isVisible()) {
    m_dialog.raise();
    m_dialog.activateWindow();
  }
  m_restoring = false;
}

bool TMinimizeAll::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched == &m_dialog && !event->spontaneous()) {
    // A dialog closed while the program is down leaves nothing minimised behind it.
    if (!m_minimized.empty()) RestoreAll();
  } else if (event->type() == QEvent::WindowStateChange && !m_restoring && m_dialog.isVisible()) {
    const auto* window = static_cast<QWidget*>(watched);
    if (window == &m_dialog && m_dialog.isMinimized()) {
      if (m_minimized.empty()) MinimizeOthers();
    } else if (!window->isMinimized() && !m_minimized.empty()) {
      RestoreAll();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace MinimizeAll
