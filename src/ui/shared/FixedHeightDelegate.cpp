/*
 * Keeps the width the base delegate works out for an item but replaces its height, and changes a
 * copy of the style option before the base class paints.
 */
#include "ui/shared/FixedHeightDelegate.h"

namespace FixedHeightDelegate {

QSize TFixedHeightDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
}

void TFixedHeightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyleOptionViewItem shown(option);
  // Some styles draw the focus frame only when this flag is set.
  if (shown.state.testFlag(QStyle::State_HasFocus))
    shown.state |= QStyle::State_KeyboardFocusChange;
  QStyledItemDelegate::paint(painter, shown, index);
}

}  // namespace FixedHeightDelegate
