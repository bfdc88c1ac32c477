#pragma once
// The area list: a table of the areas over their model, one row per area,
// drawn by the area delegate (the transit colour on every column). Its
// columns can be sorted by a click on their caption and hidden (all but the
// tag) from the caption's context menu; the View menu offers both to the keyboard.

#include <QTreeView>

class QMenu;

#include "ui/areawindow/AreaListModel.h"

namespace AreaListView {

class TAreaListView : public QTreeView {
  Q_OBJECT

 public:
  explicit TAreaListView(QWidget* parent);

  AreaListModel::TAreaListModel& Areas() { return *m_model; }
  const AreaListModel::TAreaListModel& Areas() const { return *m_model; }

  // The height of the column captions above the rows.
  int CaptionHeight() const;

  // Fills Menu with an item per column that can be hidden, checked while shown.
  void FillColumnMenu(QMenu& menu);
  // Fills Menu with an item per column, the sorting one checked; choosing
  // it again reverses the order.
  void FillSortMenu(QMenu& menu);

 private:
  void ColumnMenu(const QPoint& pos);

  AreaListModel::TAreaListModel* m_model;
};

}  // namespace AreaListView
