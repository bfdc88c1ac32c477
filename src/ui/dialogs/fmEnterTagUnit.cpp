#include "ui/dialogs/fmEnterTagUnit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "ui/shared/DialogParts.h"

namespace fmEnterTagUnit {
namespace {

// Takes a tag in upper case and without the blanks around it (as pasted);
// refuses any text holding a character a tag cannot have.
class TTagValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const QString tag = input.trimmed().toUpper();
    for (const QChar c : tag) {
      if (!IsTagCharacter(c)) return Invalid;
    }
    if (tag != input) {
      pos = std::min(pos, static_cast<int>(tag.size()));
      input = tag;
    }
    return Acceptable;
  }
};

}  // namespace

bool IsTagCharacter(QChar c) {
  return c.unicode() >= u'!' && c.unicode() <= u'~' && c != u';' && c != u'"';
}

TfmEnterTag::TfmEnterTag(QWidget* parent) : QDialog(parent) {
  DialogParts::SetUpDialog(*this, "fmEnterTag", QStringLiteral("Add .SQD file to base"),
                           QSize(306, 109));
  Label1 = new QLabel(QStringLiteral("Enter area tag"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(16, 16);
  Label1->adjustSize();
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(16, 32, 273, 21);
  Edit1->setValidator(new TTagValidator(Edit1));
  Edit1->installEventFilter(this);
  Label1->setBuddy(Edit1);
  Button2 = DialogParts::MakeButton(this, "Button2", QStringLiteral("OK"), {128, 72, 75, 25});
  Button1 = DialogParts::MakeButton(this, "Button1", QStringLiteral("Cancel"), {215, 72, 75, 25});
  connect(Edit1, &QLineEdit::textChanged, this, &TfmEnterTag::Edit1Change);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::string> TfmEnterTag::AskTag(const QWidget* owner) {
  Button2->setEnabled(false);
  DialogParts::CentreOn(*this, owner);
  if (exec() != QDialog::Accepted) return std::nullopt;
  // Only ASCII gets into the field.
  return Edit1->text().trimmed().toStdString();
}

void TfmEnterTag::showEvent(QShowEvent* event) {
  Edit1->setFocus(Qt::OtherFocusReason);
  Edit1->selectAll();
  QDialog::showEvent(event);
}

bool TfmEnterTag::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // A typed character a tag cannot have (a blank, a letter outside ASCII)
    // is dropped; keys without a character (arrows, Delete, Escape) pass.
    const bool character = text.size() == 1 && text.front().isPrint();
    if (character && !IsTagCharacter(text.front())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfmEnterTag::Edit1Change() { Button2->setEnabled(!Edit1->text().isEmpty()); }

}  // namespace fmEnterTagUnit
