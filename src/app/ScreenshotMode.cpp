#include "app/ScreenshotMode.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "app/Startup.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/linkwindow/fmEditLinksUnit.h"

namespace ScreenshotMode {
namespace {

constexpr int kSettleMs = 300;

// Selects the items whose text, less a state mark where Marked, is among Texts.
void Select(QAbstractItemView& list, const QStringList& texts, bool marked = false) {
  const QAbstractItemModel& model = *list.model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex item = model.index(row, 0);
    const QString text = marked ? item.data().toString().mid(2) : item.data().toString();
    if (texts.contains(text, Qt::CaseInsensitive)) {
      list.selectionModel()->select(item, QItemSelectionModel::Select | QItemSelectionModel::Rows);
      list.scrollTo(item);
    }
  }
}

QString Value(const QStringList& arguments, const QString& option) {
  const qsizetype at = arguments.indexOf(option);
  return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

// Opens the menu of that name where the user would see it.
QMenu* OpenMenu(QMainWindow& window, const QString& name, const QListWidget& popupList) {
  if (name.isEmpty()) return nullptr;
  auto* menu = window.findChild<QMenu*>(name);
  if (menu == nullptr) return nullptr;
  if (QAction* item = menu->menuAction(); window.menuBar()->actions().contains(item)) {
    window.menuBar()->setActiveAction(item);
  } else {
    menu->popup(popupList.mapToGlobal(QPoint(20, 30)));
  }
  return menu;
}

// The tool button whose command shows the dialog of that name.
QToolButton* CommandOf(fmEditAreasUnit::TfmEditAreas& window, const QString& dialog) {
  const auto& c = window.Controls();
  if (dialog == QStringLiteral("fmAddLinks")) return c.ToolButton8;
  if (dialog == QStringLiteral("fmAreaconfig")) return c.ToolButton3;
  if (dialog == QStringLiteral("fmDelEcho")) return c.ToolButton4;
  if (dialog == QStringLiteral("fmAddSQDfile") || dialog == QStringLiteral("fmEnterTag"))
    return c.ToolButton1;
  return nullptr;
}

// The menu item of the dialogs that no tool button opens.
QAction* MenuCommandOf(fmEditAreasUnit::TfmEditAreas& window, const QString& dialog) {
  const auto& m = window.Controls().Menu;
  if (dialog == QStringLiteral("fmColorDefine")) return m.Colors1;
  if (dialog == QStringLiteral("fmFilterOptions")) return m.Filteroptions1;
  return nullptr;
}

// The window alone, or the part of the screen that shows it with its open menu.
QPixmap Picture(QMainWindow& window, QMenu* menu) {
  if (menu == nullptr || !menu->isVisible()) return window.grab();
  const QRect area = window.frameGeometry().united(menu->geometry());
  return window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

// Saves the picture, says where, and ends the program (from any event loop).
void SaveAndQuit(const QPixmap& picture, const QString& file) {
  const bool saved = !picture.isNull() && picture.save(file);
  std::fprintf(saved ? stdout : stderr, "%s %s\n",
               saved ? "Screenshot saved to" : "Could not save the screenshot to",
               qPrintable(file));
  std::fflush(stdout);
  QCoreApplication::exit(saved ? 0 : 1);
}

// Waits for the dialog: a dialog on the way to it is passed with its first
// item chosen; the dialog itself, with the text typed, is saved.
void ShootDialog(const TRequest& request, QObject& context) {
  auto* poll = new QTimer(&context);
  QObject::connect(poll, &QTimer::timeout, poll, [request, poll] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible()) return;
    if (modal->objectName() != request.dialog) {
      if (auto* list = modal->findChild<QListWidget*>(); list && list->count() > 0) {
        list->item(0)->setSelected(true);
        modal->accept();
      }
      return;
    }
    poll->stop();
    if (auto* edit = modal->findChild<QLineEdit*>(); edit && !request.type.isEmpty()) {
      edit->insert(request.type);  // through the field's checks, as typed
    }
    QTimer::singleShot(kSettleMs, modal,
                       [request, modal] { SaveAndQuit(modal->grab(), request.file); });
  });
  poll->start(20);
}

// The picture of the modal dialog a menu item of Window opens; the item runs
// after the timer is set, since the dialog's own event loop holds it.
void ScheduleDialog(const TRequest& request, QMainWindow& window) {
  auto* item = window.findChild<QAction*>(request.dialog);
  QTimer::singleShot(kSettleMs, &window, [request] {
    QWidget* dialog = QApplication::activeModalWidget();
    SaveAndQuit(dialog != nullptr ? dialog->grab() : QPixmap(), request.file);
  });
  if (item != nullptr) item->trigger();
}

}  // namespace

