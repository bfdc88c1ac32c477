/*
 * Creates the widgets, menus and actions of the area window and hands them back as one struct of
 * pointers. Build runs the steps: the tool bar, the labels, lists and find field, the status bar,
 * then the main menu and the links' popup, each step filling its fields of the struct. Object
 * names are set along the way, and Qt's parent links tie the objects to the window, so the
 * pointers hold only while the window lives. The only thing stored for later handlers is the link
 * state each popup item carries as its data.
 */
#include "ui/areawindow/EditAreasControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/areawindow/AreaListView.h"
#include "ui/shared/DialogParts.h"
#include "ui/shared/FocusFrame.h"
#include "ui/shared/ToolIcons.h"

namespace EditAreasControls {
namespace {

// Every tool button gets exactly this size, whatever the length of its caption, so a longer
// caption does not widen the bar.
constexpr QSize kButtonSize(71, 36);

// Narrow separators and no gaps, so that every button fits the initial width.
class TToolBarStyle : public QProxyStyle {
 public:
  // Four metrics are replaced and all others come from the underlying style. With them the bar's
  // eight buttons of 71 pixels and three separators of 6 need 568 + 18 = 586 pixels; a further
  // button adds 71.
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_ToolBarItemSpacing:
      case PM_ToolBarItemMargin:
      case PM_ToolBarFrameWidth:
        return 0;
      case PM_ToolBarSeparatorExtent:
        return 6;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

}  // namespace

// The hint serves both as the tool tip and as the status bar text. The name is read as Latin-1, so
// it must keep to those letters, while caption and hint are QStrings and can be Russian.
QToolButton* AddButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                       int icon) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setToolTip(hint);
  button->setStatusTip(hint);
  button->setIcon(ToolIcons::Icon(icon));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setFixedSize(kButtonSize);
  bar->addWidget(button);
  return button;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, int icon) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  // A negative number means no icon, as with the -1 of "Set Normal" in BuildPopup.
  if (icon >= 0) item->setIcon(ToolIcons::Icon(icon));
  return item;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

// Extended selection lets several entries be picked at once, which the link commands rely on when
// they edit every selected link in one go.
QListWidget* MakeList(QWidget* parent, const char* name) {
  QListWidget* list = DialogParts::MakeListBox(parent, name, QAbstractItemView::ExtendedSelection);
  FocusFrame::Install(*list);
  return list;
}

