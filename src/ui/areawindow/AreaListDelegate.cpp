/*
 * Paints a cell in three steps: the background, the text, then the focus frame if the cell has the
 * focus. The model supplies the text, the alignment and the transit mark through its roles, and
 * TextColor turns the transit mark and the selection into a colour.
 */
#include "ui/areawindow/AreaListDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "ui/areawindow/AreaListModel.h"

namespace AreaListDelegate {

ColorSet::TColor TextColor(const ColorSet::TColorSet& colors, bool selected, bool transit) {
  if (transit) return selected ? colors.SelectedTransit : colors.Transit;
  return selected ? colors.SelectedArea : colors.Area;
}

// The colour set is kept by reference: it must outlive the delegate, and a changed colour takes
// effect at the next paint.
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
  // The Active group is named outright, so the highlight keeps its colour when the window is
  // inactive.
  const QColor background = selected ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                     : ColorSet::ToQColor(m_colors.ListBoxes, palette);
  painter->fillRect(option.rect, background);
  painter->setPen(ColorSet::ToQColor(TextColor(m_colors, selected, transit), palette));
  painter->setFont(option.font);
  const QRect textRect = option.rect.adjusted(2, 0, 0, 0);
  const QVariant alignment = index.data(Qt::TextAlignmentRole);
  const int flags = alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignTop);
  const QString text = index.data(Qt::DisplayRole).toString();
  // Leaves 2 pixels free on both sides: in a cell 100 wide the text starts at 2 and is elided to
  // 96.
  painter->drawText(textRect.adjusted(0, 0, -2, 0), flags | Qt::TextSingleLine,
                    option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width() - 2));
  painter->restore();

  if (option.state.testFlag(QStyle::State_HasFocus)) {
    QStyleOptionFocusRect focus;
    // The qualified operator copies only the common base fields, as option is of another derived
    // class.
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect;
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor = background;
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
}

// An index without a model, or a model without this role, gives an empty value and so false.
bool TAreaListDelegate::IsTransit(const QModelIndex& index) const {
  return index.data(AreaListModel::kTransitRole).toBool();
}

}  // namespace AreaListDelegate
