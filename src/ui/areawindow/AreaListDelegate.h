#pragma once
// Draws one cell of the area list: the background of the list (or the
// selection highlight), the text in the colour of its row's kind (area or
// transit, selected or not), 2 pixels from the left edge, and the focus
// frame of the current item.

#include "ui/shared/ColorSet.h"
#include "ui/shared/FixedHeightDelegate.h"

namespace AreaListDelegate {

// The text colour value of an item.
ColorSet::TColor TextColor(const ColorSet::TColorSet& colors, bool selected, bool transit);

class TAreaListDelegate : public FixedHeightDelegate::TFixedHeightDelegate {
  Q_OBJECT

 public:
  TAreaListDelegate(const ColorSet::TColorSet& colors, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  // Whether the row is a transit area, as its model says.
  bool IsTransit(const QModelIndex& index) const;

 private:
  const ColorSet::TColorSet& m_colors;
};

}  // namespace AreaListDelegate
