#pragma once
// The settings store: the display options and the list colours under
// software/Velkoran, in an INI file on Linux (Velkoran/Velkoran.conf in the
// user's configuration directory). A Windows build points the same keys at
// HKEY_LOCAL_MACHINE\software\Velkoran.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "ui/shared/ColorSet.h"

class QSettings;

namespace SettingsStore {

struct TOptions {
  bool UseFilter = false;
  bool SortLinkList = false;
};

class TSettingsStore {
 public:
  TSettingsStore();
  ~TSettingsStore();
  TSettingsStore(const TSettingsStore&) = delete;
  TSettingsStore& operator=(const TSettingsStore&) = delete;

  // Where the store lives (a file path, or the registry root on Windows).
  QString Location() const;

  // Read only when the key exists. A missing or bad value throws
  // std::runtime_error naming it; what was read before it is already set.
  void ReadOptions(TOptions& options) const;
  void ReadColors(ColorSet::TColorSet& colors) const;

  // Create the key when missing and write every value.
  void WriteColors(const ColorSet::TColorSet& colors);
  void WriteOptions(const TOptions& options);

  // The folder of the last start that read vars.ctl; empty when none is kept.
  QString ReadStartDirectory() const;
  void WriteStartDirectory(const QString& directory);

  // The folders of vars.ctl opened last, the latest first.
  QStringList ReadRecentFolders() const;
  void WriteRecentFolders(const QStringList& folders);

  // A main window's place and size (QWidget::saveGeometry), by its object
  // name; empty when none is kept.
  QByteArray ReadWindowGeometry(const QString& window) const;
  void WriteWindowGeometry(const QString& window, const QByteArray& geometry);
  // A dialog's size, by its object name; invalid when none is kept.
  QSize ReadDialogSize(const QString& dialog) const;
  void WriteDialogSize(const QString& dialog, QSize size);

  // Removes software/Velkoran with everything under it, and the file when
  // nothing else is left in it. Whether there was anything to remove.
  bool Uninstall();

 private:
  std::unique_ptr<QSettings> Open() const;
};

inline constexpr const char* kOptionsKey = "software/Velkoran/Options";
inline constexpr const char* kColorsKey = "software/Velkoran/Colors";
inline constexpr const char* kRootKey = "software/Velkoran";
// Not one of the window's options: where the editor starts from the desktop menu.
inline constexpr const char* kStartDirectoryValue = "software/Velkoran/Startup/Directory";
inline constexpr const char* kRecentFoldersValue = "software/Velkoran/Startup/RecentFolders";
// Under these, one value per window or dialog, named as the window.
inline constexpr const char* kWindowsKey = "software/Velkoran/Windows";
inline constexpr const char* kDialogsKey = "software/Velkoran/Dialogs";

}  // namespace SettingsStore
