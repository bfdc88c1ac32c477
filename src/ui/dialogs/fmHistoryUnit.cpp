/*
 * Lists journal records in a table and shows the selected one as a patch. The journal is read
 * once, in the constructor, so records added later appear only in a new dialog. Table row i is
 * m_records[i], a reversed copy of the journal's records. A change of the current row leads to
 * ShowChange, which builds the patch text at that moment from the record and the kept journal.
 */
#include "ui/dialogs/fmHistoryUnit.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/SelfVar.h"
#include "model/Journal.h"
#include "model/JournalText.h"
#include "ui/shared/Cp1251.h"

namespace {

// An ordinary edit gives an empty text, so just undo and redo rows are marked. The final return
// also serves a value outside the enumeration.
QString KindText(const Journal::Record& record) {
  switch (record.kind) {
    case Journal::Kind::Undo:
      return QStringLiteral("undo");
    case Journal::Kind::Redo:
      return QStringLiteral("redo");
    case Journal::Kind::Edit:
      break;
  }
  return QString();
}

}  // namespace

TfmHistory::TfmHistory(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmHistory"));
  setWindowTitle(QStringLiteral("History"));
  resize(900, 560);
  m_journal = Journal::Read(SelfVar::AreaFile);
  // Records read as a, b, c are listed as c, b, a. The table must not be sorted in place, or its
  // rows would no longer match this vector.
  m_records.assign(m_journal.records.rbegin(), m_journal.records.rend());

  m_list = new QTableWidget(static_cast<int>(m_records.size()), 6, this);
  m_list->setObjectName(QStringLiteral("HistoryList"));
  m_list->setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("User"),
                                     QStringLiteral("Program"), QStringLiteral("Command"),
                                     QStringLiteral("Areas"), QStringLiteral("Kind")});
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->verticalHeader()->hide();
  m_list->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < static_cast<int>(m_records.size()); ++row) {
    const Journal::Record& r = m_records[static_cast<std::size_t>(row)];
    // The cells must stand in the order of the six header labels. Tags are decoded and passed on
    // as UTF-8, which fromStdString expects.
    const QStringList cells = {
        QDateTime::fromSecsSinceEpoch(r.time).toLocalTime().toString(
            QStringLiteral("yyyy-MM-dd HH:mm")),
        QString::fromStdString(r.user + '@' + r.host),
        QString::fromStdString(r.program),
        QString::fromStdString(r.command),
        QString::fromStdString(Journal::AreasText(
            r, [](std::string_view tag) { return Cp1251::Decode(tag).toStdString(); })),
        KindText(r)};
    for (int column = 0; column < cells.size(); ++column) {
      // The table takes ownership of the item.
      m_list->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
  }
  // Comes after the cells are filled, because the widths are measured from their contents.
  m_list->resizeColumnsToContents();

  m_change = new QPlainTextEdit(this);
  m_change->setObjectName(QStringLiteral("HistoryChange"));
  m_change->setReadOnly(true);
  m_change->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A fixed-width font and no wrapping keep the lines of the patch aligned with one another.
  m_change->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(m_list);
  split->addWidget(m_change);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button has the reject role, so a click on it arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split);
  layout->addWidget(buttons);

  connect(m_list, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int, int) { ShowChange(row); });
  // Must follow the connect above and the creation of m_change: moving the current cell from none
  // to the first row is what fills the patch pane. An empty journal leaves both panes blank.
  if (!m_records.empty()) m_list->setCurrentCell(0, 0);
}

void TfmHistory::ShowChange(int row) {
  // Qt reports row -1 when no cell is current. The check comes before the cast, which would turn
  // -1 into a huge index.
  if (row < 0 || row >= static_cast<int>(m_records.size())) {
    m_change->clear();
    return;
  }
  // WithLines needs the whole journal besides the record, which is why m_journal is kept as a
  // member after the table is filled.
  const std::string patch = Journal::PatchText(
      Journal::WithLines(m_journal, m_records[static_cast<std::size_t>(row)]), SelfVar::AreaFile,
      [](std::string_view line) { return Cp1251::Decode(line).toStdString(); });
  m_change->setPlainText(QString::fromStdString(patch));
}
