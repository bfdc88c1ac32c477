// Changing the workspace, the folder of vars.ctl, while the program runs.

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "app/Startup.h"
#include "core/SelfVar.h"
#include "model/AreaFileSnapshot.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmRebuildUnit.h"
#include "ui/linkwindow/fmEditLinksUnit.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/RecentFolders.h"

namespace Startup {

void TProgram::RememberFolder() {
  const QString folder = QDir::currentPath();
  QStringList recent;
  CommandGuard::Run([&] {
    m_store.WriteStartDirectory(folder);
    recent = RecentFolders::WithFirst(m_store.ReadRecentFolders(), folder);
    m_store.WriteRecentFolders(recent);
  });
  if (m_fmEditAreas) m_fmEditAreas->ShowRecentFolders(recent);
}

SelfVar::StartResult TProgram::ReadSettingsAgain() {
  // The filter view and its rules belong to the run, not to the folder.
  const bool useFilter = SelfVar::UseFilter;
  const SelfVar::TFilterSettings filter = SelfVar::FilterSettings;
  SelfVar::ResetGlobals();
  SelfVar::UseFilter = useFilter;
  SelfVar::FilterSettings = filter;
  Squish::AreaFileSnapshot::Forget();
  SelfVar::StartResult result = SelfVar::StartResult::EndProgram;
  CommandGuard::Run([&] { result = SelfVar::ReadVarsFromCTL(); });
  return result;
}

bool TProgram::OpenFolder(const QString& folder) {
  const QString before = QDir::currentPath();
  if (!ChangeTo(folder)) return false;
  if (ReadSettingsAgain() != SelfVar::StartResult::Continue) {
    // The settings of the folder before were read at its start: read again,
    // they stand, and the windows show what they showed.
    (void)ChangeTo(before);
    (void)ReadSettingsAgain();
    return false;
  }
  RememberFolder();
  m_fmRebuild->Edit1()->setText(
      fmRebuildUnit::DefaultTarget(QFile::decodeName(SelfVar::AreaFile.c_str())));
  m_fmEditAreas->WorkspaceChanged();
  m_fmEditLinks->WorkspaceChanged();
  return true;
}

}  // namespace Startup
