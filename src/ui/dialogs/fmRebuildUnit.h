#pragma once
// The dialog "Rebuild Squish.cfg": the name of the tidied copy and its
// options. Created once; it keeps its text and ticks between showings.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace fmRebuildUnit {

class TfmRebuild : public QDialog {
  Q_OBJECT

 public:
  // DefaultTarget: the name the field holds at first.
  explicit TfmRebuild(const QString& defaultTarget, QWidget* parent = nullptr);

  QString TargetName() const;
  bool SortAreas() const;
  bool IncludeComments() const;

  QLineEdit* Edit1() const { return m_target; }
  QPushButton* BrowseButton() const { return m_browse; }
  QCheckBox* SortCheck() const { return m_sort; }
  QCheckBox* CommentsCheck() const { return m_comments; }
  QCheckBox* TransitLastCheck() const { return m_transitLast; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BrowseClick();

  QLineEdit* m_target = nullptr;
  QPushButton* m_browse = nullptr;
  QCheckBox* m_sort = nullptr;
  QCheckBox* m_comments = nullptr;
  QCheckBox* m_transitLast = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

// The name the target field starts with: "C:\Squish.cfg" on Windows, else
// "Squish.cfg.new" in the folder of AreaFile.
QString DefaultTarget(const QString& areaFile);

}  // namespace fmRebuildUnit
