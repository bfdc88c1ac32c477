#include "ui/dialogs/fmRemoveAreaUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/SelfVar.h"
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
  Button1 = DialogParts::MakeButton(this, "Button1", QStringLiteral("OK"), {74, 93, 75, 25});
  Button2 = DialogParts::MakeButton(this, "Button2", QStringLiteral("Cancel"), {170, 93, 75, 25});
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<bool> TfmDelEcho::Confirm(const QWidget* owner) {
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
