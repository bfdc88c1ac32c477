/*
 * Draws the toolbar and application pictures from vector shapes at run time. Icon and
 * ApplicationIcon ask Render for a pixmap at each size they offer; Render scales a painter to the
 * grid, and Draw picks the shapes for the index. The shape functions leave the painter's pen and
 * brush changed, so each one sets its own before drawing. Later shapes cover earlier ones, which
 * is why a badge, gear or cross comes after the picture it marks.
 */
#include "ui/shared/ToolIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ToolIcons {
namespace {

// Every picture is drawn on a 16 x 16 grid and scaled to the size asked for.
constexpr qreal kGrid = 16.0;

// The shapes share these colours, so changing one can alter several pictures.
const QColor kOutline(40, 52, 72);
const QColor kBlue(52, 120, 200);
const QColor kGreen(46, 160, 67);
const QColor kRed(205, 50, 45);
const QColor kYellow(240, 190, 40);
const QColor kPaper(252, 252, 246);

// Head and shoulders placed around a middle point. At (6, 8) the body spans 1.4 to 10.6 across and
// ends at 13.5 down, which leaves the lower right corner for a badge or gear.
void Person(QPainter& p, QPointF at, const QColor& color) {
  p.setPen(QPen(kOutline, 0.8));
  // Gradient points are in the painter's coordinates, not relative to the shape, so they have to
  // move with the figure.
  QLinearGradient shade(at + QPointF(0, -6), at + QPointF(0, 6));
  shade.setColorAt(0, color.lighter(140));
  shade.setColorAt(1, color);
  p.setBrush(shade);
  p.drawEllipse(at + QPointF(0, -3.2), 2.6, 2.6);
  QPainterPath body;
  body.moveTo(at + QPointF(-4.6, 5.5));
  body.cubicTo(at + QPointF(-4.6, 0.2), at + QPointF(4.6, 0.2), at + QPointF(4.6, 5.5));
  body.closeSubpath();
  p.drawPath(body);
}

// A disc with a white bar; plus adds the upright stroke, and without it the sign is a minus.
// Centred at (12, 11.8) with radius 3.4, it reaches 15.4 across and 15.2 down, inside the grid
// even with its outline.
void Badge(QPainter& p, QPointF center, const QColor& color, bool plus) {
  p.setPen(QPen(color.darker(150), 0.8));
  p.setBrush(color);
  p.drawEllipse(center, 3.4, 3.4);
  p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(center + QPointF(-1.9, 0), center + QPointF(1.9, 0));
  if (plus) p.drawLine(center + QPointF(0, -1.9), center + QPointF(0, 1.9));
}

void Cross(QPainter& p, QPointF center) {
  p.setPen(QPen(kRed.darker(120), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(center + QPointF(-2.5, -2.5), center + QPointF(2.5, 2.5));
  p.drawLine(center + QPointF(-2.5, 2.5), center + QPointF(2.5, -2.5));
}

// An echo area: a speech bubble with lines of text.
void Bubble(QPainter& p) {
  QPainterPath path;
  path.addRoundedRect(QRectF(0.8, 1.5, 13.0, 9.5), 2.5, 2.5);
  QPainterPath tail;
  tail.moveTo(3.5, 10.5);
  tail.lineTo(2.5, 14.5);
  tail.lineTo(7.5, 10.5);
  tail.closeSubpath();
  // Uniting the two removes the edge between them, so a single outline runs round bubble and tail.
  path = path.united(tail);
  QLinearGradient shade(0, 1, 0, 14);
  shade.setColorAt(0, QColor(255, 255, 255));
  shade.setColorAt(1, QColor(214, 228, 246));
  p.setPen(QPen(kOutline, 0.9));
  p.setBrush(shade);
  p.drawPath(path);
  p.setPen(QPen(kBlue, 1.0));
  p.drawLine(QPointF(3.2, 4.5), QPointF(11.5, 4.5));
  p.drawLine(QPointF(3.2, 7.2), QPointF(9.0, 7.2));
}

// Eight teeth stand 45 degrees apart. Each reaches from 2.2 to 4.2 units out and so overlaps the
// ring of radius 3.2, which makes the union one piece.
void Gear(QPainter& p, QPointF c) {
  QPainterPath teeth;
  for (int i = 0; i < 8; ++i) {
    QTransform t;
    // The call made last acts first on a point: the tooth turns about the origin, then moves to
    // the centre. In the other order the teeth would swing round the corner of the grid.
    t.translate(c.x(), c.y());
    t.rotate(45.0 * i);
    QPainterPath tooth;
    tooth.addRect(QRectF(-0.9, -4.2, 1.8, 2.0));
    teeth = teeth.united(t.map(tooth));
  }
  QPainterPath ring;
  ring.addEllipse(c, 3.2, 3.2);
  QPainterPath hole;
  hole.addEllipse(c, 1.2, 1.2);
  p.setPen(QPen(QColor(90, 70, 20), 0.7));
  p.setBrush(kYellow);
  // The hole is cut out rather than painted, so what was drawn underneath shows through it.
  p.drawPath(teeth.united(ring).subtracted(hole));
}

void Window(QPainter& p, QRectF r, const QColor& title, bool filled) {
  p.setPen(QPen(kOutline, 0.9));
  p.setBrush(filled ? kPaper : QColor(230, 232, 236));
  p.drawRect(r);
  p.setPen(Qt::NoPen);
  p.setBrush(title);
  // The inset of 0.45 is half the frame's pen width, so the title bar doesn't cover the outline.
  p.drawRect(QRectF(r.left() + 0.45, r.top() + 0.45, r.width() - 0.9, 2.2));
}

void Funnel(QPainter& p) {
  QPainterPath path;
  path.moveTo(1.5, 2.0);
  path.lineTo(14.5, 2.0);
  path.lineTo(9.5, 8.0);
  path.lineTo(9.5, 13.5);
  path.lineTo(6.5, 15.0);
  path.lineTo(6.5, 8.0);
  path.closeSubpath();
  QLinearGradient shade(1, 0, 15, 0);
  shade.setColorAt(0, kBlue.lighter(150));
  shade.setColorAt(1, kBlue);
  p.setPen(QPen(kOutline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(shade);
  p.drawPath(path);
}

// A message base: a cylinder.
void Cylinder(QPainter& p) {
  const QRectF top(1.5, 1.5, 10.0, 3.6);
  QPainterPath body;
  body.moveTo(1.5, 3.3);
  body.lineTo(1.5, 11.7);
  // Angles run anticlockwise from three o'clock, so starting at 180 and sweeping 180 follows the
  // lower rim from left to right. The arc begins at (1.5, 11.7), where the left side ended.
  body.arcTo(QRectF(1.5, 9.9, 10.0, 3.6), 180, 180);
  body.lineTo(11.5, 3.3);
  body.closeSubpath();
  QLinearGradient shade(1.5, 0, 11.5, 0);
  shade.setColorAt(0, QColor(150, 160, 175));
  shade.setColorAt(0.4, QColor(235, 238, 242));
  shade.setColorAt(1, QColor(130, 140, 155));
  p.setPen(QPen(kOutline, 0.8));
  p.setBrush(shade);
  p.drawPath(body);
  p.setBrush(QColor(215, 220, 228));
  p.drawEllipse(top);
  p.setBrush(Qt::NoBrush);
  // drawArc takes sixteenths of a degree, unlike arcTo above, hence the factor of 16.
  p.drawArc(QRectF(1.5, 5.9, 10.0, 3.6), 180 * 16, 180 * 16);
}

// A state mark as the link list shows it, on a coloured tile.
void Letter(QPainter& p, const QString& text, const QColor& color) {
  QLinearGradient shade(0, 1, 0, 15);
  shade.setColorAt(0, color.lighter(135));
  shade.setColorAt(1, color.darker(110));
  p.setPen(QPen(color.darker(160), 0.9));
  p.setBrush(shade);
  p.drawRoundedRect(QRectF(1.5, 1.5, 13.0, 13.0), 3.0, 3.0);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  // Longer text gets the smaller size to fit the tile. The size is in grid units, because the
  // painter is already scaled.
  font.setPixelSize(text.size() > 1 ? 7 : 11);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(1.5, 1.5, 13.0, 13.0), Qt::AlignCenter, text);
}

void BrokenChain(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(110, 115, 125), 2.0, Qt::SolidLine, Qt::RoundCap));
  // The first link ends at x = 8 and the second starts at 8.5, so they never join; the red strokes
  // mark the break.
  p.drawRoundedRect(QRectF(1.0, 5.0, 7.0, 4.5), 2.2, 2.2);
  p.drawRoundedRect(QRectF(8.5, 6.5, 6.5, 4.5), 2.2, 2.2);
  p.setPen(QPen(kRed, 1.3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8.2, 1.5), QPointF(7.2, 4.0));
  p.drawLine(QPointF(10.5, 2.2), QPointF(9.0, 4.4));
  p.drawLine(QPointF(6.0, 11.8), QPointF(7.4, 14.5));
}

void Draw(QPainter& p, int index) {
  switch (index) {
    case kAddLink:
      Person(p, {6.0, 8.0}, kBlue);
      Badge(p, {12.0, 11.8}, kGreen, true);
      break;
    case kSwitchWindow:
      Window(p, {1.0, 1.0, 9.5, 7.5}, QColor(150, 160, 175), false);
      // Drawn second so that it covers the corner of the window behind it.
      Window(p, {5.5, 6.5, 9.5, 8.0}, kBlue, true);
      p.setPen(QPen(kGreen.darker(110), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(QPointF(7.5, 11.0), QPointF(12.5, 11.0));
      p.drawLine(QPointF(10.8, 9.4), QPointF(12.5, 11.0));
      p.drawLine(QPointF(10.8, 12.6), QPointF(12.5, 11.0));
      break;
    case kAreaConfig:
      Bubble(p);
      Gear(p, {11.6, 11.6});
      break;
    case kRemoveArea:
      Bubble(p);
      Cross(p, {11.8, 11.8});
      break;
    case kFilter:
      Funnel(p);
      break;
    case kAddMessageBase:
      Cylinder(p);
      Badge(p, {12.0, 11.8}, kGreen, true);
      break;
    case kRemoveLink:
      Person(p, {6.0, 8.0}, kBlue);
      Badge(p, {12.0, 11.8}, kRed, false);
      break;
    case kLinkState:
      Person(p, {6.0, 8.0}, kBlue);
      Gear(p, {11.8, 11.8});
      break;
    case kReadOnly:
      Letter(p, QStringLiteral("R"), kBlue);
      break;
    case kWriteOnly:
      Letter(p, QStringLiteral("W"), kGreen);
      break;
    case kReadWriteOnly:
      Letter(p, QStringLiteral("D"), QColor(200, 120, 30));
      break;
    case kDisconnect:
      BrokenChain(p);
      break;
    default:  // the application's own picture
      p.setPen(Qt::NoPen);
      p.setBrush(kBlue);
      p.drawRoundedRect(QRectF(0.5, 0.5, 15.0, 15.0), 3.5, 3.5);
      // Shrinks the bubble and the tick to fit on the tile: x = 15 lands at 1.2 + 0.85 * 15 =
      // 13.95. The painter keeps this transform on return, so nothing on the plain grid can be
      // drawn after it.
      p.translate(1.2, 1.0);
      p.scale(0.85, 0.85);
      Bubble(p);
      p.setPen(QPen(kGreen.darker(110), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(QPointF(9.0, 8.5), QPointF(11.5, 13.0));
      p.drawLine(QPointF(11.5, 13.0), QPointF(15.0, 6.5));
      break;
  }
}

}  // namespace

QPixmap Render(int index, int size) {
  QPixmap pixmap(size, size);
  // A new pixmap holds undefined pixels, and the parts no shape covers must be see-through.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // At size 24 the factor is 1.5, so a pen 0.8 wide draws a line of 1.2 pixels.
  painter.scale(size / kGrid, size / kGrid);
  Draw(painter, index);
  return pixmap;
}

QIcon Icon(int index) {
  QIcon icon;
  // An index out of range gives an empty icon; without this check Draw would give it the
  // application's picture.
  if (index < 0 || index >= kCount) return icon;
  for (int size : {16, 24, 32}) icon.addPixmap(Render(index, size));
  return icon;
}

QIcon ApplicationIcon() {
  QIcon icon;
  // Calls Render directly, because Icon would refuse -1, the index that takes Draw to its default
  // case.
  for (int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(Render(-1, size));
  return icon;
}

}  // namespace ToolIcons
