#pragma once
// The area configuration dialog: description, AKA, group, link type, area
// flags and purge limits of the selected areas. Every change the operator
// makes is written at once into the line of every selected area; only what
// the operator changed is written, and Cancel undoes the dialog's own writes.

#include <QDialog>
#include <QHash>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/AreaConfigSession.h"
#include "ui/dialogs/AreaConfigControls.h"

namespace fmAreaConfigUnit {

class TfmAreaconfig : public QDialog {
  Q_OBJECT

 public:
  explicit TfmAreaconfig(QWidget* parent = nullptr);
  ~TfmAreaconfig() override;

  // Every control back to its empty state, the AKA list rebuilt.
  void AC_AllClear();
  // Reads the selected areas' lines once and shows what they hold, with the
  // fields on which they disagree undetermined. Throws Basic::IoError.
  void Fill(std::vector<std::string> tags, const AreaConfig::TSession::Progress& progress = {});
  // Puts back the lines the dialog changed (after any close but OK).
  void UndoChanges();

  const AreaConfigControls::TAreaConfigControls& Controls() const { return m_c; }

 public slots:
  // OK writes a typed change not yet written first; a refused value keeps the dialog open.
  void accept() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum Field { Description, Aka, Group, StoreLast, SaveNew, Days, FieldCount };
  // A field that writes when it is left: what the file holds, and whether the operator typed.
  struct TTextField {
    QWidget* widget = nullptr;  // takes the focus
    QString committed;          // the value the selected lines hold, as shown
    bool edited = false;        // typed or picked since the last write
    bool different = false;     // the lines disagree (shown empty or grey)
  };

  void ConnectControls();
  void FocusChanged(QWidget* old, QWidget* now);
  bool FieldExit(Field field);
  bool DescriptionExit();
  bool ComboExit(Field field);
  bool PurgeExit(Field field);
  // A purge box ticked over an empty field while the file lacks the flag.
  bool TickedButEmpty(Field field) const;
  void Edit1Enter();
  void ShowDescription(const QString& text, bool grey);
  // The field shows what the lines hold again: after a write, a failed write or a refusal.
  void ShowFileValue(Field field);
  void SetAllRadioClick(int button);
  void AreaFlagClick(QCheckBox* box);
  void PurgeBoxClick(Field field);
  void SetLinkTypeButton(int button);
  void SetBoxState(QCheckBox* box, Qt::CheckState state);
  void ReturnFocus(QWidget* widget);
  // One change into every selected area; false when it failed (already reported).
  bool Write(const std::optional<AreaConfig::FlagWrite>& write);
  QLineEdit* EditOf(Field field) const;
  const AreaConfigControls::TPurgeRow& PurgeRow(Field field) const;
  static int PurgeFlag(Field field);

  AreaConfigControls::TAreaConfigControls m_c;
  AreaConfig::TSession m_session;
  std::vector<std::string> m_systemAkas;
  std::vector<std::string> m_akaItems;
  std::array<TTextField, FieldCount> m_fields;
  QHash<QCheckBox*, Qt::CheckState> m_fileState;  // each box as the file holds it
  int m_fileLinkType = -1;
};

}  // namespace fmAreaConfigUnit
