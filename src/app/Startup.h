#pragma once
// The program entry up to the event loop: the uninstall switch, the
// application title, and the windows created once each, in a fixed order.

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "ui/ColorSet.h"
#include "ui/SettingsStore.h"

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

namespace Startup {

// A first argument beginning with "-u" in any case (-u, -U, -uninstall).
bool IsUninstallSwitch(const QStringList& arguments);

class TProgram {
 public:
  TProgram();
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // Arguments without the program's name. Returns the exit code when the
  // program ends here (uninstall, or settings that end it, already reported);
  // nothing when the windows exist and the event loop is to run.
  std::optional<int> Start(const QStringList& arguments);

  // The event loop's first act: the main window appears (and loads its lists).
  void ShowMainWindow();

  fmEditAreasUnit::TfmEditAreas* EditAreas() const { return m_fmEditAreas.get(); }
  fmEditLinksUnit::TfmEditLinks* EditLinks() const { return m_fmEditLinks.get(); }
  fmAboutUnit::TfmAbout* About() const { return m_fmAbout.get(); }
  fmRebuildUnit::TfmRebuild* RebuildDialog() const { return m_fmRebuild.get(); }
  fmAddAreasUnit::TfmAddAreas* AddAreas() const { return m_fmAddAreas.get(); }
  const ColorSet::TColorSet& Colors() const { return m_colors; }
  fmAreaConfigUnit::TfmAreaconfig* AreaConfig() const { return m_fmAreaconfig; }

 private:
  SettingsStore::TSettingsStore m_store;
  ColorSet::TColorSet m_colors;
  std::unique_ptr<fmEditAreasUnit::TfmEditAreas> m_fmEditAreas;
  // The dialogs belong to the area window and go with it.
  fmAreaConfigUnit::TfmAreaconfig* m_fmAreaconfig = nullptr;
  std::unique_ptr<fmEditLinksUnit::TfmEditLinks> m_fmEditLinks;  // 2
  std::unique_ptr<fmAboutUnit::TfmAbout> m_fmAbout;              // 4
  std::unique_ptr<fmRebuildUnit::TfmRebuild> m_fmRebuild;        // 7
  std::unique_ptr<fmAddAreasUnit::TfmAddAreas> m_fmAddAreas;     // 12
};

// Start, then the event loop until the main window closes; the exit code.
// AfterShow, when given, runs once the main window is shown.
int Run(QApplication& application, const QStringList& arguments,
        const std::function<void(TProgram&)>& afterShow = {});

inline constexpr const char* kApplicationTitle = "Velkoran";
inline constexpr const char* kUninstallComplete = "Uninstall complete";

}  // namespace Startup
