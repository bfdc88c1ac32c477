#include "app/Startup.h"

#include <QApplication>
#include <QFile>

#include "core/Reports.h"
#include "ui/CommandGuard.h"
#include "ui/fmAboutUnit.h"
#include "ui/fmAddAreasUnit.h"
#include "ui/fmAddLinksUnit.h"
#include "ui/fmAddSQDUnit.h"
#include "ui/fmAreaConfigUnit.h"
#include "ui/fmColorDefineUnit.h"
#include "ui/fmEditAreasUnit.h"
#include "ui/fmEditLinksUnit.h"
#include "ui/fmEnterTagUnit.h"
#include "ui/fmFilterOptionsUnit.h"
#include "ui/fmRebuildUnit.h"
#include "ui/fmRemoveAreaUnit.h"

namespace Startup {

bool IsUninstallSwitch(const QStringList& arguments) {
  return !arguments.isEmpty() && arguments.front().left(2).toLower() == QStringLiteral("-u");
}

TProgram::TProgram() = default;
TProgram::~TProgram() = default;

std::optional<int> TProgram::Start(const QStringList& arguments) {
  if (IsUninstallSwitch(arguments)) {
    // Shown whether or not there was anything to remove.
    CommandGuard::Run([this] { m_store.Uninstall(); });
    Basic::ShowMsg(kUninstallComplete);
    return 0;
  }
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));

  // 1. The area editing window; its creation reads the settings.
  m_fmEditAreas = std::make_unique<fmEditAreasUnit::TfmEditAreas>(m_store, m_colors);
  if (m_fmEditAreas->FormCreate() == SelfVar::StartResult::EndProgram) {
    m_fmEditAreas.reset();
    return 0;
  }
  // 2. The link editing window, hidden until the area window switches to it.
  m_fmEditLinks = std::make_unique<fmEditLinksUnit::TfmEditLinks>(m_colors, *m_fmEditAreas);
  m_fmEditAreas->SetLinkEditWindow(m_fmEditLinks.get());
  // 3. The colour configuration loads the list colours when it is created.
  CommandGuard::Run([this] { m_store.ReadColors(m_colors); });
  m_fmEditAreas->ApplyListColours();
  m_fmEditLinks->ApplyListColours();
  m_fmColorDefine = new fmColorDefineUnit::TfmColorDefine(m_fmEditAreas.get());
  m_fmEditAreas->SetColorDialog(m_fmColorDefine);
  // 4. The About box.
  m_fmAbout = std::make_unique<fmAboutUnit::TfmAbout>();
  m_fmEditAreas->SetAboutBox(m_fmAbout.get());
  // 5. Select file to add.
  m_fmAddSQDfile = std::make_unique<fmAddSQDUnit::TfmAddSQDfile>(m_colors);
  // 6. Add .SQD file to base.
  m_fmEnterTag = std::make_unique<fmEnterTagUnit::TfmEnterTag>();
  // 7. The rebuild dialog, its name beside the area file.
  m_fmRebuild = std::make_unique<fmRebuildUnit::TfmRebuild>(
      fmRebuildUnit::DefaultTarget(QFile::decodeName(SelfVar::AreaFile.c_str())));
  m_fmEditAreas->SetRebuildDialog(m_fmRebuild.get());
  // 8. Remove area.
  m_fmDelEcho = std::make_unique<fmRemoveAreaUnit::TfmDelEcho>();
  // 9. The area configuration dialog.
  m_fmAreaconfig = new fmAreaConfigUnit::TfmAreaconfig(m_fmEditAreas.get());
  m_fmEditAreas->SetAreaConfigDialog(m_fmAreaconfig);
  // 10. Select link(s) to add.
  m_fmAddLinks = std::make_unique<fmAddLinksUnit::TfmAddLinks>(m_colors);
  // 11. Filter options.
  m_fmFilterOptions =
      std::make_unique<fmFilterOptionsUnit::TfmFilterOptions>(*m_fmAddLinks, m_fmEditAreas.get());
  m_fmEditAreas->SetFilterOptionsDialog(m_fmFilterOptions.get());
  m_fmEditAreas->SetDialogs(
      {m_fmAddSQDfile.get(), m_fmEnterTag.get(), m_fmDelEcho.get(), m_fmAddLinks.get()});
  // 12. The areas to connect a link to.
  m_fmAddAreas = std::make_unique<fmAddAreasUnit::TfmAddAreas>();
  m_fmEditLinks->SetDialogs({m_fmAbout.get(), m_fmRebuild.get(), m_fmAddAreas.get()});
  // The dialogs speak in the main windows' font, which their layouts are made for.
  for (QWidget* dialog :
       std::initializer_list<QWidget*>{m_fmAbout.get(), m_fmRebuild.get(), m_fmAddAreas.get()}) {
    dialog->setFont(m_fmEditAreas->font());
  }
  return std::nullopt;
}

void TProgram::ShowMainWindow() { m_fmEditAreas->show(); }

int Run(QApplication& application, const QStringList& arguments,
        const std::function<void(TProgram&)>& afterShow) {
  TProgram program;
  if (const std::optional<int> exitCode = program.Start(arguments)) return *exitCode;
  program.ShowMainWindow();
  if (afterShow) afterShow(program);
  return application.exec();
}

}  // namespace Startup
