#pragma once
// The settings store: the display options and the list colours under
// software/Velkoran, in an INI file on Linux (Velkoran/Velkoran.conf in the
// user's configuration directory). A Windows build points the same keys at
// HKEY_LOCAL_MACHINE\software\Velkoran.

#include <QString>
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

}  // namespace SettingsStore
