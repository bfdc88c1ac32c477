#include "app/ScreenshotMode.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "app/Startup.h"
#include "ui/fmEditAreasUnit.h"
#include "ui/fmEditLinksUnit.h"

namespace ScreenshotMode {
namespace {

constexpr int kSettleMs = 300;

// Selects the items whose text, less a state mark where Marked, is among Texts.
void Select(QListWidget& list, const QStringList& texts, bool marked = false) {
  for (int row = 0; row < list.count(); ++row) {
    QListWidgetItem* item = list.item(row);
    const QString text = marked ? item->text().mid(2) : item->text();
    if (texts.contains(text, Qt::CaseInsensitive)) {
      item->setSelected(true);
      list.scrollToItem(item);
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
  request.filter = arguments.contains(QStringLiteral("--filter"));
  request.sort = arguments.contains(QStringLiteral("--sort"));
  request.links = arguments.contains(QStringLiteral("--links"));
  request.link = Value(arguments, QStringLiteral("--link"));
  request.dialog = Value(arguments, QStringLiteral("--dialog"));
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
      Select(*c.Echos, request.select);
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
