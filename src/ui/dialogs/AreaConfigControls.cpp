/*
 * Builds the whole face of the area configuration dialog: Build places every control at fixed
 * pixel positions and returns pointers to the ones the dialog works with. The small helpers above
 * it create one kind of control each, and nearly all of them go through Make, which gives a
 * control its name and place. Qt's parent ownership frees the controls, so the returned struct
 * owns nothing and must not be used after the dialog is gone. No signals are connected and no
 * values loaded here. The order of creation matters, because Qt takes it as the default tab order.
 */
#include "ui/dialogs/AreaConfigControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace AreaConfigControls {
namespace {

// The parent owns the new widget, and the place is relative to that parent, so a control in a
// group box counts from the box's corner, not the dialog's.
template <typename Widget>
Widget* Make(QWidget* parent, const char* name, QRect place) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(place);
  return widget;
}

// The label is sized to its text by adjustSize, so callers give only a position. Labels take no
// focus and leave the tab order alone, but a buddy must already exist, which is why each field is
// created before its label.
QLabel* AddLabel(QWidget* parent, const QString& text, QPoint at, QWidget* buddy,
                 bool grey = false) {
  auto* label = new QLabel(text, parent);
  label->move(at);
  label->adjustSize();
  if (buddy != nullptr) label->setBuddy(buddy);
  // A label of a field without behaviour is greyed with it.
  label->setEnabled(!grey);
  return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, QRect place, bool enabled = true) {
  auto* edit = Make<QLineEdit>(parent, name, place);
  edit->setEnabled(enabled);
  return edit;
}

// The combo box accepts typed text besides its list. NoInsert keeps Enter from adding that text to
// the list.
QComboBox* AddCombo(QWidget* parent, const char* name, QRect place) {
  auto* combo = Make<QComboBox>(parent, name, place);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(12);
  return combo;
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* box = Make<QCheckBox>(parent, name, place);
  box->setText(caption);
  return box;
}

// The value field starts disabled, matching the unchecked box, so whoever checks the box must also
// enable the field. The unit sits 3 pixels lower than the field to line up with its text: for y =
// 26 the label starts at 29.
TPurgeRow AddPurgeRow(QGroupBox* group, const char* boxName, const char* fieldName,
                      const QString& caption, const QString& unit, int y) {
  TPurgeRow row;
  row.Box = AddCheck(group, boxName, caption, QRect(10, y, 122, 21));
  row.Field = AddEdit(group, fieldName, QRect(130, y, 50, 21), false);
  row.Unit = AddLabel(group, unit, QPoint(186, y + 3), nullptr);
  return row;
}

}  // namespace

