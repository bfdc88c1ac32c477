#include "ui/areawindow/AreaListDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "ui/areawindow/AreaCommands.h"
#include "ui/shared/Cp1251.h"

namespace AreaListDelegate {

ColorSet::TColor TextColor(const ColorSet::TColorSet& colors, bool selected, bool transit) {
  if (transit) return selected ? colors.SelectedTransit : colors.Transit;
  return selected ? colors.SelectedArea : colors.Area;
}

TAreaListDelegate::TAreaListDelegate(const ColorSet::TColorSet& colors, QObject* parent)
    : TFixedHeightDelegate(parent), m_colors(colors) {}

void TAreaListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const bool transit = IsTransit(index);
  // System colours come from the toolkit's palette: the list's own palette
  // carries the list colour as its base.
  const QPalette palette = QApplication::palette(option.widget);

  painter->save();
  const QColor background = selected ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                     : ColorSet::ToQColor(m_colors.ListBoxes, palette);
  painter->fillRect(option.rect, background);
  painter->setPen(ColorSet::ToQColor(TextColor(m_colors, selected, transit), palette));
  painter->setFont(option.font);
  const QRect textRect = option.rect.adjusted(2, 0, 0, 0);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();

  if (option.state.testFlag(QStyle::State_HasFocus)) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect;
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor = background;
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
}

bool TAreaListDelegate::IsTransit(const QModelIndex& index) const {
  if (m_transitKeys.empty()) return false;
  const std::string bytes = Cp1251::Encode(index.data(Qt::DisplayRole).toString());
  return m_transitKeys.count(AreaCommands::TagKey(bytes)) > 0;
}

}  // namespace AreaListDelegate
