/*
 * Asks whether to remove areas and reports the answer; it deletes nothing itself. One instance can
 * serve many questions, because Confirm sets the names, the layout and the tick afresh before it
 * runs the dialog. The result has three outcomes: nothing when cancelled, false to remove the
 * areas alone, true to delete their files as well.
 */
#include "ui/dialogs/fmRemoveAreaUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/SelfVar.h"
#include "ui/shared/CommandText.h"
#include "ui/shared/DialogParts.h"

namespace fmRemoveAreaUnit {

TfmDelEcho::TfmDelEcho(QWidget* parent) : QDialog(parent) {
  DialogParts::SetUpDialog(*this, "fmDelEcho", QStringLiteral("Remove area"), QSize(306, 126));
  Label1 = new QLabel(QStringLiteral("Do you really want to delete this area(s) ?"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(14, 19, 289, 25);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setWordWrap(true);
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  Label1->setFont(bold);
  CheckBox1 = new QCheckBox(QStringLiteral("Phisically delete area files"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(88, 56, 177, 17);
  // Gets no geometry here, since its height depends on the names Confirm puts in.
  AreasText = new QLabel(this);
  AreasText->setObjectName(QStringLiteral("AreasText"));
  AreasText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  AreasText->setWordWrap(true);
  Button1 = DialogParts::MakeButton(this, "Button1", QStringLiteral("OK"), {74, 93, 75, 25});
  Button2 = DialogParts::MakeButton(this, "Button2", QStringLiteral("Cancel"), {170, 93, 75, 25});
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<bool> TfmDelEcho::Confirm(const QWidget* owner,
                                        const std::vector<std::string>& tags) {
  // The areas are named between the question and the check box, which move
  // down as far as the names need.
  AreasText->setText(tags.empty() ? QString()
                                  : QStringLiteral("%1: %2").arg(
                                        CommandText::Count(tags.size(), QStringLiteral("area")),
                                        CommandText::List(tags)));
  constexpr int kWidth = 289;
  // The extra height is the wrapped text plus a gap of 6. Names 26 pixels high give 32: the check
  // box moves to 88, the buttons to 125, and the dialog grows to 158. No tags give 0, and max
  // stops the label height from becoming -6.
  const int extra = tags.empty() ? 0 : AreasText->heightForWidth(kWidth) + 6;
  AreasText->setGeometry(14, 46, kWidth, std::max(0, extra - 6));
  AreasText->setVisible(!tags.empty());
  CheckBox1->move(88, 56 + extra);
  // Counted from the base position, not the present one, so repeated calls do not push the buttons
  // further down.
  Button1->move(74, 93 + extra);
  Button2->move(170, 93 + extra);
  setFixedSize(306, 126 + extra);
  // Cleared on each call, so a wish to delete files does not carry over to the next areas. The box
  // can be ticked only when EchoPath is set.
  CheckBox1->setChecked(false);
  CheckBox1->setEnabled(!SelfVar::EchoPath.empty());
  DialogParts::CentreOn(*this, owner);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return CheckBox1->isEnabled() && CheckBox1->isChecked();
}

void TfmDelEcho::showEvent(QShowEvent* event) {
  // Removal is not undone: the focus starts on Cancel.
  Button2->setFocus(Qt::OtherFocusReason);
  QDialog::showEvent(event);
}

}  // namespace fmRemoveAreaUnit
