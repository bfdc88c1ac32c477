#pragma once
// A dialog whose minimise command minimises the whole program: every visible
// top-level window goes down with it, and when any of them comes back the
// dialog comes back in front of it, so a hidden modal dialog never blocks
// the program.

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace MinimizeAll {

class TMinimizeAll : public QObject {
  Q_OBJECT

 public:
  // Watches Dialog for as long as it lives.
  explicit TMinimizeAll(QWidget& dialog);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MinimizeOthers();
  void RestoreAll();

  QWidget& m_dialog;
  std::vector<QPointer<QWidget>> m_minimized;
  bool m_restoring = false;
};

}  // namespace MinimizeAll