QToolBar* MakeToolBar(QWidget* band) {
  auto* bar = new QToolBar(band);
  bar->setObjectName(QStringLiteral("ToolBar1"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(16, 16));
  // setStyle does not take ownership of the style. Making the bar its parent has it deleted with
  // the bar; without that it would be left behind.
  auto* style = new TToolBarStyle;
  style->setParent(bar);
  bar->setStyle(style);
  return bar;
}

namespace {

// The bar sits in a plain widget inside the central one and is not handed to the main window with
// addToolBar, so the window does not place it as one of its own tool bars.
void BuildToolBar(QWidget* central, TEditAreasControls& c) {
  c.CoolBar1 = new QWidget(central);
  c.CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
  c.ToolBar1 = MakeToolBar(c.CoolBar1);

  c.ToolButton1 =
      AddButton(c.ToolBar1, "ToolButton1", QStringLiteral("Add .sqd file"),
                QStringLiteral("Добавить в базу файл формата Squish"), ToolIcons::kAddMessageBase);
  c.ToolButton3 =
      AddButton(c.ToolBar1, "ToolButton3", QStringLiteral("Area config"),
                QStringLiteral("Изменить настройки конференции"), ToolIcons::kAreaConfig);
  c.ToolButton4 = AddButton(c.ToolBar1, "ToolButton4", QStringLiteral("Remove area"),
                            QStringLiteral("Удалить из базы (а также можно и с диска) конференцию"),
                            ToolIcons::kRemoveArea);
  c.ToolBar1->addSeparator();
  c.ToolButton6 =
      AddButton(c.ToolBar1, "ToolButton6", QStringLiteral("Use filter"),
                QStringLiteral("Выводить список конференций используя фильтр"), ToolIcons::kFilter);
  // This button and the menu's Usefilterview1 are separate objects, each with its own checked
  // state, and nothing here ties the two together.
  c.ToolButton6->setCheckable(true);
  c.ToolBar1->addSeparator();
  c.ToolButton8 = AddButton(c.ToolBar1, "ToolButton8", QStringLiteral("Add link"),
                            QStringLiteral("Добавить подписчика"), ToolIcons::kAddLink);
  c.ToolButton9 =
      AddButton(c.ToolBar1, "ToolButton9", QStringLiteral("Move link"),
                QStringLiteral("Убрать линка из списка подписчиков"), ToolIcons::kRemoveLink);
  c.ToolButton11 = AddButton(
      c.ToolBar1, "ToolButton11", QStringLiteral("Link state"),
      QStringLiteral("Изменить состояние подписки (также вызывается нажатием правой кнопки на "
                     "подписчике)"),
      ToolIcons::kLinkState);
  c.ToolBar1->addSeparator();
  c.ToolButton12 =
      AddButton(c.ToolBar1, "ToolButton12", QStringLiteral("To LinkEdit"),
                QStringLiteral("Переключиться в режим просмотра линков"), ToolIcons::kSwitchWindow);
}

// Every caption carries its Alt key ("&"); no two in one menu share a letter.
void BuildMenu(QMainWindow& window, TMenuItems& m) {
  QMenuBar* bar = window.menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* file = AddMenu(bar, "File1", QStringLiteral("&File"));
  m.File1 = file;
  m.Openfolder1 = AddItem(file, "Openfolder1", QStringLiteral("&Open folder..."));
  m.Openfolder1->setShortcut(QKeySequence::Open);
  file->addSeparator();
  m.RebuildSquishcfg1 =
      AddItem(file, "RebuildSquishcfg1", QStringLiteral("&Rebuild Squish.cfg..."));
  const QString rebuildHint =
      QStringLiteral("Создает новый красивый Squish.Cfg в указаном вами месте.");
  // Set by hand, since AddItem, unlike AddButton, takes no hint.
  m.RebuildSquishcfg1->setToolTip(rebuildHint);
  m.RebuildSquishcfg1->setStatusTip(rebuildHint);
  file->addSeparator();
  m.SwitchtoLinkEdit1 = AddItem(file, "SwitchtoLinkEdit1", QStringLiteral("&Switch to LinkEdit"),
                                ToolIcons::kSwitchWindow);
  file->addSeparator();
  m.Exit1 = AddItem(file, "Exit1", QStringLiteral("E&xit"));

  QMenu* edit = AddMenu(bar, "Edit1", QStringLiteral("&Edit"));
  m.AddSQDfiletobase1 =
      AddItem(edit, "AddSQDfiletobase1", QStringLiteral("Add .S&QD file to base..."),
              ToolIcons::kAddMessageBase);
  m.AreaConfig =
      AddItem(edit, "AreaConfig", QStringLiteral("Area &configuration..."), ToolIcons::kAreaConfig);
  m.Removearea1 =
      AddItem(edit, "Removearea1", QStringLiteral("&Remove area..."), ToolIcons::kRemoveArea);
  edit->addSeparator();
  m.Addlinkstoareas1 = AddItem(edit, "Addlinkstoareas1",
                               QStringLiteral("&Add link(s) to area(s)..."), ToolIcons::kAddLink);
  m.Removelinksfromareas1 =
      AddItem(edit, "Removelinksfromareas1", QStringLiteral("Remove &link(s) from area(s)"),
              ToolIcons::kRemoveLink);
  edit->addSeparator();
  m.Findarea1 = AddItem(edit, "Findarea1", QStringLiteral("&Find area"));
  // The placeholder of FindEdit names this key in plain text as Ctrl+F, so a change here needs one
  // there.
  m.Findarea1->setShortcut(QKeySequence::Find);

  QMenu* view = AddMenu(bar, "View1", QStringLiteral("&View"));
  m.Fonts1 = AddItem(view, "Fonts1", QStringLiteral("&Fonts..."));
  m.Colors1 = AddItem(view, "Colors1", QStringLiteral("&Colors..."));
  view->addSeparator();
  m.Usefilterview1 = AddItem(view, "Usefilterview1", QStringLiteral("&Use filter view"));
  m.Usefilterview1->setCheckable(true);
  m.Filteroptions1 = AddItem(view, "Filteroptions1", QStringLiteral("Filter &options..."));
  view->addSeparator();
  m.SortLinkList1 = AddItem(view, "SortLinkList1", QStringLiteral("&Sort Link List"));
  // The two submenus are created empty. TAreaListView::FillColumnMenu and FillSortMenu put in the
  // items, which depend on the state of the list at that moment. AddMenu works on a menu bar only,
  // so their object names are set here.
  m.Columns1 = view->addMenu(QStringLiteral("Colu&mns"));
  m.Columns1->setObjectName(QStringLiteral("Columns1"));
  m.SortBy1 = view->addMenu(QStringLiteral("Sort area list &by"));
  m.SortBy1->setObjectName(QStringLiteral("SortBy1"));
  m.Reload1 = AddItem(view, "Reload1", QStringLiteral("&Reload"));
  m.Reload1->setShortcut(QKeySequence::Refresh);
  m.SortLinkList1->setCheckable(true);

  QMenu* help = AddMenu(bar, "Help1", QStringLiteral("&Help"));
  m.AboutVelkoran1 = AddItem(help, "AboutVelkoran1", QStringLiteral("&About Velkoran..."));
}

}  // namespace

// Builds the menu from a table, one row per link state, so that a new state needs a row here and a
// place in the loop of ConnectCommands.
void BuildPopup(QMainWindow& window, TPopupItems& p) {
  p.PopupMenu1 = new QMenu(&window);
  p.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  struct TStateItem {
    // The address of the field in P that receives the action. The table lives only during this
    // call, so no pointer into P remains when Build returns its struct.
    QAction** item;
    const char* name;
    // Read as Latin-1 below, so a Russian caption would come out garbled here.
    const char* caption;
    int icon;
    // The number SetAllClick gets when the item is chosen.
    int state;
  };
  // The rows stand in menu order, which is not the order of the states: 4 comes before 3. The
  // state must not be worked out from the position.
  const TStateItem items[] = {
      {&p.SetNormal1, "SetNormal1", "Set Normal", -1, 0},
      {&p.SetRO1, "SetRO1", "Set R/O (-x[link])", ToolIcons::kReadOnly, 1},
      {&p.SetWO1, "SetWO1", "Set W/O (-y[link])", ToolIcons::kWriteOnly, 2},
      // "&&" shows one ampersand.
      {&p.SetROWOxynode1, "SetROWOxynode1", "Set R/O && W/O (-xy[link])", ToolIcons::kReadWriteOnly,
       4},
      {&p.SetDisconnect1, "SetDisconnect1", "Set Disconnect (-z[link])", ToolIcons::kDisconnect, 3},
  };
  // The second row, for example, makes "Set R/O (-x[link])" with the read-only icon, stores the
  // action in SetRO1 and gives it 1 as data.
  for (const TStateItem& s : items) {
    *s.item = AddItem(p.PopupMenu1, s.name, QString::fromLatin1(s.caption), s.icon);
    (*s.item)->setData(s.state);
  }
  p.PopupMenu1->addSeparator();
  p.RemoveLink =
      AddItem(p.PopupMenu1, "RemoveLink", QStringLiteral("Remove Link(s)"), ToolIcons::kRemoveLink);
  // Shown as the key of the list the menu opens on; the list's own item takes it.
  p.RemoveLink->setShortcut(QKeySequence::Delete);
  // The default context would make the key count for the whole window; this narrows it to the
  // widget the action belongs to.
  p.RemoveLink->setShortcutContext(Qt::WidgetShortcut);
}

// No layout sizes the label here, so it takes the size its first text needs. A longer text set
// later does not widen it by itself.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->adjustSize();
  return label;
}

