#include "ui/areawindow/ToolBarOverflow.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace ToolBarOverflow {
namespace {

// The name the toolkit gives the overflow ("extension") button of a tool bar.
constexpr const char* kOverflowButtonName = "qt_toolbar_ext_button";

void Fill(QMenu& overflow, QToolBar& bar, const QToolButton* menuButton, QMenu* buttonMenu) {
  // The submenus of the last showing go with their entries.
  qDeleteAll(overflow.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
  overflow.clear();
  for (QAction* action : bar.actions()) {
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
    if (button == nullptr || button->isVisibleTo(&bar)) continue;
    if (button == menuButton && buttonMenu != nullptr) {
      QMenu* sub = overflow.addMenu(button->icon(), button->text());
      sub->addActions(buttonMenu->actions());
      sub->menuAction()->setEnabled(button->isEnabled());
      continue;
    }
    QAction* entry = overflow.addAction(button->icon(), button->text());
    entry->setToolTip(button->toolTip());
    entry->setStatusTip(button->statusTip());
    entry->setEnabled(button->isEnabled());
    entry->setCheckable(button->isCheckable());
    entry->setChecked(button->isChecked());
    QObject::connect(entry, &QAction::triggered, button, [button] { button->click(); });
  }
}

}  // namespace

QMenu* Install(QToolBar& bar, const QToolButton* menuButton, QMenu* buttonMenu) {
  auto* overflowButton = bar.findChild<QToolButton*>(QString::fromLatin1(kOverflowButtonName));
  if (overflowButton == nullptr) return nullptr;
  // Its own click would only try to expand the bar inside a main window's dock area.
  QObject::disconnect(overflowButton, &QAbstractButton::clicked, nullptr, nullptr);
  auto* overflow = new QMenu(overflowButton);
  overflow->setObjectName(QStringLiteral("ToolBarOverflowMenu"));
  overflowButton->setMenu(overflow);
  overflowButton->setPopupMode(QToolButton::InstantPopup);
  QObject::connect(
      overflow, &QMenu::aboutToShow, overflow,
      [overflow, &bar, menuButton, buttonMenu] { Fill(*overflow, bar, menuButton, buttonMenu); });
  return overflow;
}

}  // namespace ToolBarOverflow
