#pragma once
// The link editing window, the second main window: every known link, and
// the areas the chosen link is subscribed to with the state of each
// subscription; connects the link to areas, removes it, changes its state.

#include <QMainWindow>
#include <string>
#include <string_view>
#include <vector>

#include "core/SelfVar.h"
#include "ui/linkwindow/EditLinksControls.h"
#include "ui/shared/AreaFileWatcher.h"
#include "ui/shared/ColorSet.h"
#include "ui/shared/EditHistoryActions.h"

namespace LinkCommands {
struct TView;
}
namespace fmColorDefineUnit {
class TfmColorDefine;
}
namespace fmAboutUnit {
class TfmAbout;
}
namespace fmAddAreasUnit {
class TfmAddAreas;
}
namespace fmRebuildUnit {
class TfmRebuild;
}

namespace fmEditLinksUnit {

class TfmEditLinks : public QMainWindow {
  Q_OBJECT

 public:
  // AreaWindow: the window to switch back to, whose closing ends the program.
  TfmEditLinks(ColorSet::TColorSet& colors, QWidget& areaWindow, QWidget* parent = nullptr);
  ~TfmEditLinks() override;

  // The dialogs this window opens, created after it.
  struct TDialogs {
    fmAboutUnit::TfmAbout* about = nullptr;
    fmRebuildUnit::TfmRebuild* rebuild = nullptr;
    fmAddAreasUnit::TfmAddAreas* addAreas = nullptr;
    fmColorDefineUnit::TfmColorDefine* colors = nullptr;
  };
  void SetDialogs(const TDialogs& dialogs) { m_dialogs = dialogs; }

  // Paints both lists in the background colour of the colour set.
  void ApplyListColours();

  // The bytes of the chosen link (empty without one) and of the selected area entries.
  std::string SelectedLink() const;
  std::vector<std::string> SelectedAreaEntries() const;

  const EditLinksControls::TEditLinksControls& Controls() const { return m_c; }

  // The settings were read in another folder: the window shows its area file.
  void WorkspaceChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Undo, Redo and History over the journal.
  TEditHistoryActions* m_history = nullptr;
  void ConnectControls();
  void FormShow();
  // The lists read the area file anew after another program changed it; the
  // chosen link stays chosen while it is known.
  void Reload();
  void WatchAreaFile();
  void linksClick();
  void UpdateActions();
  void AreaConnectExecute();
  void MoveAreaExecute();
  void SetAllClick(int state);
  void RebuldSquishCfg1Click();
  void AboutClick();
  void Colors1Click();
  void SwitchToAreaEdit();
  void LinkStateClick();
  bool areasMouseDown(const QPoint& pos);
  void OpenLinkStateMenu(const QPoint& globalPos);
  // Runs an edit; shows what it returns, or what the file holds after a failure.
  template <typename EditCommand>
  void RunEdit(EditCommand edit);
  // Names the command for the journal and, once it ran, says it in the status bar.
  void SetOrigin(std::string_view name, std::string_view joiner,
                 const std::vector<std::string>& entries, bool marked);
  void ShowCounts();
  void Show(const LinkCommands::TView& view);
  void ShowAreas(const std::vector<std::string>& entries);
  void FormResize();

  ColorSet::TColorSet& m_colors;
  AreaFileWatcher::TAreaFileWatcher* m_fileWatcher = nullptr;
  QWidget& m_areaWindow;
  EditLinksControls::TEditLinksControls m_c;
  TDialogs m_dialogs;
};

}  // namespace fmEditLinksUnit
