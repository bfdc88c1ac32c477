#include "ui/shared/MarkedTypeAhead.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>

namespace MarkedTypeAhead {
namespace {

constexpr int kMarkLength = 2;

class TTypeAhead : public QObject {
 public:
  explicit TTypeAhead(QListWidget& list) : QObject(&list), m_list(list) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const QString text = key.text();
    if (text.isEmpty() || !text.front().isPrint() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      return false;
    }
    // Keys typed in quick succession make one search text, as the toolkit's own lists do.
    if (!m_typed.isValid() || m_typed.elapsed() > QApplication::keyboardInputInterval()) {
      m_search.clear();
    }
    m_typed.start();
    m_search += text;
    Jump();
    return true;
  }

 private:
  void Jump() {
    const int count = m_list.count();
    if (count == 0) return;
    const int current = std::max(0, m_list.currentRow());
    // A new search starts after the current entry; a longer one may stay on it.
    const int first = m_search.size() == 1 ? current + 1 : current;
    for (int step = 0; step < count; ++step) {
      const int row = (first + step) % count;
      if (m_list.item(row)->text().mid(kMarkLength).startsWith(m_search, Qt::CaseInsensitive)) {
        m_list.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        m_list.scrollToItem(m_list.item(row));
        return;
      }
    }
  }

  QListWidget& m_list;
  QString m_search;
  QElapsedTimer m_typed;
};

}  // namespace

void Install(QListWidget& list) { list.installEventFilter(new TTypeAhead(list)); }

}  // namespace MarkedTypeAhead
