#pragma once
// Tells a window that the area file changed on disk, whoever changed it: the
// tool, the tosser's AreaFix, a text editor. Our rewrites and theirs rename a
// new file over the old one, which ends a watch on the file itself, so the
// folder is watched too and the file's watch is taken up again each time.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "core/FileSys.h"

namespace AreaFileWatcher {

class TAreaFileWatcher : public QObject {
 public:
  // Changed runs (from the event loop, never inside a modal dialog) once a
  // burst of changes has settled and the file is another version than the
  // one seen last.
  TAreaFileWatcher(std::string path, std::function<void()> changed, QObject* parent = nullptr);

  // The version the window now shows: a reload after one of our own edits
  // tells it, so that edit does not count as a change once more.
  void Seen();

 private:
  void Arm();
  void Settle();

  std::string m_path;
  std::function<void()> m_changed;
  QFileSystemWatcher m_watcher;
  QTimer m_settle;
  std::optional<FileSys::FileStamp> m_seen;
};

}  // namespace AreaFileWatcher
