#pragma once
// The dialog "Add .SQD file to base": the tag of the area a message base
// becomes. The field keeps its text from one use to the next.

#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fmEnterTagUnit {

class TfmEnterTag : public QDialog {
  Q_OBJECT

 public:
  explicit TfmEnterTag(QWidget* parent = nullptr);

  // Shows the dialog modally, centred on Owner's window, with OK off until
  // the tag is edited: the tag without blanks around it after OK (bytes),
  // nothing when it was cancelled.
  std::optional<std::string> AskTag(const QWidget* owner);

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button2 = nullptr;  // OK
  QPushButton* Button1 = nullptr;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Edit1Change();
};

// Whether a character may stand in a tag: printable ASCII from "!" to "~",
// but not ";" (the tosser ends the line there) nor '"' (a quote to it).
bool IsTagCharacter(QChar c);

}  // namespace fmEnterTagUnit
