// The commands of the area window that change the area file: adding,
// removing and setting links over the selection, adding a message base as an
// area, and removing areas. Each reads the area file once and rewrites it at
// most once through the model's routines, and shows its reports in one box.

#include <QAction>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>
#include <unordered_set>

#include "core/SelfVar.h"
#include "core/Words.h"
#include "maintenance/AreaAppend.h"
#include "maintenance/AreaSub.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"
#include "model/SubscriptionEdits.h"
#include "ui/areawindow/AreaListDelegate.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmAddLinksUnit.h"
#include "ui/dialogs/fmAddSQDUnit.h"
#include "ui/dialogs/fmEnterTagUnit.h"
#include "ui/dialogs/fmRemoveAreaUnit.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/ReportBatch.h"

namespace fmEditAreasUnit {
namespace {

using CommandGuard::Guarded;
using Kind = Squish::LineEdit::Kind;

// One pass over every pair: one read, at most one rewrite.
void EditPairs(Kind kind, const std::vector<std::string>& tags,
               const std::vector<std::string>& links, int state = 0) {
  Squish::ApplyLineEdits(Squish::LinkCommandEdits(kind, tags, links, state));
}

}  // namespace

void TfmEditAreas::ConnectCommands() {
  const auto& c = m_c;
  connect(c.ToolButton1, &QToolButton::clicked, this, Guarded([this] { ToolButton1Click(); }));
  connect(c.Menu.Removearea1, &QAction::triggered, this, Guarded([this] { ToolButton4Click(); }));
  connect(c.Menu.Addlinkstoareas1, &QAction::triggered, this,
          Guarded([this] { ToolButton8Click(); }));
  connect(c.Popup.RemoveLink, &QAction::triggered, this, Guarded([this] { RemoveLinkExecute(); }));
  connect(c.Menu.Removelinksfromareas1, &QAction::triggered, this,
          Guarded([this] { RemoveLinkExecute(); }));
  for (QAction* item : {c.Popup.SetNormal1, c.Popup.SetRO1, c.Popup.SetWO1, c.Popup.SetROWOxynode1,
                        c.Popup.SetDisconnect1}) {
    connect(item, &QAction::triggered, this,
            Guarded([this, item] { SetAllClick(item->data().toInt()); }));
  }
}

void TfmEditAreas::ToolButton8Click() {
  const std::vector<std::string> tags = SelectedTags();
  if (m_dialogs.AddLinks == nullptr || tags.empty()) return;
  std::vector<std::string> shown;
  for (int row = 0; row < m_c.links->count(); ++row) {
    shown.push_back(Cp1251::BytesOf(*m_c.links->item(row)));
  }
  m_dialogs.AddLinks->SetLinks(Squish::GetKnownLinks(&shown));
  const auto chosen = m_dialogs.AddLinks->Choose(this);
  if (!chosen || chosen->empty()) return;
  // The reports of the edits and of the refresh after them, in one box.
  const ReportBatch::TReportBatch batch;
  EditPairs(Kind::AddLink, tags, *chosen);
  ShowLinksOfSelection();
}

void TfmEditAreas::RemoveLinkExecute() {
  const std::vector<std::string> tags = SelectedTags();
  const std::vector<std::string> links = SelectedLinks();
  if (tags.empty() || links.empty()) return;
  const ReportBatch::TReportBatch batch;
  EditPairs(Kind::RemoveLink, tags, links);
  ShowLinksOfSelection();
}

void TfmEditAreas::SetAllClick(int state) {
  const std::vector<std::string> tags = SelectedTags();
  const std::vector<std::string> links = SelectedLinks();
  if (tags.empty() || links.empty()) return;
  const ReportBatch::TReportBatch batch;
  EditPairs(Kind::SetLinkState, tags, links, state);
  std::vector<std::string> addresses;
  for (const std::string& link : links) addresses.emplace_back(Squish::WithoutMark(link));
  ShowLinksOfSelection();
  SelectLinksByAddress(addresses);
}

void TfmEditAreas::SelectLinksByAddress(const std::vector<std::string>& addresses) {
  std::unordered_set<std::string> keys;
  for (const std::string& address : addresses) keys.insert(TFUnit::LowerCase(address));
  for (int row = 0; row < m_c.links->count(); ++row) {
    QListWidgetItem& item = *m_c.links->item(row);
    const std::string entry = Cp1251::BytesOf(item);
    if (keys.count(TFUnit::LowerCase(Squish::WithoutMark(entry))) > 0) item.setSelected(true);
  }
}

void TfmEditAreas::ToolButton1Click() {
  if (m_dialogs.AddSQDfile == nullptr || m_dialogs.EnterTag == nullptr) return;
  std::vector<std::string> unused;
  {
    // The bases left out are told of in one box, before the choice.
    const ReportBatch::TReportBatch batch;
    unused = AreaSub::GetUnusedSQDFiles(Squish::LoadAreaFile());
  }
  const auto base = m_dialogs.AddSQDfile->Choose(unused, this);
  if (!base) return;
  // A refused tag (one an area has) asks again, the text kept; nothing is written.
  for (;;) {
    const auto typed = m_dialogs.EnterTag->AskTag(this);
    if (!typed) return;
    const std::string tag = TFUnit::UpperCase(TFUnit::Trim(*typed));
    AreaAppend::Refusal refusal = AreaAppend::Refusal::None;
    // Read after the dialogs: what changed in the file meanwhile is kept.
    Squish::AreaFileImage image = Squish::LoadAreaFile();
    if (AreaAppend::AppendArea(image, tag, *base, &refusal)) {
      InsertArea(tag);
      return;
    }
    if (refusal != AreaAppend::Refusal::Tag) return;
  }
}

void TfmEditAreas::InsertArea(const std::string& tag) {
  // The place the reload would give it: folded order, after equal tags.
  const std::string key = TFUnit::LowerCase(tag);
  int row = m_c.Echos->count();
  while (row > 0 && key < TFUnit::LowerCase(Cp1251::BytesOf(*m_c.Echos->item(row - 1)))) --row;
  m_c.Echos->insertItem(row, Cp1251::MakeItem(tag));
  SetAreaCount();
}

void TfmEditAreas::ToolButton4Click() {
  if (m_dialogs.DelEcho == nullptr) return;
  const std::vector<int> rows = SelectedRows(*m_c.Echos);
  if (rows.empty()) return;
  const auto deleteFiles = m_dialogs.DelEcho->Confirm(this);
  if (!deleteFiles) return;
  // From the last selected area to the first, as the list is walked.
  std::vector<std::string> tags;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    tags.push_back(Cp1251::BytesOf(*m_c.Echos->item(*row)));
  }
  const ReportBatch::TReportBatch batch;
  AreaSub::ProcessDelEchos(tags, *deleteFiles);
  // The file is rewritten: now the areas leave the list.
  std::unordered_set<std::string> removed;
  for (const std::string& tag : tags) removed.insert(TFUnit::UpperCase(tag));
  auto& transit = SelfVar::TransitAreaList;
  transit.erase(
      std::remove_if(transit.begin(), transit.end(),
                     [&](const std::string& t) { return removed.count(TFUnit::UpperCase(t)) > 0; }),
      transit.end());
  {
    const QSignalBlocker blockAreas(m_c.Echos);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) delete m_c.Echos->takeItem(*row);
  }
  SetAreaCount();
  ShowLinksOfSelection();
}

}  // namespace fmEditAreasUnit
