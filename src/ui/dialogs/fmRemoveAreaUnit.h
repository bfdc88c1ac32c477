#pragma once
// The dialog "Remove area": the confirmation before the selected areas are
// removed, with the choice to delete their message-base files too.

#include <QDialog>
#include <optional>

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
  std::optional<bool> Confirm(const QWidget* owner);

  QLabel* Label1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace fmRemoveAreaUnit
