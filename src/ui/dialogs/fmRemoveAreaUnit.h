#pragma once
// The dialog "Remove area": the confirmation before the selected areas are
// removed, with the choice to delete their message-base files too.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace fmRemoveAreaUnit {

class TfmDelEcho : public QDialog {
  Q_OBJECT

 public:
  explicit TfmDelEcho(QWidget* parent = nullptr);

  // Shows the dialog modally, centred on Owner's window, with "Phisically
  // delete area files" cleared (and offered only with a message-base folder):
  // after OK whether to delete the files, nothing when it was cancelled.
  // Tags (their bytes) are named under the question: how many, and up to ten.
  std::optional<bool> Confirm(const QWidget* owner, const std::vector<std::string>& tags = {});

  QLabel* Label1 = nullptr;
  QLabel* AreasText = nullptr;  // "3 areas: RU.FIDO, ..."
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace fmRemoveAreaUnit
