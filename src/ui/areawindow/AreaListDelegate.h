#pragma once
// Draws one item of the area list: the background of the list (or the
// selection highlight), the tag in the colour of its kind (area or transit,
// selected or not), 2 pixels from the left edge, and the focus frame.

#include <string>
#include <unordered_set>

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

  // The transit areas by folded tag (AreaCommands::TagKey): known here, so
  // that filling a hub's list sets nothing on each item.
  void SetTransitKeys(std::unordered_set<std::string> keys) { m_transitKeys = std::move(keys); }
  bool IsTransit(const QModelIndex& index) const;

 private:
  const ColorSet::TColorSet& m_colors;
  std::unordered_set<std::string> m_transitKeys;
};

}  // namespace AreaListDelegate