TAreaConfigControls Build(QDialog& dialog) {
  TAreaConfigControls c;
  c.Label1 = Make<QLabel>(&dialog, "Label1", QRect(10, 10, 406, 24));
  c.Label1->setAlignment(Qt::AlignCenter);
  QFont titleFont(QStringLiteral("Arial"));
  titleFont.setPixelSize(15);
  titleFont.setBold(true);
  c.Label1->setFont(titleFont);

  // Fields on the left, in the tab order of the dialog.
  c.Edit1 = AddEdit(&dialog, "Edit1", QRect(18, 66, 238, 21));
  AddLabel(&dialog, QStringLiteral("Description"), QPoint(18, 50), c.Edit1);
  // This field is both disabled and read-only, so enabling it alone would still not let the user
  // edit it.
  c.mxFlatEdit1 = AddEdit(&dialog, "mxFlatEdit1", QRect(18, 108, 210, 21), false);
  c.mxFlatEdit1->setReadOnly(true);
  c.mxFlatButton2 = Make<QPushButton>(&dialog, "mxFlatButton2", QRect(232, 108, 24, 21));
  c.mxFlatButton2->setText(QStringLiteral("..."));
  c.mxFlatButton2->setEnabled(false);
  AddLabel(&dialog, QStringLiteral("Filename"), QPoint(18, 92), nullptr, true);
  c.ComboBox1 = AddCombo(&dialog, "ComboBox1", QRect(18, 150, 150, 22));
  AddLabel(&dialog, QStringLiteral("AKA for area"), QPoint(18, 134), c.ComboBox1);
  c.ComboBox2 = AddCombo(&dialog, "ComboBox2", QRect(176, 150, 80, 22));
  AddLabel(&dialog, QStringLiteral("Group"), QPoint(176, 134), c.ComboBox2);
  c.mxFlatEdit3 = AddEdit(&dialog, "mxFlatEdit3", QRect(18, 194, 150, 21), false);
  AddLabel(&dialog, QStringLiteral("Seen-By (net/node)"), QPoint(18, 178), nullptr, true);
  c.mxFlatEdit2 = AddEdit(&dialog, "mxFlatEdit2", QRect(176, 194, 80, 21), false);
  AddLabel(&dialog, QStringLiteral("Duplicates"), QPoint(176, 178), nullptr, true);

  c.LinkTypeGroup = Make<QGroupBox>(&dialog, "LinkTypeGroup", QRect(266, 48, 146, 170));
  c.LinkTypeGroup->setTitle(QStringLiteral("Link type for messages"));
  // The group gives each radio button a number to be read back by. Nothing is checked yet, so
  // checkedId() returns -1 until the dialog selects a button.
  c.LinkType = new QButtonGroup(&dialog);
  const char* const captions[] = {"Global option", "Reply", "Subj", "Flat", "TimeEd", "None"};
  // Object names count from 1 but ids and array places from 0. For k = 5 the button is
  // mxFlatRadioButton6 with id 5 and the caption "None"; its top is 22 + 24 * 5 = 142 and it ends
  // at 162, inside the 170 pixel box. A seventh button would not fit.
  for (int k = 0; k < 6; ++k) {
    const QByteArray name = "mxFlatRadioButton" + QByteArray::number(k + 1);
    auto* button =
        Make<QRadioButton>(c.LinkTypeGroup, name.constData(), QRect(12, 22 + 24 * k, 126, 20));
    button->setText(QString::fromLatin1(captions[k]));
    c.LinkType->addButton(button, k);
    c.mxFlatRadioButton[static_cast<std::size_t>(k)] = button;
  }

  // Only the rows inside are needed later, so the box itself is not kept in the struct; the dialog
  // still owns it.
  auto* purge = Make<QGroupBox>(&dialog, "PurgeGroup", QRect(14, 226, 246, 126));
  purge->setTitle(QStringLiteral("Purge options"));
  c.StoreLast = AddPurgeRow(purge, "mxFlatCheckBox4", "mxFlatMaskEdit1",
                            QStringLiteral("Store last"), QStringLiteral("messages"), 26);
  c.SaveNew = AddPurgeRow(purge, "mxFlatCheckBox5", "mxFlatMaskEdit2", QStringLiteral("Save new"),
                          QStringLiteral("messages"), 60);
  c.Days = AddPurgeRow(purge, "mxFlatCheckBox6", "mxFlatEdit4",
                       QStringLiteral("Store messages for"), QStringLiteral("days"), 94);

  auto* flags = Make<QGroupBox>(&dialog, "FlagsGroup", QRect(266, 226, 146, 126));
  flags->setTitle(QStringLiteral("Area Flags"));
  c.mxFlatCheckBox1 = AddCheck(flags, "mxFlatCheckBox1", QStringLiteral("Visible (not transit)"),
                               QRect(10, 26, 130, 21));
  c.mxFlatCheckBox2 = AddCheck(flags, "mxFlatCheckBox2", QStringLiteral("Save control info"),
                               QRect(10, 60, 130, 21));
  c.mxFlatCheckBox3 =
      AddCheck(flags, "mxFlatCheckBox3", QStringLiteral("Squish format"), QRect(10, 94, 130, 21));

  c.mxFlatButton1 = Make<QPushButton>(&dialog, "mxFlatButton1", QRect(256, 382, 75, 25));
  c.mxFlatButton1->setText(QStringLiteral("OK"));
  // Enter in a field presses this button.
  c.mxFlatButton1->setDefault(true);
  c.Button1 = Make<QPushButton>(&dialog, "Button1", QRect(339, 382, 75, 25));
  c.Button1->setText(QStringLiteral("Cancel"));
  return c;
}

}  // namespace AreaConfigControls
