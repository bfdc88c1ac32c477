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

#include "ui/ColorSet.h"
#include "ui/SettingsStore.h"

class QApplication;

namespace fmEditAreasUnit {
class TfmEditAreas;
}

namespace Startup {

// A first argument beginning with "-u" in any case (-u, -U, -uninstall).
bool IsUninstallSwitch(const QStringList& arguments);

// What needs no window, so no display: --help and --version print their
// text; the uninstall switch removes the settings and prints what it removed.
// The exit code when the program ends here.
std::optional<int> AnswerOnTerminal(const QStringList& arguments, std::ostream& out);

// The folder -C DIR (-CDIR, --directory DIR, --directory=DIR) names, if any.
std::optional<QString> DirectoryArgument(const QStringList& arguments);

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
  const ColorSet::TColorSet& Colors() const { return m_colors; }

 private:
  bool EnterWorkingFolder(const std::optional<QString>& directory);
  bool CreateEditAreas(bool folderNamed);

  FolderChooser m_chooseFolder;
  SettingsStore::TSettingsStore m_store;
  ColorSet::TColorSet m_colors;
  std::unique_ptr<fmEditAreasUnit::TfmEditAreas> m_fmEditAreas;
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
