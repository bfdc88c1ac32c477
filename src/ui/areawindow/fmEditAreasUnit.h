#pragma once
// The area editing window, the program's main window: every echo area of the
// area file by tag, the links of the selected areas with their states, and
// the entry to every area and link command.

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/SelfVar.h"
#include "ui/areawindow/EditAreasControls.h"
#include "ui/shared/AreaFileWatcher.h"
#include "ui/shared/ColorSet.h"
#include "ui/shared/EditHistoryActions.h"

class QAbstractItemView;
class QDialog;
class QListWidgetItem;

namespace AreaListDelegate {
class TAreaListDelegate;
}
namespace fmAreaConfigUnit {
class TfmAreaconfig;
}
namespace fmColorDefineUnit {
class TfmColorDefine;
}
namespace fmFilterOptionsUnit {
class TfmFilterOptions;
}

namespace SettingsStore {
class TSettingsStore;
}
namespace fmRebuildUnit {
class TfmRebuild;
}
namespace fmAddLinksUnit {
class TfmAddLinks;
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

namespace fmEditAreasUnit {

class TfmEditAreas : public QMainWindow {
  Q_OBJECT

 public:
  TfmEditAreas(SettingsStore::TSettingsStore& store, ColorSet::TColorSet& colors,
               QWidget* parent = nullptr);
  ~TfmEditAreas() override;

  // Reads the settings and the display options. EndProgram when the settings
  // ended the program (already reported); the window must not be shown then.
  SelfVar::StartResult FormCreate();

  // Clears and refills both lists from the area file.
  void ReloadAreaList();
  // The lists read the area file anew, the selection kept by tag: after a
  // change by another program, or F5.
  void Reload();
  // Refills the link list, its count and the status line from the selection.
  void ShowLinksOfSelection();
  void SaveAreaSelection();
  void RestoreAreaSelection();
  // Turns the filter view on or off as its two switches do.
  void SetFilterView(bool on);
  // Paints both lists in the background colour of the colour set.
  void ApplyListColours();

  // The bytes of the selected tags and links, in list order.
  std::vector<std::string> SelectedTags() const;
  // The same, shared with the list's model when they are all its areas.
  std::shared_ptr<const std::vector<std::string>> SharedSelectedTags() const;
  std::vector<std::string> SelectedLinks() const;

  bool SortLinkList() const;
  const EditAreasControls::TEditAreasControls& Controls() const { return m_c; }
  // The window that "To LinkEdit" switches to; nothing happens without one.
  void SetLinkEditWindow(QWidget* window) { m_linkEditWindow = window; }
  // The dialogs of "Rebuild Squish.cfg..." and "About Velkoran...".
  void SetRebuildDialog(fmRebuildUnit::TfmRebuild* dialog) { m_rebuildDialog = dialog; }
  void SetAboutBox(QDialog* box) { m_aboutBox = box; }

  // The dialogs of the area and link commands, created once by the entry; a
  // command whose dialog is not given does nothing.
  struct TDialogs {
    fmAddSQDUnit::TfmAddSQDfile* AddSQDfile = nullptr;
    fmEnterTagUnit::TfmEnterTag* EnterTag = nullptr;
    fmRemoveAreaUnit::TfmDelEcho* DelEcho = nullptr;
    fmAddLinksUnit::TfmAddLinks* AddLinks = nullptr;
  };
  void SetDialogs(const TDialogs& dialogs) { m_dialogs = dialogs; }

  // The area configuration dialog that "Area configuration..." opens.
  void SetAreaConfigDialog(fmAreaConfigUnit::TfmAreaconfig* dialog);
  // Configures the selected areas in the dialog; anything but OK undoes its writes.
  void AreaConfigExecute();
  // The colour dialog that "Colors..." opens.
  void SetColorDialog(fmColorDefineUnit::TfmColorDefine* dialog);
  // The picked colours become the colour set on OK; Cancel leaves it.
  void Colors1Click();
  // The filter options dialog that "Filter options..." opens.
  void SetFilterOptionsDialog(fmFilterOptionsUnit::TfmFilterOptions* dialog);
  // Edits the filter rules, then reloads the area list with the selection kept.
  void Filteroptions1Click();

  // What "Open folder..." (with an empty folder: asks for one) and the
  // recent folders of the File menu run.
  void SetFolderOpener(std::function<void(const QString& folder)> open) {
    m_openFolder = std::move(open);
  }
  // The recent folders of the File menu, the latest first.
  void ShowRecentFolders(const QStringList& folders);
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
  void EchosClick();
  void UpdateActions();
  void FilterSwitchClick(bool on);
  void SortLinkList1Click();
  void ToolButton12Click();
  void LinkStateClick();
  void RebuildSquishcfg1Click();
  void AboutVelkoran1Click();
  bool linksMouseDown(const QPoint& pos);
  void linksContextKey();
  void FormResize();
  int LinkListWidth(int windowWidth) const;
  void FormClose();
  void SetAreaCount();
  void SetLinkCount();
  std::vector<int> SelectedRows(const QAbstractItemView& list) const;
  std::vector<std::string> TagsOfRows(const std::vector<int>& rows) const;

  // The keys, the find field and the status-bar feedback (EditAreasKeys.cpp).
  void ConnectKeys();
  void FindChanged();
  bool FindFieldKey(int key);
  void FocusAreaList();
  void ShowFeedback(const QString& text);
  void ShowTitle();

  // The workspace (EditAreasWorkspace.cpp): what the settings enable, and
  // the watch on the area file they name.
  void ApplySettings();
  void WatchAreaFile();

  // The area and link commands (EditAreasCommands.cpp).
  void ConnectCommands();
  void ToolButton1Click();
  void ToolButton4Click();
  void ToolButton8Click();
  void RemoveLinkExecute();
  void SetAllClick(int state);
  // Selects the links of Addresses; the link of Current becomes the current one.
  void SelectLinksByAddress(const std::vector<std::string>& addresses,
                            const std::string& current = {});
  void InsertArea(const std::string& tag);

  SettingsStore::TSettingsStore& m_store;
  ColorSet::TColorSet& m_colors;
  EditAreasControls::TEditAreasControls m_c;
  // The tags of the selected areas, kept across a reload.
  std::unordered_set<std::string> m_savedAreaSelection;
  AreaListDelegate::TAreaListDelegate* m_areaDelegate = nullptr;
  // Reads the areas' links in idle time after a reload, a step at a time,
  // so that selecting many areas finds them read.
  QTimer m_readAhead;
  QWidget* m_linkEditWindow = nullptr;
  AreaFileWatcher::TAreaFileWatcher* m_fileWatcher = nullptr;
  fmAreaConfigUnit::TfmAreaconfig* m_fmAreaconfig = nullptr;
  fmColorDefineUnit::TfmColorDefine* m_fmColorDefine = nullptr;
  fmFilterOptionsUnit::TfmFilterOptions* m_fmFilterOptions = nullptr;
  // The transit marks of the listed areas from TransitAreaList.
  void MarkTransitAreas();
  fmRebuildUnit::TfmRebuild* m_rebuildDialog = nullptr;
  QDialog* m_aboutBox = nullptr;
  TDialogs m_dialogs;
  std::function<void(const QString&)> m_openFolder;
  std::vector<QAction*> m_recentItems;
};

}  // namespace fmEditAreasUnit
