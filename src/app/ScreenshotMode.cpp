#include "app/ScreenshotMode.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QPixmap>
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
  request.filter = arguments.contains(QStringLiteral("--filter"));
  request.sort = arguments.contains(QStringLiteral("--sort"));
  return request;
}

void Schedule(const TRequest& request, fmEditAreasUnit::TfmEditAreas& window) {
  QTimer::singleShot(kSettleMs, &window, [request, &window] {
    const auto& c = window.Controls();
    if (request.filter) c.ToolButton6->click();
    if (request.sort) c.Menu.SortLinkList1->trigger();
    Select(*c.Echos, request.select);
    QTimer::singleShot(kSettleMs, &window, [request, &window] {
      const bool saved = window.grab().save(request.file);
      std::fprintf(saved ? stdout : stderr, "%s %s\n",
                   saved ? "Screenshot saved to" : "Could not save the screenshot to",
                   qPrintable(request.file));
      std::fflush(stdout);
      QCoreApplication::exit(saved ? 0 : 1);
    });
  });
}

}  // namespace ScreenshotMode