std::optional<TRequest> Parse(const QStringList& arguments) {
  if (!arguments.contains(QStringLiteral("--screenshot"))) return std::nullopt;
  TRequest request;
  request.file = Value(arguments, QStringLiteral("--screenshot"));
  if (request.file.isEmpty()) return std::nullopt;
  request.select =
      Value(arguments, QStringLiteral("--select")).split(QLatin1Char(','), Qt::SkipEmptyParts);
  const QStringList parts = Value(arguments, QStringLiteral("--size")).split(QLatin1Char('x'));
  if (parts.size() == 2) request.size = QSize(parts[0].toInt(), parts[1].toInt());
  request.menu = Value(arguments, QStringLiteral("--menu"));
  request.type = Value(arguments, QStringLiteral("--type"));
  request.selectAll = arguments.contains(QStringLiteral("--select-all"));
  request.filter = arguments.contains(QStringLiteral("--filter"));
  request.sort = arguments.contains(QStringLiteral("--sort"));
  request.links = arguments.contains(QStringLiteral("--links"));
  request.link = Value(arguments, QStringLiteral("--link"));
  request.dialog = Value(arguments, QStringLiteral("--dialog"));
  request.find = Value(arguments, QStringLiteral("--find"));
  return request;
}

void Schedule(const TRequest& request, Startup::TProgram& program) {
  fmEditAreasUnit::TfmEditAreas& areas = *program.EditAreas();
  fmEditLinksUnit::TfmEditLinks& links = *program.EditLinks();
  QTimer::singleShot(kSettleMs, &areas, [request, &areas, &links] {
    const auto& c = areas.Controls();
    if (request.size.isValid() && !request.links) areas.resize(request.size);
    if (request.filter) c.ToolButton6->click();
    if (request.sort) c.Menu.SortLinkList1->trigger();
    QMainWindow* window = &areas;
    const QListWidget* popupList = c.links;
    if (request.links) {
      c.ToolButton12->click();
      if (request.size.isValid()) links.resize(request.size);
      const auto& l = links.Controls();
      Select(*l.links, {request.link});
      Select(*l.areas, request.select, true);
      window = &links;
      popupList = l.areas;
    } else {
      if (!request.find.isEmpty()) c.FindEdit->setText(request.find);
      Select(*c.Echos, request.select);
      if (request.selectAll) c.Echos->selectAll();
      if (QToolButton* command = CommandOf(areas, request.dialog)) {
        ShootDialog(request, areas);
        command->click();
        return;
      }
      if (QAction* item = MenuCommandOf(areas, request.dialog)) {
        ShootDialog(request, areas);
        item->trigger();
        return;
      }
    }
    if (!request.dialog.isEmpty()) {
      ScheduleDialog(request, *window);
      return;
    }
    QMenu* menu = OpenMenu(*window, request.menu, *popupList);
    QTimer::singleShot(kSettleMs, window, [request, window, menu] {
      SaveAndQuit(Picture(*window, menu), request.file);
    });
  });
}

}  // namespace ScreenshotMode
