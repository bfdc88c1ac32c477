#pragma once
// The dialog "Select file to add": the message bases of the message-base
// folder that no area uses yet, one of which becomes a new area.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "ui/shared/ColorSet.h"

class QListWidget;
class QPushButton;

namespace fmAddSQDUnit {

class TfmAddSQDfile : public QDialog {
  Q_OBJECT

 public:
  explicit TfmAddSQDfile(const ColorSet::TColorSet& colors, QWidget* parent = nullptr);

  // Offers Names (bytes) in ascending order, but none that an area line
  // cannot hold, the first one chosen, and shows
  // the dialog modally, centred on Owner's window: the chosen name after OK,
  // nothing otherwise.
  std::optional<std::string> Choose(const std::vector<std::string>& names, const QWidget* owner);

  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const ColorSet::TColorSet& m_colors;
};

}  // namespace fmAddSQDUnit
