/*
 * Sets up the area table once, in the constructor, and offers its columns in menus for hiding and
 * sorting. A chosen item acts on the view through setColumnHidden or sortByColumn, and the next
 * fill reads the outcome back from the header, so the menus keep no state of their own. Each fill
 * clears the menu first, which lets the same menu be filled again.
 */
#include "ui/areawindow/AreaListView.h"

#include <QHeaderView>
#include <QMenu>

#include "ui/shared/DialogParts.h"
#include "ui/shared/FocusFrame.h"

namespace AreaListView {
namespace {

constexpr int kTagWidth = 190;
constexpr int kNumberWidth = 48;

}  // namespace

// The model is made as a child of the view, so Qt deletes it together with the view.
TAreaListView::TAreaListView(QWidget* parent)
    : QTreeView(parent), m_model(new AreaListModel::TAreaListModel(this)) {
  setFont(DialogParts::ListFont());
  setModel(m_model);
  setRootIsDecorated(false);
  setIndentation(0);
  setItemsExpandable(false);
  // Every row is as high as the next: a hub's list is laid out at once.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setSortingEnabled(true);
  // Turning sorting on sorts at once by whatever indicator the header has; this call settles the
  // first order as tag, ascending.
  sortByColumn(AreaListModel::kTag, Qt::AscendingOrder);
  FocusFrame::Install(*this);

  QHeaderView& captions = *header();
  captions.setFont(DialogParts::DialogFont());
  captions.setStretchLastSection(true);
  captions.setSectionsMovable(false);
  // The description gets no width here: as the last section it stretches over what the others
  // leave.
  captions.resizeSection(AreaListModel::kTag, kTagWidth);
  captions.resizeSection(AreaListModel::kLinks, kNumberWidth);
  captions.resizeSection(AreaListModel::kGroup, kNumberWidth);
  captions.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&captions, &QHeaderView::customContextMenuRequested, this, &TAreaListView::ColumnMenu);
}

int TAreaListView::CaptionHeight() const { return header()->isHidden() ? 0 : header()->height(); }

void TAreaListView::ColumnMenu(const QPoint& pos) {
  QMenu menu(this);
  FillColumnMenu(menu);
  menu.exec(header()->viewport()->mapToGlobal(pos));
}

namespace {

// The column's caption with its first letter as the menu's key ("&Tag").
QString MenuCaption(const AreaListModel::TAreaListModel& model, int column) {
  return '&' + model.headerData(column, Qt::Horizontal).toString();
}

}  // namespace

void TAreaListView::FillColumnMenu(QMenu& menu) {
  menu.clear();
  // The tag names the area: it is always shown.
  for (int column = AreaListModel::kLinks; column < AreaListModel::kColumnCount; ++column) {
    QAction* item = menu.addAction(MenuCaption(*m_model, column));
    item->setCheckable(true);
    item->setChecked(!isColumnHidden(column));
    // Connected after setChecked, so that filling the menu does not itself call setColumnHidden.
    connect(item, &QAction::toggled, this,
            [this, column](bool on) { setColumnHidden(column, !on); });
  }
}

void TAreaListView::FillSortMenu(QMenu& menu) {
  menu.clear();
  const int sorted = header()->sortIndicatorSection();
  const Qt::SortOrder order = header()->sortIndicatorOrder();
  for (int column = AreaListModel::kTag; column < AreaListModel::kColumnCount; ++column) {
    QAction* item = menu.addAction(MenuCaption(*m_model, column));
    item->setCheckable(true);
    item->setChecked(column == sorted);
    // The direction is fixed when the menu is filled: in a list sorted by tag ascending, the tag's
    // item gets descending and the others ascending. After a sort the menu must be filled anew, or
    // the same item would ask for the same direction again.
    const Qt::SortOrder next = column != sorted              ? Qt::AscendingOrder
                               : order == Qt::AscendingOrder ? Qt::DescendingOrder
                                                             : Qt::AscendingOrder;
    connect(item, &QAction::triggered, this, [this, column, next] { sortByColumn(column, next); });
  }
}

}  // namespace AreaListView
