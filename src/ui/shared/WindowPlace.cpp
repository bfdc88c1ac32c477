/*
 * Saves and restores a window's geometry as opaque bytes under the widget's objectName, so each
 * window needs its own stable object name before either call.
 */
#include "ui/shared/WindowPlace.h"

#include <QWidget>

#include "ui/shared/SettingsStore.h"

namespace WindowPlace {

void Keep(const QWidget& window, SettingsStore::TSettingsStore& store) {
  store.WriteWindowGeometry(window.objectName(), window.saveGeometry());
}

void Restore(QWidget& window, const SettingsStore::TSettingsStore& store) {
  const QByteArray geometry = store.ReadWindowGeometry(window.objectName());
  if (!geometry.isEmpty()) window.restoreGeometry(geometry);
}

}  // namespace WindowPlace
