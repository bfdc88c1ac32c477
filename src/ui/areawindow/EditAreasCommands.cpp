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
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmAddLinksUnit.h"
#include "ui/dialogs/fmAddSQDUnit.h"
#include "ui/dialogs/fmEnterTagUnit.h"
#include "ui/dialogs/fmRemoveAreaUnit.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/CommandText.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/ReportBatch.h"

namespace fmEditAreasUnit {
namespace {

using CommandGuard::Guarded;
using Kind = Squish::LineEdit::Kind;

// One pass over every pair: one read, at most one rewrite.
void EditPairs(Kind kind, const std::vector<std::string>& tags,
               const std::vector<std::string>& links, int state = 0) {
  // Only SetAllClick passes a state; adding and removing leave it at 0.
  Squish::ApplyLineEdits(Squish::LinkCommandEdits(kind, tags, links, state));
}

// The entries without their marks, in the same order. The commands use these for their texts and
// for finding links again, while the edits get the entries as they were selected.
std::vector<std::string> Addresses(const std::vector<std::string>& entries) {
  std::vector<std::string> addresses;
  for (const std::string& entry : entries) addresses.emplace_back(Squish::WithoutMark(entry));
  return addresses;
}

}  // namespace

// Every handler goes through Guarded, and a new command should be wrapped likewise. Where a menu
// item and another control do the same thing, both are connected to one handler, so a change there
// reaches both.
void TfmEditAreas::ConnectCommands() {
  const auto& c = m_c;
  connect(c.ToolButton1, &QToolButton::clicked, this, Guarded([this] { ToolButton1Click(); }));
  connect(c.Menu.Removearea1, &QAction::triggered, this, Guarded([this] { ToolButton4Click(); }));
  connect(c.Menu.Addlinkstoareas1, &QAction::triggered, this,
          Guarded([this] { ToolButton8Click(); }));
  connect(c.Popup.RemoveLink, &QAction::triggered, this, Guarded([this] { RemoveLinkExecute(); }));
  connect(c.Menu.Removelinksfromareas1, &QAction::triggered, this,
          Guarded([this] { RemoveLinkExecute(); }));
  // One handler serves all five items: the state is the number BuildPopup stored as the item's
  // data, so SetRO1 calls SetAllClick(1). The item is captured by value, as the loop variable is
  // gone by the time of the click.
  for (QAction* item : {c.Popup.SetNormal1, c.Popup.SetRO1, c.Popup.SetWO1, c.Popup.SetROWOxynode1,
                        c.Popup.SetDisconnect1}) {
    connect(item, &QAction::triggered, this,
            Guarded([this, item] { SetAllClick(item->data().toInt()); }));
  }
}

// Adds the links chosen in the dialog to every selected area. The tags are taken before the dialog
// opens, and the edit, the origin text and the feedback all use that one list.
void TfmEditAreas::ToolButton8Click() {
  const std::vector<std::string> tags = SelectedTags();
  if (m_dialogs.AddLinks == nullptr || tags.empty()) return;
  std::vector<std::string> shown;
  for (int row = 0; row < m_c.links->count(); ++row) {
    shown.push_back(Cp1251::BytesOf(*m_c.links->item(row)));
  }
  m_dialogs.AddLinks->SetLinks(Squish::GetKnownLinks(&shown));
  const auto chosen = m_dialogs.AddLinks->Choose(this);
  // No value means the dialog was left without a choice; an empty choice ends the command too, so
  // the area file is not touched.
  if (!chosen || chosen->empty()) return;
  CommandText::SetOrigin("Add link(s)", *chosen, "to", tags);
  {
    // The reports of the edits and of the refresh after them, in one box.
    const ReportBatch::TReportBatch batch;
    EditPairs(Kind::AddLink, tags, *chosen);
    // The model keeps the details it has read, the number of links among them. Without this the
    // rows would go on showing the numbers from before the edit.
    m_c.Echos->Areas().ForgetDetails();
    ShowLinksOfSelection();
  }
  ShowFeedback(QStringLiteral("Added %1 to %2")
                   .arg(CommandText::List(*chosen), CommandText::Count(tags.size(), "area")));
}

// Needs a selection in both lists and does nothing if either is empty. It acts at once, without a
// dialog.
void TfmEditAreas::RemoveLinkExecute() {
  const std::vector<std::string> tags = SelectedTags();
  const std::vector<std::string> links = SelectedLinks();
  if (tags.empty() || links.empty()) return;
  const std::vector<std::string> addresses = Addresses(links);
  CommandText::SetOrigin("Remove link(s)", addresses, "from", tags);
  {
    const ReportBatch::TReportBatch batch;
    EditPairs(Kind::RemoveLink, tags, links);
    m_c.Echos->Areas().ForgetDetails();
    ShowLinksOfSelection();
  }
  ShowFeedback(QStringLiteral("Removed %1 from %2")
                   .arg(CommandText::List(addresses), CommandText::Count(tags.size(), "area")));
}

// State is one of the numbers set in BuildPopup, 0 to 4. The command works like RemoveLinkExecute,
// but the links stay in the list, so their selection and the current link are put back afterwards.
void TfmEditAreas::SetAllClick(int state) {
  const std::vector<std::string> tags = SelectedTags();
  const std::vector<std::string> links = SelectedLinks();
  if (tags.empty() || links.empty()) return;
  const std::vector<std::string> addresses = Addresses(links);
  const QString name = CommandText::StateName(state);
  CommandText::SetOrigin("Set " + name.toStdString(), addresses, "in", tags);
  // The keys go on from the link that was current.
  const QListWidgetItem* current = m_c.links->currentItem();
  // The address is copied out before ShowLinksOfSelection runs, so nothing later relies on the
  // item pointer. With no current item it is empty, which SelectLinksByAddress takes as "leave the
  // current item alone".
  const std::string currentAddress =
      current != nullptr ? std::string(Squish::WithoutMark(Cp1251::BytesOf(*current))) : "";
  {
    const ReportBatch::TReportBatch batch;
    EditPairs(Kind::SetLinkState, tags, links, state);
    m_c.Echos->Areas().ForgetDetails();
    ShowLinksOfSelection();
    // Must come after ShowLinksOfSelection, as it works on the items that are in the list then.
    SelectLinksByAddress(addresses, currentAddress);
  }
  ShowFeedback(
      QStringLiteral("Set %1: %2 in %3")
          .arg(name, CommandText::List(addresses), CommandText::Count(tags.size(), "area")));
}

// Marks are dropped and letter case is folded on both sides, so a link is found again whatever
// mark it carries now. Matches are added to the selection and nothing is deselected; an address no
// longer listed is passed over.
void TfmEditAreas::SelectLinksByAddress(const std::vector<std::string>& addresses,
                                        const std::string& current) {
  std::unordered_set<std::string> keys;
  for (const std::string& address : addresses) keys.insert(TFUnit::LowerCase(address));
  const std::string currentKey = TFUnit::LowerCase(current);
  for (int row = 0; row < m_c.links->count(); ++row) {
    QListWidgetItem& item = *m_c.links->item(row);
    const std::string key = TFUnit::LowerCase(Squish::WithoutMark(Cp1251::BytesOf(item)));
    if (keys.count(key) > 0) item.setSelected(true);
    if (!currentKey.empty() && key == currentKey) {
      // NoUpdate moves only the current item; the plain call could replace the selection just
      // made.
      m_c.links->setCurrentItem(&item, QItemSelectionModel::NoUpdate);
    }
  }
}

// Asks for an unused message base, then for a tag, and appends the two as a new area. The base is
// chosen once; only the tag is asked for again. The loop ends when the area is added, when the tag
// dialog gives no value, or on a refusal other than Refusal::Tag.
void TfmEditAreas::ToolButton1Click() {
  if (m_dialogs.AddSQDfile == nullptr || m_dialogs.EnterTag == nullptr) return;
  std::vector<std::string> unused;
  {
    // The bases left out are told of in one box, before the choice.
    const ReportBatch::TReportBatch batch;
    // This image of the file serves only to find the unused bases; the append below loads its own.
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
    CommandText::SetOrigin("Add .SQD file", {*base}, "as", {tag});
    // Read after the dialogs: what changed in the file meanwhile is kept.
    Squish::AreaFileImage image = Squish::LoadAreaFile();
    if (AreaAppend::AppendArea(image, tag, *base, &refusal)) {
      InsertArea(tag);
      ShowFeedback(QStringLiteral("Added area %1").arg(Cp1251::Decode(tag)));
      return;
    }
    // Another tag can cure only this refusal: the base stays the same on every turn.
    if (refusal != AreaAppend::Refusal::Tag) return;
  }
}

// The selection is saved before the insertion and restored after it because row numbers shift: a
// tag put in at row 3 moves the area that was there to row 4. The count comes last, when the model
// has the new area.
void TfmEditAreas::InsertArea(const std::string& tag) {
  SaveAreaSelection();
  m_c.Echos->Areas().InsertArea(tag);
  RestoreAreaSelection();
  SetAreaCount();
}

// Removes the selected areas from the file first, then from the transit list and the model, and
// last refreshes the count and the links.
void TfmEditAreas::ToolButton4Click() {
  if (m_dialogs.DelEcho == nullptr) return;
  const std::vector<int> rows = SelectedRows(*m_c.Echos);
  if (rows.empty()) return;
  const std::vector<std::string> selected = SelectedTags();
  const auto deleteFiles = m_dialogs.DelEcho->Confirm(this, selected);
  // Two questions in one result: no value means the removal was not confirmed, while a value of
  // false means remove the areas but keep their files.
  if (!deleteFiles) return;
  // From the last selected area to the first, as the list is walked.
  std::vector<std::string> tags;
  // Rows 2, 5 and 9 give the tags of 9, 5 and 2. The tags must be read now, as row numbers no
  // longer fit once RemoveAreas has run.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    tags.push_back(m_c.Echos->Areas().TagAt(*row));
  }
  CommandText::SetOrigin("Remove area(s)", selected);
  // Not in an inner block as in the other commands: this batch lasts to the end of the method, so
  // it takes in the removal and the refresh.
  const ReportBatch::TReportBatch batch;
  const AreaSub::Removal removal = AreaSub::ProcessDelEchos(tags, *deleteFiles);
  // The file is rewritten: now the areas leave the list.
  std::unordered_set<std::string> removed;
  for (const std::string& tag : tags) removed.insert(TFUnit::UpperCase(tag));
  auto& transit = SelfVar::TransitAreaList;
  // The transit list is shared program state, not part of the model, so it is pruned separately.
  // Both sides are upper-cased, so an entry in other letter case goes too; the rest keep their
  // order.
  transit.erase(
      std::remove_if(transit.begin(), transit.end(),
                     [&](const std::string& t) { return removed.count(TFUnit::UpperCase(t)) > 0; }),
      transit.end());
  {
    // Selected rows are about to vanish; with the selection model's signals blocked its listeners
    // do not run in the middle of that. The links are therefore refreshed once by hand below,
    // after the block has ended.
    const QSignalBlocker blockAreas(m_c.Echos->selectionModel());
    m_c.Echos->Areas().RemoveAreas(removed);
  }
  SetAreaCount();
  ShowLinksOfSelection();
  QString said = QStringLiteral("Removed %1").arg(CommandText::Count(tags.size(), "area"));
  if (*deleteFiles) {
    said += QStringLiteral(", deleted %1").arg(CommandText::Count(removal.files.size(), "file"));
  }
  ShowFeedback(said);
}

}  // namespace fmEditAreasUnit
