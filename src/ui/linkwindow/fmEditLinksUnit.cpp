/*
 * Runs the link window: choosing a link fills the second list with its areas, and the commands act
 * on that link and the areas selected there. An edit first names itself through SetOrigin, then
 * RunEdit carries it out with LinkCommands, and Show refills both lists from the view that comes
 * back. Entries are handled as bytes and turned into display text at the widgets. The lists are
 * refilled with their signals blocked, so the methods that fill them also refresh the actions and
 * counts. This window and the area window take turns on the screen, and closing this one closes
 * both.
 */
#include "ui/linkwindow/fmEditLinksUnit.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <unordered_set>

#include "ui/areawindow/AreaCommands.h"
#include "ui/areawindow/EditAreasLayout.h"
#include "ui/dialogs/RebuildCommand.h"
#include "ui/dialogs/fmAboutUnit.h"
#include "ui/dialogs/fmAddAreasUnit.h"
#include "ui/dialogs/fmColorDefineUnit.h"
#include "ui/dialogs/fmHistoryUnit.h"
#include "ui/linkwindow/LinkCommands.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/CommandText.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/DialogParts.h"
#include "ui/shared/FixedHeightDelegate.h"
#include "ui/shared/ListMenuPress.h"
#include "ui/shared/MarkedTypeAhead.h"
#include "ui/shared/ToolIcons.h"
#include "ui/shared/WindowTitle.h"

