// The commands of the area window that open its dialogs.

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <cmath>

#include "ui/areawindow/AreaCommands.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmAreaConfigUnit.h"
#include "ui/dialogs/fmColorDefineUnit.h"
#include "ui/dialogs/fmFilterOptionsUnit.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/CommandText.h"

namespace fmEditAreasUnit {

void TfmEditAreas::SetAreaConfigDialog(fmAreaConfigUnit::TfmAreaconfig* dialog) {
  m_fmAreaconfig = dialog;
  connect(m_c.Menu.AreaConfig, &QAction::triggered, this,
          [this] { CommandGuard::Run([this] { AreaConfigExecute(); }); });
}

void TfmEditAreas::AreaConfigExecute() {
  const std::vector<std::string> tags = SelectedTags();
  if (m_fmAreaconfig == nullptr || tags.empty()) return;
  // Every control of the dialog writes at once: the origin holds for all of them.
  CommandText::SetOrigin("Area configuration", tags);
  QProgressBar& progress = *m_c.ProgressBar1;
  progress.setValue(0);
  // The bar takes the row of the find field while it is shown.
  m_c.FindEdit->hide();
  progress.show();
  const bool filled = CommandGuard::Run([&] {
    m_fmAreaconfig->Fill(tags, [&progress](std::size_t k, std::size_t n) {
      const int percent =
          static_cast<int>(std::lround(100.0 * static_cast<double>(k) / static_cast<double>(n)));
      // Painted at once, at most a hundred times, so the bar moves during a long fold.
      if (percent != progress.value()) {
        progress.setValue(percent);
        progress.repaint();
      }
    });
  });
  progress.hide();
  m_c.FindEdit->show();
  if (!filled) return;
  if (m_fmAreaconfig->exec() != QDialog::Accepted) {
    CommandGuard::Run([this] { m_fmAreaconfig->UndoChanges(); });
    ShowFeedback(QStringLiteral("Area configuration cancelled: the area file is as before"));
    return;
  }
  ShowFeedback(QStringLiteral("Configured %1").arg(CommandText::Count(tags.size(), "area")));
  // "Visible (not transit)" may have changed what is transit.
  CommandGuard::Run([] { AreaCommands::RebuildTransitList(); });
  MarkTransitAreas();
  m_c.Echos->Areas().ForgetDetails();
  ShowLinksOfSelection();
}

void TfmEditAreas::MarkTransitAreas() {
  m_c.Echos->Areas().SetTransitKeys(AreaCommands::TransitKeys());
  m_c.Echos->viewport()->update();
}

void TfmEditAreas::SetColorDialog(fmColorDefineUnit::TfmColorDefine* dialog) {
  m_fmColorDefine = dialog;
  connect(m_c.Menu.Colors1, &QAction::triggered, this,
          [this] { CommandGuard::Run([this] { Colors1Click(); }); });
}

void TfmEditAreas::Colors1Click() {
  if (m_fmColorDefine == nullptr || !m_fmColorDefine->Edit(m_colors, *this)) return;
  ApplyListColours();
  if (m_c.Echos->selectionModel()->hasSelection()) ShowLinksOfSelection();
  m_c.Echos->viewport()->update();
}

void TfmEditAreas::SetFilterOptionsDialog(fmFilterOptionsUnit::TfmFilterOptions* dialog) {
  m_fmFilterOptions = dialog;
  connect(m_c.Menu.Filteroptions1, &QAction::triggered, this,
          [this] { CommandGuard::Run([this] { Filteroptions1Click(); }); });
}

void TfmEditAreas::Filteroptions1Click() {
  if (m_fmFilterOptions == nullptr) return;
  m_fmFilterOptions->Execute(m_colors);
  // The rules stay in force however the dialog closed, filter view on or off.
  SaveAreaSelection();
  ReloadAreaList();
  RestoreAreaSelection();
  ShowLinksOfSelection();
}

}  // namespace fmEditAreasUnit
