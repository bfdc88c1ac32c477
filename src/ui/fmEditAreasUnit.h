#pragma once
// The area editing window, the program's main window: every echo area of the
// area file by tag, the links of the selected areas with their states, and
// the entry to every area and link command.

#include <QMainWindow>
#include <string>
#include <vector>

#include "core/SelfVar.h"
#include "ui/ColorSet.h"
#include "ui/EditAreasControls.h"

class QListWidgetItem;

namespace SettingsStore {
class TSettingsStore;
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
  std::vector<std::string> SelectedLinks() const;

  bool SortLinkList() const;
  const EditAreasControls::TEditAreasControls& Controls() const { return m_c; }
  // The window that "To LinkEdit" switches to; nothing happens without one.
  void SetLinkEditWindow(QWidget* window) { m_linkEditWindow = window; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectControls();
  void EchosClick();
  void UpdateActions();
  void FilterSwitchClick(bool on);
  void SortLinkList1Click();
  void ToolButton12Click();
  void LinkStateClick();
  bool linksMouseDown(const QPoint& pos);
  void linksContextKey();
  void FormResize();
  void FormClose();
  void SetAreaCount();
  void SetLinkCount();
  std::vector<int> SelectedRows(const class QListWidget& list) const;

  SettingsStore::TSettingsStore& m_store;
  ColorSet::TColorSet& m_colors;
  EditAreasControls::TEditAreasControls m_c;
  std::vector<std::string> m_savedAreaSelection;
  QWidget* m_linkEditWindow = nullptr;
};

}  // namespace fmEditAreasUnit
