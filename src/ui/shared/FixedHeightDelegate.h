#pragma once
// The items of every list of tags and addresses: the toolkit's own drawing
// at one fixed height, the height the windows size their lists by.

#include <QStyledItemDelegate>

namespace FixedHeightDelegate {

inline constexpr int kItemHeight = 15;

// The plain lists draw their items with this; the area list builds on it.
class TFixedHeightDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The current item of a focused list shows its focus frame however the
  // focus came, mouse or keyboard.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace FixedHeightDelegate
