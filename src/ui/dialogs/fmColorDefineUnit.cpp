/*
 * Moves five colours between a colour set and five combo boxes. The number kept as item data
 * carries the colour; names and swatches are for the eye. SetColors selects items by that number
 * and Colors reads it back, both going through the same index into kFields and m_pickers. Edit
 * wraps them round a modal run: load, show, then either copy the picks out or load the old set
 * again.
 */
#include "ui/dialogs/fmColorDefineUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "ui/dialogs/ColorList.h"
#include "ui/shared/DialogParts.h"

namespace fmColorDefineUnit {
namespace {

constexpr QSize kClientSize(266, 240);

// The fields of the colour set, in the order of the pickers.
constexpr std::array<ColorSet::TColor ColorSet::TColorSet::*, 5> kFields = {
    &ColorSet::TColorSet::ListBoxes, &ColorSet::TColorSet::Area, &ColorSet::TColorSet::SelectedArea,
    &ColorSet::TColorSet::Transit, &ColorSet::TColorSet::SelectedTransit};

struct TPickerPlace {
  const char* name;
  const char* label;
  QPoint labelAt;
  int top;
};

// Entry i must describe the same colour as kFields[i], since m_pickers[i] is built from it. The
// order follows the top coordinates (24, 64, 96, 136, 168), which is why ColorBox3 comes before
// ColorBox2.
constexpr std::array<TPickerPlace, 5> kPlaces = {{
    {"ColorBox1", "ListBoxes color", {20, 27}, 24},
    {"ColorBox3", "Area", {69, 68}, 64},
    {"ColorBox2", "Selected Area", {24, 98}, 96},
    {"ColorBox4", "Transit Area", {34, 141}, 136},
    {"ColorBox5", "Selected Transit", {14, 173}, 168},
}};

QIcon Swatch(ColorSet::TColor value) {
  QPixmap pixmap(16, 12);
  pixmap.fill(ColorSet::ToQColor(value, QApplication::palette()));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so 16x12 is cut to
  // 15x11 to keep the right and bottom edges inside the pixmap.
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return QIcon(pixmap);
}

void AddColor(QComboBox& picker, ColorSet::TColor value, const QString& name) {
  picker.addItem(Swatch(value), name, static_cast<int>(value));
}

void Select(QComboBox& picker, ColorSet::TColor value) {
  int index = picker.findData(static_cast<int>(value));
  // findData gives -1 for a colour the list lacks. It is then appended, so its index is count - 1
  // and the standard entries keep their places.
  if (index < 0) {
    AddColor(picker, value, QString::fromLatin1(ColorList::kCustom));
    index = picker.count() - 1;
  }
  picker.setCurrentIndex(index);
}

}  // namespace

TfmColorDefine::TfmColorDefine(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmColorDefine"));
  setWindowTitle(QStringLiteral("Color configuration"));
  setFont(DialogParts::DialogFont());
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    auto* picker = new QComboBox(this);
    picker->setObjectName(QString::fromLatin1(kPlaces[i].name));
    picker->setGeometry(96, kPlaces[i].top, 145, 22);
    picker->setIconSize(QSize(16, 12));
    picker->setMaxVisibleItems(16);
    for (const ColorList::TNamedColor& color : ColorList::PickerColors()) {
      AddColor(*picker, color.value, color.name);
    }
    auto* label = new QLabel(QString::fromLatin1(kPlaces[i].label), this);
    label->move(kPlaces[i].labelAt);
    label->setBuddy(picker);
    m_pickers[i] = picker;
  }
  m_ok = DialogParts::MakeButton(this, "Button2", QStringLiteral("OK"), QRect(96, 208, 75, 25));
  m_ok->setDefault(true);
  m_cancel =
      DialogParts::MakeButton(this, "Button1", QStringLiteral("Cancel"), QRect(181, 208, 75, 25));
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(kClientSize);
  // Has to follow the loop that fills m_pickers. It leaves a current item in the pickers, so
  // Colors has data to read even before the first Edit.
  SetColors({});
}

void TfmColorDefine::SetColors(const ColorSet::TColorSet& colors) {
  for (std::size_t i = 0; i < m_pickers.size(); ++i) {
    QComboBox& picker = *m_pickers[i];
    // A custom entry stays only while its colour is picked.
    while (picker.count() > static_cast<int>(ColorList::PickerColors().size())) {
      // Taken from the end, where Select appends, so the standard entries stay. Without this,
      // repeated calls with unlisted colours would pile up custom entries.
      picker.removeItem(picker.count() - 1);
    }
    Select(picker, colors.*kFields[i]);
  }
}

void TfmColorDefine::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus set on a hidden dialog would reach into whatever window is active.
  m_ok->setFocus();
}

ColorSet::TColorSet TfmColorDefine::Colors() const {
  ColorSet::TColorSet colors;
  for (std::size_t i = 0; i < m_pickers.size(); ++i) {
    colors.*kFields[i] = static_cast<ColorSet::TColor>(m_pickers[i]->currentData().toInt());
  }
  return colors;
}

bool TfmColorDefine::Edit(ColorSet::TColorSet& colors, QWidget& owner) {
  SetColors(colors);
  if (DialogParts::ExecOver(*this, owner) != QDialog::Accepted) {
    // The caller's set has not been written yet, so it still holds the old colours for the pickers
    // to return to.
    SetColors(colors);
    return false;
  }
  colors = Colors();
  return true;
}

void TfmColorDefine::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  // The two points are corners that belong to the rectangle. The frame ends just below y = 201,
  // above the buttons at 208.
  painter.drawRect(QRect(QPoint(8, 8), QPoint(256, 201)));
}

}  // namespace fmColorDefineUnit
