#pragma once
// The colour configuration dialog: one picker for each of the five list
// colours. OK makes the picked colours the colour set; Cancel leaves it.

#include <QDialog>
#include <array>

#include "ui/shared/ColorSet.h"

class QComboBox;
class QPushButton;

namespace fmColorDefineUnit {

class TfmColorDefine : public QDialog {
  Q_OBJECT

 public:
  explicit TfmColorDefine(QWidget* parent = nullptr);

  // The pickers show these colours; a value the list lacks is shown as a custom entry.
  void SetColors(const ColorSet::TColorSet& colors);
  // The colours picked.
  ColorSet::TColorSet Colors() const;
  // Shows the dialog modally over Owner with the pickers on Colors. OK: the
  // picked colours become Colors, true. Cancelled: Colors stays and the
  // pickers are set back to it, false.
  bool Edit(ColorSet::TColorSet& colors, QWidget& owner);

  // ColorBox1 ListBoxes, ColorBox3 Area, ColorBox2 SelectedArea, ColorBox4 Transit,
  // ColorBox5 SelectedTransit, in the order of the dialog.
  const std::array<QComboBox*, 5>& Pickers() const { return m_pickers; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::array<QComboBox*, 5> m_pickers{};
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace fmColorDefineUnit
