#pragma once
// The dialog "Select link(s) to add": offers links to pick, one or many, or
// one typed by hand. The area window fills it with the known links its
// selected areas lack; the filter options fill it the same way.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "ui/shared/ColorSet.h"

class QListWidget;
class QPushButton;

namespace fmAddLinksUnit {

class TfmAddLinks : public QDialog {
  Q_OBJECT

 public:
  explicit TfmAddLinks(const ColorSet::TColorSet& colors, QWidget* parent = nullptr);

  // Replaces the offered links (full addresses, as bytes), in this order.
  void SetLinks(const std::vector<std::string>& links);
  // Shows the dialog modally, centred on Owner's window: after OK the chosen
  // links in list order, nothing when it was cancelled.
  std::optional<std::vector<std::string>> Choose(const QWidget* owner);
  // The selected links in list order.
  std::vector<std::string> SelectedLinks() const;

  QListWidget* mxFlatListBox1 = nullptr;
  QPushButton* mxFlatButton1 = nullptr;  // OK
  QPushButton* mxFlatButton2 = nullptr;  // Cancel
  QPushButton* mxFlatButton3 = nullptr;  // Select All
  QPushButton* mxFlatButton4 = nullptr;  // Add by hand

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void mxFlatListBox1SelectionChanged();
  void mxFlatButton3Click();
  void mxFlatButton4Click();

  const ColorSet::TColorSet& m_colors;
};

}  // namespace fmAddLinksUnit
