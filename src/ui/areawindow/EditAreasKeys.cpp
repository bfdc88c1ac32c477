// The keys of the area window beyond the menus' own, the find field over the
// area list, the window's title and the status bar's word on each command.

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "core/SelfVar.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/MarkedTypeAhead.h"
#include "ui/shared/WindowTitle.h"

namespace fmEditAreasUnit {

using CommandGuard::Guarded;

namespace {

// Del, Enter and the like act on the list that has the keyboard: the item
// takes the key there only, and its menu shows it.
void KeyOfList(QAction* item, const QList<QKeySequence>& keys, QWidget* list) {
  item->setShortcuts(keys);
  item->setShortcutContext(Qt::WidgetShortcut);
  list->addAction(item);
}

}  // namespace

void TfmEditAreas::ConnectKeys() {
  const auto& c = m_c;
  KeyOfList(c.Menu.Removearea1, {QKeySequence::Delete}, c.Echos);
  KeyOfList(c.Menu.Removelinksfromareas1, {QKeySequence::Delete}, c.links);
  KeyOfList(c.Menu.AreaConfig, {Qt::Key_Return, Qt::Key_Enter}, c.Echos);
  c.Menu.Addlinkstoareas1->setShortcut(Qt::Key_Insert);
  connect(c.Echos, &QAbstractItemView::doubleClicked, this, [this] {
    if (m_c.Menu.AreaConfig->isEnabled()) m_c.Menu.AreaConfig->trigger();
  });
  connect(c.Menu.Findarea1, &QAction::triggered, this, [this] {
    m_c.FindEdit->setFocus(Qt::ShortcutFocusReason);
    m_c.FindEdit->selectAll();
  });
  connect(c.FindEdit, &QLineEdit::textChanged, this, Guarded([this] { FindChanged(); }));
  c.FindEdit->installEventFilter(this);
  MarkedTypeAhead::Install(*c.links);
  // The captions' mouse menu and clicks, for the keyboard too.
  connect(c.Menu.Columns1, &QMenu::aboutToShow, this,
          [this] { m_c.Echos->FillColumnMenu(*m_c.Menu.Columns1); });
  connect(c.Menu.SortBy1, &QMenu::aboutToShow, this,
          [this] { m_c.Echos->FillSortMenu(*m_c.Menu.SortBy1); });
  c.Echos->FillColumnMenu(*c.Menu.Columns1);
  c.Echos->FillSortMenu(*c.Menu.SortBy1);
  setTabOrder(c.FindEdit, c.Echos);
  setTabOrder(c.Echos, c.links);
}

void TfmEditAreas::FindChanged() {
  const std::vector<std::string> before = SelectedTags();
  SaveAreaSelection();
  m_c.Echos->Areas().SetFind(m_c.FindEdit->text());
  RestoreAreaSelection();
  SetAreaCount();
  // Areas the find text hides leave the selection; the links follow only then.
  if (SelectedTags() != before) ShowLinksOfSelection();
}

bool TfmEditAreas::FindFieldKey(int key) {
  switch (key) {
    case Qt::Key_Escape:
      // Escape empties the field, and a second one goes back to the list.
      if (m_c.FindEdit->text().isEmpty()) {
        FocusAreaList();
      } else {
        m_c.FindEdit->clear();
      }
      return true;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      FocusAreaList();
      return true;
    default:
      return false;
  }
}

void TfmEditAreas::FocusAreaList() {
  AreaListView::TAreaListView& list = *m_c.Echos;
  list.setFocus(Qt::OtherFocusReason);
  if (!list.currentIndex().isValid() && list.model()->rowCount() > 0) {
    list.selectionModel()->setCurrentIndex(list.model()->index(0, 0),
                                           QItemSelectionModel::NoUpdate);
  }
}

void TfmEditAreas::ShowFeedback(const QString& text) {
  m_c.FeedbackText->setText(text);
  // A command has just ended: what it wrote can be undone now.
  if (m_history != nullptr) m_history->Refresh();
}

void TfmEditAreas::ShowTitle() {
  setWindowTitle(WindowTitle::Of(QStringLiteral("Velkoran - Area Editing")));
}

}  // namespace fmEditAreasUnit
