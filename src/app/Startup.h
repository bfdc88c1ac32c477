#pragma once
// The program entry up to the event loop: the answers on the terminal
// (--help, --version, the uninstall switch), the working folder, the
// application title, and the windows created once each, in a fixed order.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "core/SelfVar.h"
#include "ui/shared/ColorSet.h"
#include "ui/shared/SettingsStore.h"

class QApplication;

namespace fmEditAreasUnit {
class TfmEditAreas;
}
namespace fmAreaConfigUnit {
class TfmAreaconfig;
}
namespace fmEditLinksUnit {
class TfmEditLinks;
}
namespace fmAboutUnit {
class TfmAbout;
}
namespace fmRebuildUnit {
class TfmRebuild;
}
namespace fmAddAreasUnit {
class TfmAddAreas;
}
namespace fmColorDefineUnit {
class TfmColorDefine;
}
namespace fmFilterOptionsUnit {
class TfmFilterOptions;
}
namespace fmAddSQDUnit {
class TfmAddSQDfile;
}
namespace fmEnterTagUnit {
class TfmEnterTag;
}
namespace fmRemoveAreaUnit {
class TfmDelEcho;
}
namespace fmAddLinksUnit {
class TfmAddLinks;
}

namespace Startup {

// What needs no window, so no display: a wrong command line is refused with
// the usage on Err (exit code 2); --help and --version print their text; the
// uninstall switch removes the settings and prints what it removed. The exit
// code when the program ends here.
std::optional<int> AnswerOnTerminal(const QStringList& arguments, std::ostream& out,
                                    std::ostream& err);

// The folder -C DIR (-CDIR, --directory DIR, --directory=DIR) names, if any.
std::optional<QString> DirectoryArgument(const QStringList& arguments);

// Makes Directory the working folder; a report and false when it cannot.
bool ChangeTo(const QString& directory);

// Asks for the folder that holds vars.ctl; empty when the user cancels.
using FolderChooser = std::function<QString()>;
QString ChooseFolderByDialog();

class TProgram {
 public:
  explicit TProgram(FolderChooser chooseFolder = ChooseFolderByDialog);
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // Arguments without the program's name. Returns the exit code when the
  // program ends here (settings that end it, already reported: non-zero);
  // nothing when the windows exist and the event loop is to run.
  std::optional<int> Start(const QStringList& arguments);

  // The event loop's first act: the main window appears (and loads its lists).
  void ShowMainWindow();

  fmEditAreasUnit::TfmEditAreas* EditAreas() const { return m_fmEditAreas.get(); }
  fmEditLinksUnit::TfmEditLinks* EditLinks() const { return m_fmEditLinks.get(); }
  fmAboutUnit::TfmAbout* About() const { return m_fmAbout.get(); }
  fmRebuildUnit::TfmRebuild* RebuildDialog() const { return m_fmRebuild.get(); }
  fmAddAreasUnit::TfmAddAreas* AddAreas() const { return m_fmAddAreas.get(); }
  fmAddLinksUnit::TfmAddLinks* AddLinks() const { return m_fmAddLinks.get(); }
  const ColorSet::TColorSet& Colors() const { return m_colors; }
  fmAreaConfigUnit::TfmAreaconfig* AreaConfig() const { return m_fmAreaconfig; }
  fmColorDefineUnit::TfmColorDefine* ColorDefine() const { return m_fmColorDefine; }
  fmFilterOptionsUnit::TfmFilterOptions* FilterOptions() const { return m_fmFilterOptions.get(); }

  // Works in Folder from now on (File, "Open folder..." and the recent
  // folders): its vars.ctl read, both windows showing its area file. When
  // the settings there fail (reported), the program stays where it was.
  bool OpenFolder(const QString& folder);

 private:
  bool EnterWorkingFolder(const std::optional<QString>& directory);
  bool CreateEditAreas(bool folderNamed);
  // The working folder becomes the start's folder and the first recent one.
  void RememberFolder();
  // Reads vars.ctl of the working folder afresh, the filter view kept.
  SelfVar::StartResult ReadSettingsAgain();

  FolderChooser m_chooseFolder;
  SettingsStore::TSettingsStore m_store;
  ColorSet::TColorSet m_colors;
  std::unique_ptr<fmEditAreasUnit::TfmEditAreas> m_fmEditAreas;
  std::unique_ptr<fmFilterOptionsUnit::TfmFilterOptions> m_fmFilterOptions;  // 11
  // The dialogs belong to the area window and go with it.
  fmColorDefineUnit::TfmColorDefine* m_fmColorDefine = nullptr;
  fmAreaConfigUnit::TfmAreaconfig* m_fmAreaconfig = nullptr;
  std::unique_ptr<fmEditLinksUnit::TfmEditLinks> m_fmEditLinks;  // 2
  std::unique_ptr<fmAboutUnit::TfmAbout> m_fmAbout;              // 4
  std::unique_ptr<fmRebuildUnit::TfmRebuild> m_fmRebuild;        // 7
  std::unique_ptr<fmAddAreasUnit::TfmAddAreas> m_fmAddAreas;     // 12
  std::unique_ptr<fmAddSQDUnit::TfmAddSQDfile> m_fmAddSQDfile;   // 5
  std::unique_ptr<fmEnterTagUnit::TfmEnterTag> m_fmEnterTag;     // 6
  std::unique_ptr<fmRemoveAreaUnit::TfmDelEcho> m_fmDelEcho;     // 8
  std::unique_ptr<fmAddLinksUnit::TfmAddLinks> m_fmAddLinks;     // 10
};

// Start, then the event loop until the main window closes; the exit code.
// AfterShow, when given, runs once the main window is shown.
int Run(QApplication& application, const QStringList& arguments,
        const std::function<void(TProgram&)>& afterShow = {});

inline constexpr const char* kApplicationTitle = "Velkoran";
inline constexpr const char* kUninstallComplete = "Uninstall complete";
// The exit code of a start that ended with a report.
inline constexpr int kStartFailed = 1;

}  // namespace Startup
