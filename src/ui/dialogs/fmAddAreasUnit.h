#pragma once
// The dialog "Select area to connect": the areas the chosen link is not yet
// subscribed to; the user picks those to connect it to.

#include <QDialog>
#include <string>
#include <vector>

#include "ui/shared/ColorSet.h"

class QListWidget;
class QPushButton;

namespace fmAddAreasUnit {

class TfmAddAreas : public QDialog {
  Q_OBJECT

 public:
  explicit TfmAddAreas(QWidget* parent = nullptr);

  // Lists Tags as they are (already in order), nothing selected, in the list colour.
  void Fill(const std::vector<std::string>& tags, const ColorSet::TColorSet& colors);
  // The bytes of the selected tags, in list order.
  std::vector<std::string> SelectedTags() const;

  QListWidget* ListBox1() const { return m_list; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }

 private:
  QListWidget* m_list = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace fmAddAreasUnit
