// The area window's part in the workspace, the folder of vars.ctl: what its
// settings enable, the watch on the area file they name, "Open folder..."
// and the recent folders of the File menu.

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "core/SelfVar.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/RecentFolders.h"

namespace fmEditAreasUnit {

void TfmEditAreas::ApplySettings() {
  // Adding message bases needs the message-base directory.
  const bool hasEchoPath = !SelfVar::EchoPath.empty();
  m_c.ToolButton1->setEnabled(hasEchoPath);
  m_c.Menu.AddSQDfiletobase1->setEnabled(hasEchoPath);
  ShowTitle();
}

void TfmEditAreas::WatchAreaFile() {
  delete m_fileWatcher;
  m_fileWatcher = new AreaFileWatcher::TAreaFileWatcher(
      SelfVar::AreaFile,
      [this] {
        CommandGuard::Run([this] {
          Reload();
          ShowFeedback(QStringLiteral("The area file changed on disk: the lists are read anew"));
        });
      },
      this);
}

void TfmEditAreas::ShowRecentFolders(const QStringList& folders) {
  QMenu& file = *m_c.Menu.File1;
  for (QAction* item : m_recentItems) {
    file.removeAction(item);
    delete item;
  }
  m_recentItems.clear();
  if (folders.isEmpty()) return;
  for (int i = 0; i < folders.size(); ++i) {
    auto* item = new QAction(RecentFolders::Caption(i, folders[i]), &file);
    item->setObjectName(QStringLiteral("RecentFolder%1").arg(i + 1));
    const QString folder = folders[i];
    connect(item, &QAction::triggered, this, CommandGuard::Guarded([this, folder] {
              if (m_openFolder) m_openFolder(folder);
            }));
    m_recentItems.push_back(item);
  }
  auto* separator = new QAction(&file);
  separator->setSeparator(true);
  m_recentItems.push_back(separator);
  file.insertActions(m_c.Menu.RebuildSquishcfg1,
                     QList<QAction*>(m_recentItems.begin(), m_recentItems.end()));
}

void TfmEditAreas::WorkspaceChanged() {
  ApplySettings();
  m_savedAreaSelection.clear();
  // What was looked for in the other file says nothing about this one.
  m_c.FindEdit->clear();
  if (isVisible()) {
    WatchAreaFile();
    ReloadAreaList();
  } else {
    // Watched anew once shown.
    delete m_fileWatcher;
    m_fileWatcher = nullptr;
  }
  ShowFeedback(QStringLiteral("Opened %1").arg(QDir::toNativeSeparators(QDir::currentPath())));
}

}  // namespace fmEditAreasUnit
