#pragma once
// The controls of the area window, created with their designer names,
// captions, hints and icons. The window gives them their behaviour.

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QMenuBar;
class QString;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace AreaListView {
class TAreaListView;
}

namespace EditAreasControls {

struct TMenuItems {
  // File
  QMenu* File1 = nullptr;
  // "Open folder..." (Ctrl+O): another folder of vars.ctl; the recent folders
  // follow it, before "Rebuild Squish.cfg...".
  QAction* Openfolder1 = nullptr;
  QAction* RebuildSquishcfg1 = nullptr;
  QAction* SwitchtoLinkEdit1 = nullptr;
  QAction* Exit1 = nullptr;
  // Edit
  QAction* AddSQDfiletobase1 = nullptr;
  QAction* AreaConfig = nullptr;  // "Area configuration..."
  QAction* Removearea1 = nullptr;
  QAction* Addlinkstoareas1 = nullptr;
  QAction* Removelinksfromareas1 = nullptr;
  QAction* Findarea1 = nullptr;  // "Find area" (Ctrl+F): to the find field
  // View
  QAction* Fonts1 = nullptr;
  QAction* Colors1 = nullptr;
  QAction* Usefilterview1 = nullptr;
  QAction* Filteroptions1 = nullptr;
  QAction* SortLinkList1 = nullptr;
  QMenu* Columns1 = nullptr;   // "Columns": shows or hides the area list's columns
  QMenu* SortBy1 = nullptr;    // "Sort area list by": the column the areas are ordered by
  QAction* Reload1 = nullptr;  // "Reload" (F5): the lists read the area file anew
  // Help
  QAction* AboutVelkoran1 = nullptr;
};

// The link-state pop-up menu; each state item carries its state code as data.
struct TPopupItems {
  QMenu* PopupMenu1 = nullptr;
  QAction* SetNormal1 = nullptr;
  QAction* SetRO1 = nullptr;
  QAction* SetWO1 = nullptr;
  QAction* SetROWOxynode1 = nullptr;
  QAction* SetDisconnect1 = nullptr;
  QAction* RemoveLink = nullptr;  // "Remove Link(s)"
};

struct TEditAreasControls {
  QWidget* CoolBar1 = nullptr;  // the band that holds the tool bar
  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;   // Add .sqd file
  QToolButton* ToolButton3 = nullptr;   // Area config
  QToolButton* ToolButton4 = nullptr;   // Remove area
  QToolButton* ToolButton6 = nullptr;   // Use filter
  QToolButton* ToolButton8 = nullptr;   // Add link
  QToolButton* ToolButton9 = nullptr;   // Move link
  QToolButton* ToolButton11 = nullptr;  // Link state
  QToolButton* ToolButton12 = nullptr;  // To LinkEdit
  QLabel* Label1 = nullptr;             // "AreaList: n item(s)"
  QLabel* Label2 = nullptr;             // "Links: n item(s)"
  QLineEdit* FindEdit = nullptr;        // narrows the area list to the tags holding its text
  AreaListView::TAreaListView* Echos = nullptr;
  QListWidget* links = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusText = nullptr;    // "Selected: ..."
  QLabel* FeedbackText = nullptr;  // what the last command did; a hint covers it only while shown
  TMenuItems Menu;
  TPopupItems Popup;
};

// Creates every control on Window (a central widget, menu bar, status bar).
TEditAreasControls Build(QMainWindow& window);

// The parts both main windows are built from.
QToolBar* MakeToolBar(QWidget* band);
QToolButton* AddButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                       int icon);
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, int icon = -1);
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption);
QListWidget* MakeList(QWidget* parent, const char* name);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);
// The link-state menu with its five state items and the removal item.
void BuildPopup(QMainWindow& window, TPopupItems& p);

}  // namespace EditAreasControls
