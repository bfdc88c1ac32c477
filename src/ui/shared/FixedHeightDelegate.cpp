#include "ui/shared/FixedHeightDelegate.h"

namespace FixedHeightDelegate {

QSize TFixedHeightDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
}

}  // namespace FixedHeightDelegate
