#pragma once
// Each main window's place and size kept in the settings under its object
// name: kept when the program ends, given back at the next start.

class QWidget;

namespace SettingsStore {
class TSettingsStore;
}

namespace WindowPlace {

void Keep(const QWidget& window, SettingsStore::TSettingsStore& store);
// Leaves the window where it is when nothing is kept for it.
void Restore(QWidget& window, const SettingsStore::TSettingsStore& store);

}  // namespace WindowPlace
