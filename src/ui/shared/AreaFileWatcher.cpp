#include "ui/shared/AreaFileWatcher.h"

#include <QApplication>
#include <QFileInfo>

namespace AreaFileWatcher {
namespace {

// A rewrite is a write, a rename and a few attribute changes: one reload for all.
constexpr int kSettleMs = 150;

bool SameStamp(const std::optional<FileSys::FileStamp>& a,
               const std::optional<FileSys::FileStamp>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->SameVersion(*b);
}

}  // namespace

TAreaFileWatcher::TAreaFileWatcher(std::string path, std::function<void()> changed, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_changed(std::move(changed)) {
  m_settle.setSingleShot(true);
  m_settle.setInterval(kSettleMs);
  connect(&m_settle, &QTimer::timeout, this, &TAreaFileWatcher::Settle);
  connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_settle.start(); });
  connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
  Seen();
  Arm();
}

void TAreaFileWatcher::Seen() { m_seen = FileSys::StampOf(m_path); }

void TAreaFileWatcher::Arm() {
  const QString file = QFileInfo(QString::fromStdString(m_path)).absoluteFilePath();
  const QString folder = QFileInfo(file).absolutePath();
  if (!m_watcher.directories().contains(folder)) m_watcher.addPath(folder);
  if (!m_watcher.files().contains(file) && QFileInfo::exists(file)) m_watcher.addPath(file);
}

void TAreaFileWatcher::Settle() {
  Arm();
  // A dialog open over the window works on the lines it read; the window
  // follows once it is closed.
  if (QApplication::activeModalWidget() != nullptr) {
    m_settle.start();
    return;
  }
  const std::optional<FileSys::FileStamp> now = FileSys::StampOf(m_path);
  if (SameStamp(now, m_seen)) return;
  m_seen = now;
  if (m_changed) m_changed();
}

}  // namespace AreaFileWatcher