namespace fmEditLinksUnit {
namespace {

constexpr QSize kInitialSize(352, 396);
constexpr QSize kMinimumSize(351, 300);
constexpr int kLinksLeft = 16;
constexpr int kAreasLeft = 168;
constexpr int kLinksWidth = 137;

using CommandGuard::Guarded;

// Walks the rows instead of asking for the selected items, so the result is in list order,
// whatever order the user picked them in.
std::vector<std::string> SelectedBytes(const QListWidget& list) {
  std::vector<std::string> bytes;
  for (int row = 0; row < list.count(); ++row) {
    if (list.item(row)->isSelected()) bytes.push_back(Cp1251::BytesOf(*list.item(row)));
  }
  return bytes;
}

// The menu key (a context-menu event not from the mouse) or Shift+F10.
bool IsKeyboardMenuRequest(const QEvent& event) {
  if (event.type() == QEvent::ContextMenu) {
    return static_cast<const QContextMenuEvent&>(event).reason() != QContextMenuEvent::Mouse;
  }
  if (event.type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  // The modifiers must be exactly Shift: Ctrl+Shift+F10 is left to others.
  return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
}

// Clearing and filling would otherwise report selection changes and run the window's handlers on a
// half-filled list. The old items are destroyed and nothing is selected afterwards, so a caller
// that needs the selection must remember it as bytes beforehand and restore it.
void Fill(QListWidget& list, const std::vector<std::string>& entries) {
  const QSignalBlocker block(&list);
  list.setUpdatesEnabled(false);
  list.clear();
  for (const std::string& entry : entries) list.addItem(Cp1251::MakeItem(entry));
  list.setUpdatesEnabled(true);
}

}  // namespace

// The controls must exist before anything else touches m_c. The tool bar's natural height then
// fixes the height of the band, from which FormResize measures the position of the labels and
// lists.
TfmEditLinks::TfmEditLinks(ColorSet::TColorSet& colors, QWidget& areaWindow, QWidget* parent)
    : QMainWindow(parent), m_colors(colors), m_areaWindow(areaWindow) {
  setObjectName(QStringLiteral("fmEditLinks"));
  setFont(areaWindow.font());
  m_c = EditLinksControls::Build(*this);
  setWindowTitle(QStringLiteral("Velkoran - Link Editing"));
  setWindowIcon(ToolIcons::ApplicationIcon());

  m_c.ToolBar1->adjustSize();
  m_c.CoolBar1->setFixedHeight(m_c.ToolBar1->height());
  m_c.ToolBar1->move(0, 0);

  // Two filters are needed: mouse presses arrive at the viewport, keys and the keyboard's menu
  // request at the list itself.
  m_c.areas->viewport()->installEventFilter(this);
  m_c.areas->installEventFilter(this);
  MarkedTypeAhead::Install(*m_c.areas);
  // Del removes the chosen areas where they are listed; Ins adds areas.
  m_c.Menu.Moveareasfromlinks1->setShortcut(QKeySequence::Delete);
  // With the widget context the key works only while a widget holding the action has the focus,
  // hence the addAction below. In the default window context Del would also remove areas while the
  // user is in the list of links.
  m_c.Menu.Moveareasfromlinks1->setShortcutContext(Qt::WidgetShortcut);
  m_c.areas->addAction(m_c.Menu.Moveareasfromlinks1);
  m_c.Menu.Addareastolinks1->setShortcut(Qt::Key_Insert);
  centralWidget()->installEventFilter(this);
  ApplyListColours();
  ConnectControls();
  // The history actions get three ways back into this window: reading the lists anew, writing the
  // feedback text and opening the history dialog, which is created afresh each time.
  m_history = new TEditHistoryActions(
      *this, [this] { Reload(); }, [this](const QString& text) { m_c.FeedbackText->setText(text); },
      [this] {
        TfmHistory dialog(this);
        dialog.exec();
      });
  UpdateActions();

  setMinimumSize(kMinimumSize);
  resize(kInitialSize);
}

TfmEditLinks::~TfmEditLinks() = default;

// A command that is offered in several places, as tool button, menu entry or popup item, leads to
// the same method, so its checks belong in that method and not here. A new selection in the area
// list changes only what is enabled and counted; a new link also needs a query.
void TfmEditLinks::ConnectControls() {
  const auto& c = m_c;
  connect(c.links, &QListWidget::itemSelectionChanged, this, Guarded([this] { linksClick(); }));
  connect(c.areas, &QListWidget::itemSelectionChanged, this, Guarded([this] {
            UpdateActions();
            ShowCounts();
          }));
  connect(c.ToolButton3, &QToolButton::clicked, this, Guarded([this] { AreaConnectExecute(); }));
  connect(c.Menu.Addareastolinks1, &QAction::triggered, this,
          Guarded([this] { AreaConnectExecute(); }));
  connect(c.ToolButton4, &QToolButton::clicked, this, Guarded([this] { MoveAreaExecute(); }));
  connect(c.Menu.Moveareasfromlinks1, &QAction::triggered, this,
          Guarded([this] { MoveAreaExecute(); }));
  connect(c.Popup.RemoveLink, &QAction::triggered, this, Guarded([this] { MoveAreaExecute(); }));
  // The state number travels in the action's data, so one handler serves the five items.
  for (QAction* item : {c.Popup.SetNormal1, c.Popup.SetRO1, c.Popup.SetWO1, c.Popup.SetROWOxynode1,
                        c.Popup.SetDisconnect1}) {
    connect(item, &QAction::triggered, this,
            Guarded([this, item] { SetAllClick(item->data().toInt()); }));
  }
  connect(c.ToolButton5, &QToolButton::clicked, this, Guarded([this] { LinkStateClick(); }));
  connect(c.ToolButton7, &QToolButton::clicked, this, Guarded([this] { SwitchToAreaEdit(); }));
  connect(c.Menu.SwitchtoAreaEdit1, &QAction::triggered, this,
          Guarded([this] { SwitchToAreaEdit(); }));
  connect(c.Menu.RebuldSquishCfg1, &QAction::triggered, this,
          Guarded([this] { RebuldSquishCfg1Click(); }));
  connect(c.Menu.AboutVelkoran1, &QAction::triggered, this, Guarded([this] { AboutClick(); }));
  connect(c.Menu.Colors1, &QAction::triggered, this, Guarded([this] { Colors1Click(); }));
  // Goes through closeEvent, and so ends the program just as the window's close button does.
  connect(c.Menu.Exit1, &QAction::triggered, this, &QWidget::close);
  connect(c.Menu.Reload1, &QAction::triggered, this, Guarded([this] {
            Reload();
            m_c.FeedbackText->setText(
                QStringLiteral("Reloaded: %1")
                    .arg(CommandText::Count(static_cast<std::size_t>(m_c.links->count()), "link")));
          }));
}

void TfmEditLinks::ApplyListColours() {
  for (QListWidget* list : {m_c.links, m_c.areas}) {
    ColorSet::PaintList(*list, m_colors);
    list->viewport()->update();
  }
}

// An empty string means that no link is chosen; callers test for it before they edit.
std::string TfmEditLinks::SelectedLink() const {
  const std::vector<std::string> links = SelectedBytes(*m_c.links);
  return links.empty() ? std::string() : links.front();
}

std::vector<std::string> TfmEditLinks::SelectedAreaEntries() const {
  return SelectedBytes(*m_c.areas);
}

// Starts over: loading with an empty link brings the links alone, no link is selected after the
// fill, and the area list ends up empty. If the read fails the view stays empty, and so do both
// lists.
void TfmEditLinks::FormShow() {
  if (m_fileWatcher != nullptr) m_fileWatcher->Seen();
  ApplyListColours();
  LinkCommands::TView view;
  CommandGuard::Run([&] { view = LinkCommands::Load({}); });
  Fill(*m_c.links, view.links);
  m_c.Label1->setText(QStringLiteral("Links: %1 item(s)").arg(m_c.links->count()));
  m_c.Label1->adjustSize();
  // Called by hand, because the blocked fill reports no change and the areas of the former link
  // would stay on show.
  linksClick();
  m_c.links->setFocus(Qt::OtherFocusReason);
}

// Queries the areas alone and leaves the list of links untouched, so the selection that led here
// survives.
void TfmEditLinks::linksClick() {
  // Without a link the list would describe a link no longer chosen.
  std::vector<std::string> entries;
  if (const std::string link = SelectedLink(); !link.empty()) {
    CommandGuard::Run([&] { entries = LinkCommands::LinkedEchos(link); });
  }
  ShowAreas(entries);
}

void TfmEditLinks::ShowAreas(const std::vector<std::string>& entries) {
  Fill(*m_c.areas, entries);
  m_c.Label2->setText(QStringLiteral("Connected Areas: %1 item(s)").arg(m_c.areas->count()));
  m_c.Label2->adjustSize();
  UpdateActions();
  ShowCounts();
}

// The part after the dash appears only with a link chosen: the link, the number of its areas and
// how many of them are selected.
void TfmEditLinks::ShowCounts() {
  const std::string link = SelectedLink();
  QString text = CommandText::Count(static_cast<std::size_t>(m_c.links->count()), "link");
  if (!link.empty()) {
    text += QStringLiteral(" - %1: %2, %3 selected")
                .arg(Cp1251::Decode(link),
                     CommandText::Count(static_cast<std::size_t>(m_c.areas->count()), "area"))
                .arg(m_c.areas->selectedItems().size());
  }
  m_c.CountsText->setText(text);
}

// Must run before the edit, while the link and the chosen entries are still those the user picked.
// Marked tells whether the entries carry the two-character mark: those from the area list do, tags
// from the add dialog do not, and cutting them would lose their first two letters.
void TfmEditLinks::SetOrigin(std::string_view name, std::string_view joiner,
                             const std::vector<std::string>& entries, bool marked) {
  std::vector<std::string> tags;
  for (const std::string& entry : entries) {
    tags.push_back(marked ? LinkCommands::TagOfEntry(entry) : entry);
  }
  const std::string link = SelectedLink();
  CommandText::SetOrigin(name, {link}, joiner, tags);
  // The four texts go in with one call, so a percent sign inside a link is not taken for a
  // placeholder.
  m_c.FeedbackText->setText(QStringLiteral("%1: %2 %3 %4")
                                .arg(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                     Cp1251::Decode(link),
                                     QString::fromUtf8(joiner.data(), qsizetype(joiner.size())),
                                     CommandText::Count(tags.size(), "area")));
}

// Puts a freshly read view into both lists and keeps the chosen link. The areas of the view must
// belong to the link selected at the time of the call, since they are shown under it without a
// further check.
void TfmEditLinks::Show(const LinkCommands::TView& view) {
  if (m_history != nullptr) m_history->Refresh();
  // The view was read just now: our own edit is no outside change.
  if (m_fileWatcher != nullptr) m_fileWatcher->Seen();
  // Taken before the fill, which clears the selection.
  const std::string link = SelectedLink();
  Fill(*m_c.links, view.links);
  m_c.Label1->setText(QStringLiteral("Links: %1 item(s)").arg(m_c.links->count()));
  m_c.Label1->adjustSize();
  bool stillKnown = false;
  {
    // Selecting the link again must not reach linksClick, which would query areas the view already
    // holds.
    const QSignalBlocker block(m_c.links);
    for (int row = 0; row < m_c.links->count() && !stillKnown; ++row) {
      QListWidgetItem* item = m_c.links->item(row);
      if (Cp1251::BytesOf(*item) != link) continue;
      m_c.links->setCurrentItem(item);
      stillKnown = true;
    }
  }
  // A link that has vanished from the file is not selected again, so its areas are dropped too.
  ShowAreas(stillKnown ? view.areas : std::vector<std::string>());
}

// Adding needs a link; removing and changing states need selected areas. A disabled action also
// silences its key, so Ins does nothing without a link. The popup's items are not switched here,
// which is why the commands test the selection again themselves.
void TfmEditLinks::UpdateActions() {
  const bool link = m_c.links->selectionModel()->hasSelection();
  const bool area = m_c.areas->selectionModel()->hasSelection();
  m_c.ToolButton3->setEnabled(link);
  m_c.Menu.Addareastolinks1->setEnabled(link);
  m_c.ToolButton4->setEnabled(area);
  m_c.ToolButton5->setEnabled(area);
  m_c.Menu.Moveareasfromlinks1->setEnabled(area);
}

// Runs one edit on the chosen link and shows the result. The edit is any callable that takes the
// link and returns a view; the link is copied first, because Show rebuilds the list it came from.
// When both the edit and the load after it fail, the view is empty and both lists are cleared.
template <typename EditCommand>
void TfmEditLinks::RunEdit(EditCommand edit) {
  const std::string link = SelectedLink();
  if (link.empty()) return;
  LinkCommands::TView view;
  if (!CommandGuard::Run([&] { view = edit(link); })) {
    // Whatever the failed edit left, the lists show the file as it is.
    CommandGuard::Run([&] { view = LinkCommands::Load(link); });
  }
  Show(view);
}

// Offers the areas the link does not have yet, worked out from all rows on show and not just the
// selected ones. Cancelling, or accepting with nothing chosen, ends before any edit.
void TfmEditLinks::AreaConnectExecute() {
  if (SelectedLink().empty() || m_dialogs.addAreas == nullptr) return;
  fmAddAreasUnit::TfmAddAreas& dialog = *m_dialogs.addAreas;
  std::vector<std::string> shown;
  for (int row = 0; row < m_c.areas->count(); ++row) {
    shown.push_back(Cp1251::BytesOf(*m_c.areas->item(row)));
  }
  dialog.Fill(LinkCommands::NotLinkedAreas(shown), m_colors);
  if (DialogParts::ExecOver(dialog, *this) != QDialog::Accepted) return;
  const std::vector<std::string> tags = dialog.SelectedTags();
  if (tags.empty()) return;
  SetOrigin("Add area(s)", "to", tags, false);
  RunEdit([&](const std::string& link) { return LinkCommands::ConnectAreas(tags, link); });
}

// Removes the selected areas from the chosen link; no other link receives them. The entries are
// passed on with their marks, and only the texts for the user get bare tags.
void TfmEditLinks::MoveAreaExecute() {
  const std::vector<std::string> entries = SelectedAreaEntries();
  if (entries.empty()) return;
  SetOrigin("Move area(s)", "from", entries, true);
  RunEdit([&](const std::string& link) { return LinkCommands::RemoveAreas(entries, link); });
}

// Sets one state on the selected areas and then rebuilds the selection, so that another state can
// be set on the same areas right away. Areas are recognised by the key of their tag and not by the
// whole entry, so one whose mark has changed is still found.
void TfmEditLinks::SetAllClick(int state) {
  const std::vector<std::string> entries = SelectedAreaEntries();
  if (entries.empty()) return;
  std::unordered_set<std::string> chosen;
  for (const std::string& entry : entries) {
    chosen.insert(AreaCommands::TagKey(LinkCommands::TagOfEntry(entry)));
  }
  // The keys go on from the entry that was current.
  const QListWidgetItem* current = m_c.areas->currentItem();
  // Kept as text, since the edit refills the list and destroys the item pointed to.
  const std::string currentKey =
      current != nullptr ? AreaCommands::TagKey(LinkCommands::TagOfEntry(Cp1251::BytesOf(*current)))
                         : std::string();
  SetOrigin("Set " + CommandText::StateName(state).toStdString(), "in", entries, true);
  RunEdit([&](const std::string& link) { return LinkCommands::SetStates(entries, link, state); });
  // Each reselected row would otherwise refresh the actions and counts; with the signals blocked
  // this is done once, after the loop.
  const QSignalBlocker block(m_c.areas);
  for (int row = 0; row < m_c.areas->count(); ++row) {
    QListWidgetItem* item = m_c.areas->item(row);
    const std::string key = AreaCommands::TagKey(LinkCommands::TagOfEntry(Cp1251::BytesOf(*item)));
    if (chosen.count(key) > 0) item->setSelected(true);
    if (!currentKey.empty() && key == currentKey) {
      // NoUpdate moves only the keyboard position. With three areas selected and the second
      // current, all three stay selected and the arrow keys go on from the second.
      m_c.areas->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
  }
  UpdateActions();
  ShowCounts();
}

void TfmEditLinks::RebuldSquishCfg1Click() {
  // Each dialog pointer may be null; its command then does nothing.
  if (m_dialogs.rebuild != nullptr) RebuildCommand::Run(*m_dialogs.rebuild, *this);
}

void TfmEditLinks::AboutClick() {
  if (m_dialogs.about == nullptr) return;
  DialogParts::ExecOver(*m_dialogs.about, *this);
}

void TfmEditLinks::Colors1Click() {
  // Both lists here take the new colours; the area window takes them when shown.
  if (m_dialogs.colors != nullptr && m_dialogs.colors->Edit(m_colors, *this)) ApplyListColours();
}

// The area window is shown before this one is hidden, so one of the two is on the screen
// throughout. Hiding is essential here: close() would run closeEvent and take the area window down
// as well.
void TfmEditLinks::SwitchToAreaEdit() {
  // The area window keeps its own place and size, and reloads when shown.
  m_areaWindow.show();
  // The keys go on in the window shown.
  m_areaWindow.activateWindow();
  hide();
}

void TfmEditLinks::LinkStateClick() {
  const QToolButton& button = *m_c.ToolButton5;
  // The button's lower left corner, so the menu drops down beneath it.
  OpenLinkStateMenu(button.mapToGlobal(QPoint(0, button.height())));
}

// Returns at once, without waiting for a choice; the chosen item arrives later through its own
// signal.
void TfmEditLinks::OpenLinkStateMenu(const QPoint& globalPos) {
  m_c.Popup.PopupMenu1->popup(globalPos);
}

// Opens the menu for a right press at a point in viewport coordinates. It reports the press as
// used on every path, even where there is no entry, so the list's own handling cannot change the
// selection afterwards.
bool TfmEditLinks::areasMouseDown(const QPoint& pos) {
  QListWidget& list = *m_c.areas;
  QListWidgetItem* item = ListMenuPress::SelectForMenu(list, pos);
  if (item == nullptr) return true;
  // A press that made the selection also moves the current item there.
  if (list.selectedItems().size() == 1) list.setCurrentItem(item, QItemSelectionModel::NoUpdate);
  if (list.currentItem() != nullptr) OpenLinkStateMenu(list.viewport()->mapToGlobal(pos));
  return true;
}

// Places everything by hand, since no layout is in use. In a window 352 wide the links take 16 to
// 153, and the areas begin at 168 with a width of 352 - 137 - 53 = 162, ending at 330. The 53 are
// the left margin of 16, the gap of 15 and the right margin of 22, so a change to one constant
// must be carried into the others.
void TfmEditLinks::FormResize() {
  const int band = m_c.CoolBar1->height();
  m_c.CoolBar1->setGeometry(0, 0, width(), band);
  m_c.ToolBar1->resize(width() - 21, m_c.ToolBar1->height());
  m_c.Label1->move(kLinksLeft, band + 15);
  m_c.Label2->move(kAreasLeft, band + 15);
  const int top = band + 31;
  const int height =
      EditAreasLayout::WholeItemsHeight(centralWidget()->height() - top - 5,
                                        FixedHeightDelegate::kItemHeight, m_c.links->frameWidth());
  m_c.links->setGeometry(kLinksLeft, top, kLinksWidth, height);
  m_c.areas->setGeometry(kAreasLeft, top, width() - kLinksWidth - 53, height);
}

void TfmEditLinks::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_fileWatcher == nullptr) WatchAreaFile();
  setWindowTitle(WindowTitle::Of(QStringLiteral("Velkoran - Link Editing")));
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window. They must not refill the lists, or the chosen link would be lost.
  if (!event->spontaneous()) CommandGuard::Run([this] { FormShow(); });
}

// Replaces the watcher, so there is at most one. It is given the path that SelfVar::AreaFile holds
// now and must be made again when that path changes.
void TfmEditLinks::WatchAreaFile() {
  delete m_fileWatcher;
  m_fileWatcher = new AreaFileWatcher::TAreaFileWatcher(
      SelfVar::AreaFile, [this] { CommandGuard::Run([this] { Reload(); }); }, this);
}

// To be called once SelfVar::AreaFile names the new file. A visible window starts over at once; a
// hidden one just drops its watcher and reads when it is next shown.
void TfmEditLinks::WorkspaceChanged() {
  setWindowTitle(WindowTitle::Of(QStringLiteral("Velkoran - Link Editing")));
  if (isVisible()) {
    WatchAreaFile();
    CommandGuard::Run([this] { FormShow(); });
  } else {
    // Watched anew once shown.
    delete m_fileWatcher;
    // The null is what showEvent tests before it makes a new watcher; a stale pointer would be
    // used after its deletion.
    m_fileWatcher = nullptr;
  }
}

// Reads both lists anew and keeps the chosen link if it still exists. A hidden window skips this,
// because FormShow reads everything when it appears.
void TfmEditLinks::Reload() {
  if (!isVisible()) return;
  LinkCommands::TView view;
  CommandGuard::Run([&] { view = LinkCommands::Load(SelectedLink()); });
  Show(view);
}

void TfmEditLinks::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// The area window may be hidden at this moment; close() still delivers a close event to it.
void TfmEditLinks::closeEvent(QCloseEvent* event) {
  event->accept();
  // The area window's closing saves the settings and ends the program.
  m_areaWindow.close();
}

// Handles three things: the size of the client area, right presses in the area list and the
// keyboard's menu request.
bool TfmEditLinks::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == centralWidget()) {
    // The client area can change height while the window does not, for instance when the menu bar
    // wraps, and the lists are measured from it.
    FormResize();
  } else if (event->type() == QEvent::MouseButtonPress && watched == m_c.areas->viewport()) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      // Stays true when the handler fails, so the list does not act on a press that was half
      // handled.
      bool consumed = true;
      CommandGuard::Run([&] { consumed = areasMouseDown(mouse->position().toPoint()); });
      return consumed;
    }
  } else if (watched == m_c.areas && IsKeyboardMenuRequest(*event)) {
    // The menu key and Shift+F10 open the menu for the selected entries.
    if (!SelectedAreaEntries().empty()) {
      QListWidget& list = *m_c.areas;
      QListWidgetItem* item = list.currentItem();
      // The menu opens over the middle of the current entry, or near the list's upper left corner
      // when there is none.
      const QRect at = item != nullptr ? list.visualItemRect(item) : QRect();
      OpenLinkStateMenu(list.viewport()->mapToGlobal(at.center()));
    }
    // Used up even with nothing selected, so the request does not travel on to another handler.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace fmEditLinksUnit