// Widgets are created with their final parent and get no layout here, so their places have to be
// set from outside. The status bar and the menu bar come from the window, which creates them when
// first asked.
TEditAreasControls Build(QMainWindow& window) {
  TEditAreasControls c;
  auto* central = new QWidget(&window);
  central->setObjectName(QStringLiteral("ClientArea"));
  window.setCentralWidget(central);

  BuildToolBar(central, c);
  // Both labels start with a count of 0, which is true of the lists as they are built: empty.
  c.Label1 = MakeLabel(central, "Label1", QStringLiteral("AreaList: 0 item(s)"));
  c.Label2 = MakeLabel(central, "Label2", QStringLiteral("Links: 0 item(s)"));
  c.Echos = new AreaListView::TAreaListView(central);
  c.Echos->setObjectName(QStringLiteral("Echos"));
  c.links = MakeList(central, "links");
  c.FindEdit = new QLineEdit(central);
  c.FindEdit->setObjectName(QStringLiteral("FindEdit"));
  c.FindEdit->setPlaceholderText(QStringLiteral("Find area (Ctrl+F)"));
  c.FindEdit->setClearButtonEnabled(true);
  c.ProgressBar1 = new QProgressBar(central);
  c.ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  c.ProgressBar1->setTextVisible(false);
  c.ProgressBar1->setFixedHeight(12);
  // Hidden from the start, so the bar takes no notice until it is shown on purpose.
  c.ProgressBar1->hide();

  c.StatusBar1 = window.statusBar();
  c.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  c.StatusText = new QLabel(QStringLiteral("Selected: 0 areas"), c.StatusBar1);
  c.StatusText->setObjectName(QStringLiteral("StatusText"));
  // The stretch factors 1 and 2 share out the width: of 600 free pixels the selection text gets
  // about 200 and the feedback about 400.
  c.StatusBar1->addWidget(c.StatusText, 1);
  c.FeedbackText = new QLabel(c.StatusBar1);
  c.FeedbackText->setObjectName(QStringLiteral("FeedbackText"));
  c.StatusBar1->addWidget(c.FeedbackText, 2);

  BuildMenu(window, c.Menu);
  BuildPopup(window, c.Popup);
  return c;
}

}  // namespace EditAreasControls
