/*
 * Creates the widgets, menus and status texts of the link window and returns them as a struct of
 * bare pointers, without connecting a signal. Build makes the central widget first, since the tool
 * bar band, the labels and the lists are created on it; status bar, menus and popup follow. The
 * makers of buttons, lists, labels and menu entries come from EditAreasControls, so only the
 * differences are set here: a fixed button width, single selection of links and the wording of the
 * popup's last item. Placing the controls is left to the window.
 */
#include "ui/linkwindow/EditLinksControls.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/shared/ToolIcons.h"

namespace EditLinksControls {
namespace {

using EditAreasControls::AddButton;
using EditAreasControls::AddItem;
using EditAreasControls::AddMenu;

// Lets the shared AddButton do the work and then pins the width to kButtonWidth, so a short
// caption and a long one give buttons of the same 63 pixels.
QToolButton* AddNarrowButton(QToolBar* bar, const char* name, const QString& caption,
                             const QString& hint, int icon) {
  QToolButton* button = AddButton(bar, name, caption, hint, icon);
  button->setFixedWidth(kButtonWidth);
  return button;
}

void BuildToolBar(QWidget* central, TEditLinksControls& c) {
  // A plain child widget serves as the band, not a tool bar area of QMainWindow. Nothing lays it
  // out by itself: the window must set its height and follow its own width by hand.
  c.CoolBar1 = new QWidget(central);
  c.CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
  c.ToolBar1 = EditAreasControls::MakeToolBar(c.CoolBar1);
  c.ToolButton1 = AddNarrowButton(c.ToolBar1, "ToolButton1", QStringLiteral("Use filter"),
                                  QStringLiteral("Использовать фильтр"), ToolIcons::kFilter);
  c.ToolButton1->setEnabled(false);
  c.ToolBar1->addSeparator();
  c.ToolButton3 = AddNarrowButton(c.ToolBar1, "ToolButton3", QStringLiteral("Add area"), {},
                                  ToolIcons::kAddLink);
  c.ToolButton4 = AddNarrowButton(c.ToolBar1, "ToolButton4", QStringLiteral("Move area"), {},
                                  ToolIcons::kRemoveLink);
  c.ToolButton5 =
      AddNarrowButton(c.ToolBar1, "ToolButton5", QStringLiteral("Link state"),
                      QStringLiteral("Изменить состояние подписки"), ToolIcons::kLinkState);
  c.ToolBar1->addSeparator();
  c.ToolButton7 = AddNarrowButton(
      c.ToolBar1, "ToolButton7", QStringLiteral("To AreaEdit"),
      QStringLiteral("Переключиться в режим редактирования конференций"), ToolIcons::kSwitchWindow);
}

// The menus, with Alt accelerators that do not clash within a menu.
void BuildMenu(QMainWindow& window, TMenuItems& m) {
  QMenuBar* bar = window.menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* file = AddMenu(bar, "File1", QStringLiteral("&File"));
  m.RebuldSquishCfg1 = AddItem(file, "RebuldSquishCfg1", QStringLiteral("&Rebuild Squish.Cfg..."));
  file->addSeparator();
  m.SwitchtoAreaEdit1 = AddItem(file, "SwitchtoAreaEdit1", QStringLiteral("&Switch to AreaEdit"),
                                ToolIcons::kSwitchWindow);
  file->addSeparator();
  m.Exit1 = AddItem(file, "Exit1", QStringLiteral("E&xit"));

  QMenu* edit = AddMenu(bar, "Edit1", QStringLiteral("&Edit"));
  // The Ins and Del keys of the two edit commands are not set here: the window adds them, because
  // Del has to be tied to one list.
  m.Addareastolinks1 = AddItem(edit, "Addareastolinks1",
                               QStringLiteral("&Add area(s) to link(s)..."), ToolIcons::kAddLink);
  m.Moveareasfromlinks1 =
      AddItem(edit, "Moveareasfromlinks1", QStringLiteral("&Move area(s) from link(s)"),
              ToolIcons::kRemoveLink);

  QMenu* view = AddMenu(bar, "View1", QStringLiteral("&View"));
  m.Fonts1 = AddItem(view, "Fonts1", QStringLiteral("Fonts..."));
  m.Fonts1->setEnabled(false);
  m.Colors1 = AddItem(view, "Colors1", QStringLiteral("&Colors..."));
  view->addSeparator();
  m.Usefilterview1 = AddItem(view, "Usefilterview1", QStringLiteral("Use filter view"));
  m.Usefilterview1->setEnabled(false);
  m.Filteroptions1 = AddItem(view, "Filteroptions1", QStringLiteral("Filter options..."));
  m.Filteroptions1->setEnabled(false);
  view->addSeparator();
  m.Reload1 = AddItem(view, "Reload1", QStringLiteral("&Reload"));
  m.Reload1->setShortcut(QKeySequence::Refresh);

  QMenu* help = AddMenu(bar, "Help1", QStringLiteral("&Help"));
  m.AboutVelkoran1 = AddItem(help, "AboutVelkoran1", QStringLiteral("&About Velkoran..."));
}

}  // namespace

// The struct only points at widgets that belong to the window, so copying it is cheap and its
// pointers must not outlive the window. Call this once per window: a second central widget would
// replace the first and leave the earlier pointers dangling.
TEditLinksControls Build(QMainWindow& window) {
  TEditLinksControls c;
  auto* central = new QWidget(&window);
  central->setObjectName(QStringLiteral("ClientArea"));
  window.setCentralWidget(central);

  BuildToolBar(central, c);
  c.Label1 = EditAreasControls::MakeLabel(central, "Label1", QStringLiteral("Links: 0 item(s)"));
  c.Label2 =
      EditAreasControls::MakeLabel(central, "Label2", QStringLiteral("Connected Areas: 0 item(s)"));
  c.links = EditAreasControls::MakeList(central, "links");
  // One link at a time: the area list describes exactly one link, and the window takes the first
  // selected entry as the link to edit.
  c.links->setSelectionMode(QAbstractItemView::SingleSelection);
  c.areas = EditAreasControls::MakeList(central, "areas");

  c.StatusBar1 = window.statusBar();
  c.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  c.CountsText = new QLabel(c.StatusBar1);
  c.CountsText->setObjectName(QStringLiteral("CountsText"));
  // Equal stretch factors split the status bar between the two texts, so the feedback stands
  // beside the counts and does not cover them.
  c.StatusBar1->addWidget(c.CountsText, 1);
  c.FeedbackText = new QLabel(c.StatusBar1);
  c.FeedbackText->setObjectName(QStringLiteral("FeedbackText"));
  c.StatusBar1->addWidget(c.FeedbackText, 1);

  BuildMenu(window, c.Menu);
  // The popup is built with the area window's wording, where the last item speaks of links. Name
  // and text can be changed only after this call has filled in the pointers.
  EditAreasControls::BuildPopup(window, c.Popup);
  c.Popup.RemoveLink->setObjectName(QStringLiteral("Removeareas1"));
  c.Popup.RemoveLink->setText(QStringLiteral("Remove area(s)"));
  return c;
}

}  // namespace EditLinksControls
