#include "app/Startup.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <cerrno>
#include <cstring>

#include "app/CommandLine.h"
#include "core/BuildVersion.h"
#include "core/FileSys.h"
#include "core/Reports.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmAboutUnit.h"
#include "ui/dialogs/fmAddAreasUnit.h"
#include "ui/dialogs/fmAddLinksUnit.h"
#include "ui/dialogs/fmAddSQDUnit.h"
#include "ui/dialogs/fmAreaConfigUnit.h"
#include "ui/dialogs/fmColorDefineUnit.h"
#include "ui/dialogs/fmEnterTagUnit.h"
#include "ui/dialogs/fmFilterOptionsUnit.h"
#include "ui/dialogs/fmRebuildUnit.h"
#include "ui/dialogs/fmRemoveAreaUnit.h"
#include "ui/linkwindow/fmEditLinksUnit.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/WindowPlace.h"

namespace Startup {
namespace {

int Uninstall(std::ostream& out) {
  SettingsStore::TSettingsStore store;
  bool removed = false;
  // Shown whether or not there was anything to remove.
  CommandGuard::Run([&] { removed = store.Uninstall(); });
  const std::string location = store.Location().toStdString();
  if (removed) {
    out << "Removed " << SettingsStore::kRootKey << " from " << location << '\n';
  } else {
    out << "No settings in " << location << '\n';
  }
  out << kUninstallComplete << '\n';
  return 0;
}

bool VarsCtlHere() { return FileSys::FileExists(SelfVar::VarsCtlPath()); }

}  // namespace

bool ChangeTo(const QString& directory) {
  if (::chdir(QFile::encodeName(directory).constData()) == 0) return true;
  Basic::ShowGeneralError("Cannot change to " + directory.toStdString() + ": " +
                          std::strerror(errno));
  return false;
}

std::optional<int> AnswerOnTerminal(const QStringList& arguments, std::ostream& out,
                                    std::ostream& err) {
  const CommandLine::TParsed parsed = CommandLine::Parse(arguments);
  if (!parsed.error.isEmpty()) {
    err << "velkoran: " << parsed.error.toLocal8Bit().toStdString() << "\n\n";
    CommandLine::PrintUsage(err);
    return CommandLine::kUsageError;
  }
  if (parsed.uninstall) return Uninstall(out);
  if (parsed.help) {
    CommandLine::PrintUsage(out);
    return 0;
  }
  if (parsed.version) {
    out << "velkoran " << BuildVersion::kVersionText << '\n';
    return 0;
  }
  return std::nullopt;
}

std::optional<QString> DirectoryArgument(const QStringList& arguments) {
  return CommandLine::Parse(arguments).directory;
}

QString ChooseFolderByDialog() {
  return QFileDialog::getExistingDirectory(
      nullptr, QStringLiteral("Select the folder that holds vars.ctl"), QDir::homePath());
}

TProgram::TProgram(FolderChooser chooseFolder) : m_chooseFolder(std::move(chooseFolder)) {}
TProgram::~TProgram() = default;

// A folder named on the command line is where the program works; else a
// start from the desktop menu (in the home folder) goes to the last one.
bool TProgram::EnterWorkingFolder(const std::optional<QString>& directory) {
  if (directory) return ChangeTo(*directory);
  if (VarsCtlHere()) return true;
  QString remembered;
  CommandGuard::Run([&] { remembered = m_store.ReadStartDirectory(); });
  // A remembered folder that is gone is no failure: the start asks for one.
  if (!remembered.isEmpty()) (void)!::chdir(QFile::encodeName(remembered).constData());
  return true;
}

// 1. The area editing window; its creation reads the settings. Only a missing
// vars.ctl can be mended here: by choosing its folder, until Cancel.
bool TProgram::CreateEditAreas(bool folderNamed) {
  for (;;) {
    m_fmEditAreas = std::make_unique<fmEditAreasUnit::TfmEditAreas>(m_store, m_colors);
    if (m_fmEditAreas->FormCreate() == SelfVar::StartResult::Continue) break;
    m_fmEditAreas.reset();
    if (folderNamed || VarsCtlHere()) return false;
    const QString chosen = m_chooseFolder ? m_chooseFolder() : QString();
    if (chosen.isEmpty() || !ChangeTo(chosen)) return false;
  }
  RememberFolder();
  return true;
}

std::optional<int> TProgram::Start(const QStringList& arguments) {
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  const std::optional<QString> directory = DirectoryArgument(arguments);
  if (!EnterWorkingFolder(directory)) return kStartFailed;

  if (!CreateEditAreas(directory.has_value())) return kStartFailed;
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
  m_fmEditLinks->SetDialogs(
      {m_fmAbout.get(), m_fmRebuild.get(), m_fmAddAreas.get(), m_fmColorDefine});
  // The dialogs speak in the main windows' font, which their layouts are made for.
  for (QWidget* dialog :
       std::initializer_list<QWidget*>{m_fmAbout.get(), m_fmRebuild.get(), m_fmAddAreas.get()}) {
    dialog->setFont(m_fmEditAreas->font());
  }
  // Each window where it was when the program last ended.
  CommandGuard::Run([this] {
    WindowPlace::Restore(*m_fmEditAreas, m_store);
    WindowPlace::Restore(*m_fmEditLinks, m_store);
  });
  m_fmEditAreas->SetFolderOpener([this](const QString& folder) {
    const QString chosen = !folder.isEmpty() ? folder
                           : m_chooseFolder  ? m_chooseFolder()
                                             : QString();
    if (!chosen.isEmpty()) OpenFolder(chosen);
  });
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
