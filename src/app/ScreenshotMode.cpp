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

#include "ui/fmEditAreasUnit.h"

namespace ScreenshotMode {
namespace {

constexpr int kSettleMs = 300;

void Select(QListWidget& list, const QStringList& tags) {
  for (int row = 0; row < list.count(); ++row) {
    QListWidgetItem* item = list.item(row);
    if (tags.contains(item->text(), Qt::CaseInsensitive)) {
      item->setSelected(true);
      list.scrollToItem(item);
    }
  }
}

// Opens the menu of that name where the user would see it.
QMenu* OpenMenu(fmEditAreasUnit::TfmEditAreas& window, const QString& name) {
  if (name.isEmpty()) return nullptr;
  auto* menu = window.findChild<QMenu*>(name);
  if (menu == nullptr) return nullptr;
  if (QAction* item = menu->menuAction(); window.menuBar()->actions().contains(item)) {
    window.menuBar()->setActiveAction(item);
  } else {
    const QListWidget& links = *window.Controls().links;
    menu->popup(links.mapToGlobal(QPoint(20, 30)));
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

// The window alone, or the part of the screen that shows it with its open menu.
QPixmap Picture(fmEditAreasUnit::TfmEditAreas& window, QMenu* menu) {
  if (menu == nullptr || !menu->isVisible()) return window.grab();
  const QRect area = window.frameGeometry().united(menu->geometry());
  return window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

// The picture of the modal dialog a menu item opens; the item runs after the timer is set,
// since the dialog's own event loop holds it.
void ScheduleDialog(const TRequest& request, fmEditAreasUnit::TfmEditAreas& window) {
  auto* item = window.findChild<QAction*>(request.dialog);
  QTimer::singleShot(kSettleMs, &window, [request] {
    QWidget* dialog = QApplication::activeModalWidget();
    SaveAndQuit(dialog != nullptr ? dialog->grab() : QPixmap(), request.file);
  });
  if (item != nullptr) item->trigger();
}

}  // namespace

std::optional<TRequest> Parse(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
  if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
  TRequest request;
  request.file = arguments[at + 1];
  const qsizetype select = arguments.indexOf(QStringLiteral("--select"));
  if (select >= 0 && select + 1 < arguments.size()) {
    request.select = arguments[select + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
  }
  const qsizetype size = arguments.indexOf(QStringLiteral("--size"));
  if (size >= 0 && size + 1 < arguments.size()) {
    const QStringList parts = arguments[size + 1].split(QLatin1Char('x'));
    if (parts.size() == 2) request.size = QSize(parts[0].toInt(), parts[1].toInt());
  }
  const qsizetype menu = arguments.indexOf(QStringLiteral("--menu"));
  if (menu >= 0 && menu + 1 < arguments.size()) request.menu = arguments[menu + 1];
  const qsizetype dialog = arguments.indexOf(QStringLiteral("--dialog"));
  if (dialog >= 0 && dialog + 1 < arguments.size()) request.dialog = arguments[dialog + 1];
  const qsizetype type = arguments.indexOf(QStringLiteral("--type"));
  if (type >= 0 && type + 1 < arguments.size()) request.type = arguments[type + 1];
  request.filter = arguments.contains(QStringLiteral("--filter"));
  request.sort = arguments.contains(QStringLiteral("--sort"));
  return request;
}

void Schedule(const TRequest& request, fmEditAreasUnit::TfmEditAreas& window) {
  QTimer::singleShot(kSettleMs, &window, [request, &window] {
    const auto& c = window.Controls();
    if (request.size.isValid()) window.resize(request.size);
    if (request.filter) c.ToolButton6->click();
    if (request.sort) c.Menu.SortLinkList1->trigger();
    Select(*c.Echos, request.select);
    if (QToolButton* command = CommandOf(window, request.dialog)) {
      ShootDialog(request, window);
      command->click();
      return;
    }
    if (QAction* item = MenuCommandOf(window, request.dialog)) {
      ShootDialog(request, window);
      item->trigger();
      return;
    }
    if (!request.dialog.isEmpty()) {
      ScheduleDialog(request, window);
      return;
    }
    QMenu* menu = OpenMenu(window, request.menu);
    QTimer::singleShot(kSettleMs, &window, [request, &window, menu] {
      SaveAndQuit(Picture(window, menu), request.file);
    });
  });
}

}  // namespace ScreenshotMode
