#pragma once
// File > "History...": the edits the journal beside the area file holds,
// newest first (time, user, program, command, areas), and the change of the
// chosen one as a diff.

#include <QDialog>
#include <vector>

#include "model/Journal.h"

class QPlainTextEdit;
class QTableWidget;

class TfmHistory : public QDialog {
 public:
  explicit TfmHistory(QWidget* parent = nullptr);

 private:
  void ShowChange(int row);

  Journal::Contents m_journal;
  std::vector<Journal::Record> m_records;  // newest first, as listed
  QTableWidget* m_list = nullptr;
  QPlainTextEdit* m_change = nullptr;
};
