#pragma once
// The controls of the area configuration dialog, created with their designer
// names, captions and places. The dialog gives them their behaviour.

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace AreaConfigControls {

// One purge limit: its check box, its value field and the unit behind it.
struct TPurgeRow {
  QCheckBox* Box = nullptr;
  QLineEdit* Field = nullptr;
  QLabel* Unit = nullptr;
};

struct TAreaConfigControls {
  QLabel* Label1 = nullptr;              // the title strip
  QLineEdit* Edit1 = nullptr;            // Description
  QLineEdit* mxFlatEdit1 = nullptr;      // Filename, never enabled
  QPushButton* mxFlatButton2 = nullptr;  // "...", never enabled
  QComboBox* ComboBox1 = nullptr;        // AKA for area
  QComboBox* ComboBox2 = nullptr;        // Group
  QLineEdit* mxFlatEdit3 = nullptr;      // Seen-By, never enabled
  QLineEdit* mxFlatEdit2 = nullptr;      // Duplicates, never enabled
  QGroupBox* LinkTypeGroup = nullptr;
  // "Global option", "Reply", "Subj", "Flat", "TimeEd", "None": button k writes digit k.
  std::array<QRadioButton*, 6> mxFlatRadioButton{};
  QButtonGroup* LinkType = nullptr;
  QCheckBox* mxFlatCheckBox1 = nullptr;  // Visible (not transit)
  QCheckBox* mxFlatCheckBox2 = nullptr;  // Save control info
  QCheckBox* mxFlatCheckBox3 = nullptr;  // Squish format
  TPurgeRow StoreLast;                   // mxFlatCheckBox4, mxFlatMaskEdit1
  TPurgeRow SaveNew;                     // mxFlatCheckBox5, mxFlatMaskEdit2
  TPurgeRow Days;                        // mxFlatCheckBox6, mxFlatEdit4
  QPushButton* mxFlatButton1 = nullptr;  // OK
  QPushButton* Button1 = nullptr;        // Cancel
};

// Creates every control on Dialog, in the tab order of the dialog.
TAreaConfigControls Build(QDialog& dialog);

}  // namespace AreaConfigControls
