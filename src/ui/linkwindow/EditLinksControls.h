#pragma once
// The controls of the link window, created with their designer names,
// captions, hints and icons. The window gives them their behaviour.

#include "ui/areawindow/EditAreasControls.h"

namespace EditLinksControls {

struct TMenuItems {
  // File
  QAction* RebuldSquishCfg1 = nullptr;
  QAction* SwitchtoAreaEdit1 = nullptr;
  QAction* Exit1 = nullptr;
  // Edit
  QAction* Addareastolinks1 = nullptr;
  QAction* Moveareasfromlinks1 = nullptr;
  // View
  QAction* Fonts1 = nullptr;
  QAction* Colors1 = nullptr;
  QAction* Usefilterview1 = nullptr;
  QAction* Filteroptions1 = nullptr;
  QAction* Reload1 = nullptr;  // "Reload" (F5): the lists read the area file anew
  // Help
  QAction* AboutVelkoran1 = nullptr;
};

struct TEditLinksControls {
  QWidget* CoolBar1 = nullptr;  // the band that holds the tool bar
  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;  // Use filter, never enabled
  QToolButton* ToolButton3 = nullptr;  // Add area
  QToolButton* ToolButton4 = nullptr;  // Move area
  QToolButton* ToolButton5 = nullptr;  // Link state
  QToolButton* ToolButton7 = nullptr;  // To AreaEdit
  QLabel* Label1 = nullptr;            // "Links: n item(s)"
  QLabel* Label2 = nullptr;            // "Connected Areas: n item(s)"
  QListWidget* links = nullptr;
  QListWidget* areas = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* CountsText = nullptr;    // the counts of the lists and of the selection
  QLabel* FeedbackText = nullptr;  // what the last command did
  TMenuItems Menu;
  // The link-state menu; its last item removes the chosen areas.
  EditAreasControls::TPopupItems Popup;
};

// Creates every control on Window (a central widget, menu bar, status bar).
TEditLinksControls Build(QMainWindow& window);

inline constexpr int kButtonWidth = 63;

}  // namespace EditLinksControls
