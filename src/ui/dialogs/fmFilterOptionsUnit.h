#pragma once
// The filter options dialog: the rules of the filter view, edited in place
// for the run: transit areas shown or not, and the links an area must have
// and must miss. Whatever way it closes, the rules as edited stay in force.

#include <QDialog>
#include <string>
#include <vector>

#include "ui/shared/ColorSet.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace fmAddLinksUnit {
class TfmAddLinks;
}

namespace fmFilterOptionsUnit {

class TfmFilterOptions : public QDialog {
  Q_OBJECT

 public:
  // AddLinks offers the links for the two "Add" buttons.
  TfmFilterOptions(fmAddLinksUnit::TfmAddLinks& addLinks, QWidget* parent = nullptr);

  // Shows the rules of the filter view with the lists in Colors, modally.
  void Execute(const ColorSet::TColorSet& colors);

  QCheckBox* mxFlatCheckBox1 = nullptr;  // Show transit areas
  QCheckBox* mxFlatCheckBox2 = nullptr;  // Show deleted areas, never enabled
  QListWidget* ListBox1 = nullptr;       // links that must be present
  QListWidget* ListBox2 = nullptr;       // links that must miss
  QPushButton* mxFlatButton1 = nullptr;  // Add to ListBox1
  QPushButton* mxFlatButton2 = nullptr;  // Remove from ListBox1
  QPushButton* mxFlatButton3 = nullptr;  // Add to ListBox2
  QPushButton* mxFlatButton4 = nullptr;  // Remove from ListBox2
  QPushButton* mxFlatButton5 = nullptr;  // Cancel, never enabled
  QPushButton* mxFlatButton6 = nullptr;  // OK
  QPushButton* mxFlatButton7 = nullptr;  // Load/Save, never enabled

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void AddClick(QListWidget& list, std::vector<std::string>& links);
  void RemoveClick(QListWidget& list, std::vector<std::string>& links);
  static void Show(QListWidget& list, const std::vector<std::string>& links);

  fmAddLinksUnit::TfmAddLinks& m_addLinks;
};

}  // namespace fmFilterOptionsUnit
