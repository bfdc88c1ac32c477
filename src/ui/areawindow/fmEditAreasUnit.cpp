/*
 * Runs the area window: a list of areas, the links common to the selected ones, and the commands
 * on both. The constructor builds and wires the controls, FormCreate then reads the settings, and
 * showEvent loads the area list. A change of selection goes through EchosClick to
 * ShowLinksOfSelection, which refills the link list, the status text and the enabled commands.
 * Whatever reloads the list while keeping the selection saves it first, restores it afterwards
 * without signals, and then asks for the links again. FormResize places the controls anew whenever
 * a size or a count label changes, and closing writes the settings back.
 */
#include "ui/areawindow/fmEditAreasUnit.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "ui/areawindow/AreaCommands.h"
#include "ui/areawindow/AreaListDelegate.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/EditAreasLayout.h"
#include "ui/areawindow/ToolBarOverflow.h"
#include "ui/dialogs/RebuildCommand.h"
#include "ui/dialogs/fmHistoryUnit.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/CommandText.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/DialogParts.h"
#include "ui/shared/FixedHeightDelegate.h"
#include "ui/shared/ListMenuPress.h"
#include "ui/shared/SettingsStore.h"
#include "ui/shared/ToolIcons.h"
#include "ui/shared/WindowPlace.h"

namespace fmEditAreasUnit {
namespace {

constexpr QSize kInitialSize(612, 420);
constexpr QSize kMinimumSize(400, 300);

using CommandGuard::Guarded;

// The menu key or Shift+F10, or the context-menu request the toolkit makes of them.
bool IsContextKey(const QEvent& event) {
  // A context-menu request made by the mouse is refused here, because a right press on the link
  // list goes through linksMouseDown instead.
  if (event.type() == QEvent::ContextMenu) {
    return static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
  }
  if (event.type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  return key.key() == Qt::Key_Menu ||
         (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

bool IsEnterKey(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsRightButton(const QEvent& event) {
  // Release and double click count as well as the press, so the area list sees no part of a right
  // click.
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return static_cast<const QMouseEvent&>(event).button() == Qt::RightButton;
    default:
      return false;
  }
}

}  // namespace

TfmEditAreas::TfmEditAreas(SettingsStore::TSettingsStore& store, ColorSet::TColorSet& colors,
                           QWidget* parent)
    : QMainWindow(parent), m_store(store), m_colors(colors) {
  setObjectName(QStringLiteral("fmEditAreas"));
  setFont(DialogParts::DialogFont());
  m_c = EditAreasControls::Build(*this);
  setWindowTitle(QStringLiteral("Velkoran - Area Editing"));
  setWindowIcon(ToolIcons::ApplicationIcon());

  m_areaDelegate = new AreaListDelegate::TAreaListDelegate(m_colors, m_c.Echos);
  m_c.Echos->setItemDelegate(m_areaDelegate);
  // Adding message bases needs the message-base directory, known after FormCreate.
  m_c.ToolButton1->setEnabled(false);
  m_c.Menu.AddSQDfiletobase1->setEnabled(false);
  m_c.Menu.Fonts1->setEnabled(false);
  UpdateActions();

  m_c.ToolBar1->adjustSize();
  // The bar sits 2 pixels inside the band, hence the 4 extra in height. FormResize later reads
  // this height back as the top of its layout.
  m_c.CoolBar1->setFixedHeight(m_c.ToolBar1->height() + 4);
  m_c.ToolBar1->move(2, 2);
  // A narrow window hides buttons; the overflow menu keeps them in reach.
  ToolBarOverflow::Install(*m_c.ToolBar1, m_c.ToolButton11, m_c.Popup.PopupMenu1);

  // Mouse events arrive at a list's viewport and key events at the list itself, so both objects of
  // each list are watched.
  m_c.Echos->viewport()->installEventFilter(this);
  m_c.Echos->installEventFilter(this);
  m_c.links->viewport()->installEventFilter(this);
  m_c.links->installEventFilter(this);  // the keyboard's way to the state menu
  // The layout depends on the central widget's height, which can change while the window keeps its
  // size.
  centralWidget()->installEventFilter(this);
  ApplyListColours();
  ConnectControls();
  m_history = new TEditHistoryActions(
      *this, [this] { Reload(); }, [this](const QString& text) { ShowFeedback(text); },
      [this] {
        TfmHistory dialog(this);
        dialog.exec();
      });

  setMinimumSize(kMinimumSize);
  resize(kInitialSize);
  if (const QScreen* screen = this->screen()) {
    // The frame is not counted in. On an available area of 1920 x 1040 at the origin the centre is
    // (959, 519), and half of 612 x 420 taken off puts the window at (653, 309).
    move(screen->availableGeometry().center() -
         QPoint(kInitialSize.width() / 2, kInitialSize.height() / 2));
  }
}

TfmEditAreas::~TfmEditAreas() = default;

void TfmEditAreas::ConnectControls() {
  const auto& c = m_c;
  // This binds to the selection model the list has now. Giving the list another item model would
  // create a new selection model, and the links would no longer follow the selection.
  connect(c.Echos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          Guarded([this] { EchosClick(); }));
  // With a zero interval the timer fires once waiting events are handled. Each shot starts the
  // next only while ReadAhead returns true, so the reading goes on in steps between the user's
  // actions and ends by itself; a step that throws starts no further one.
  m_readAhead.setSingleShot(true);
  m_readAhead.setInterval(0);
  connect(&m_readAhead, &QTimer::timeout, this, Guarded([this] {
    if (AreaCommands::ReadAhead()) m_readAhead.start();
  }));
  connect(c.links, &QListWidget::itemSelectionChanged, this, Guarded([this] { UpdateActions(); }));
  // clicked and triggered come from the user's action, not from setChecked, so SetFilterView can
  // set both switches without being called again. The argument is the state after the click.
  connect(c.ToolButton6, &QToolButton::clicked, this,
          [this](bool on) { CommandGuard::Run([&] { FilterSwitchClick(on); }); });
  connect(c.Menu.Usefilterview1, &QAction::triggered, this,
          [this](bool on) { CommandGuard::Run([&] { FilterSwitchClick(on); }); });
  connect(c.Menu.SortLinkList1, &QAction::triggered, this,
          Guarded([this] { SortLinkList1Click(); }));
  connect(c.Menu.Reload1, &QAction::triggered, this, Guarded([this] {
            Reload();
            ShowFeedback(QStringLiteral("Reloaded: %1")
                             .arg(CommandText::Count(m_c.Echos->Areas().AreaCount(), "area")));
          }));
  connect(c.Menu.Openfolder1, &QAction::triggered, this, Guarded([this] {
            if (m_openFolder) m_openFolder(QString());
          }));
  connect(c.Menu.Exit1, &QAction::triggered, this, &QWidget::close);
  connect(c.ToolButton12, &QToolButton::clicked, this, Guarded([this] { ToolButton12Click(); }));
  connect(c.Menu.SwitchtoLinkEdit1, &QAction::triggered, this,
          Guarded([this] { ToolButton12Click(); }));
  connect(c.ToolButton11, &QToolButton::clicked, this, Guarded([this] { LinkStateClick(); }));
  connect(c.Menu.RebuildSquishcfg1, &QAction::triggered, this,
          Guarded([this] { RebuildSquishcfg1Click(); }));
  connect(c.Menu.AboutVelkoran1, &QAction::triggered, this,
          Guarded([this] { AboutVelkoran1Click(); }));
  // Menu items and tool buttons that run one command.
  connect(c.Menu.AddSQDfiletobase1, &QAction::triggered, c.ToolButton1, &QToolButton::click);
  // trigger does nothing on a disabled action, so a button and its menu item have to be enabled
  // together, as UpdateActions does.
  connect(c.ToolButton3, &QToolButton::clicked, c.Menu.AreaConfig, &QAction::trigger);
  connect(c.ToolButton4, &QToolButton::clicked, c.Menu.Removearea1, &QAction::trigger);
  connect(c.ToolButton8, &QToolButton::clicked, c.Menu.Addlinkstoareas1, &QAction::trigger);
  connect(c.ToolButton9, &QToolButton::clicked, c.Popup.RemoveLink, &QAction::trigger);
  ConnectCommands();
  ConnectKeys();
}

// Has to run before the first showing, since showEvent watches the area file named in the settings
// and loads its areas. On EndProgram it returns before the settings are applied to the controls.
SelfVar::StartResult TfmEditAreas::FormCreate() {
  SelfVar::StartResult result = SelfVar::StartResult::Continue;
  // A vars.ctl that cannot be read ends the start as the other settings failures do.
  if (!CommandGuard::Run([&] { result = SelfVar::ReadVarsFromCTL(); }))
    return SelfVar::StartResult::EndProgram;
  if (result == SelfVar::StartResult::EndProgram) return result;

  ApplySettings();
  // A bad value is reported; what was read before it still counts.
  SettingsStore::TOptions options;
  CommandGuard::Run([&] { m_store.ReadOptions(options); });
  // Setting the check marks here emits neither clicked nor triggered, so no list is loaded yet;
  // that waits for showEvent.
  SelfVar::UseFilter = options.UseFilter;
  m_c.ToolButton6->setChecked(options.UseFilter);
  m_c.Menu.Usefilterview1->setChecked(options.UseFilter);
  m_c.Menu.SortLinkList1->setChecked(options.SortLinkList);
  return result;
}

// Leaves no area selected. A caller that wants to keep the selection calls SaveAreaSelection
// before and RestoreAreaSelection after, then ShowLinksOfSelection.
void TfmEditAreas::ReloadAreaList() {
  {
    // Emptying the lists would otherwise report selection changes, and the links would be looked
    // up for a list that is half replaced.
    const QSignalBlocker blockAreas(m_c.Echos->selectionModel());
    const QSignalBlocker blockLinks(m_c.links);
    m_c.Echos->Areas().SetAreas({});
    m_c.links->clear();
  }
  // What is read now is what the window shows: no reload for it again.
  if (m_fileWatcher != nullptr) m_fileWatcher->Seen();
  // If the load fails, this stays empty and the window shows an empty list instead of the former
  // areas.
  std::vector<std::string> tags;
  CommandGuard::Run([&] { tags = AreaCommands::LoadAreaList(); });
  MarkTransitAreas();
  {
    // In one step: the model holds the tags' bytes, no item per area.
    const QSignalBlocker blockAreas(m_c.Echos->selectionModel());
    m_c.Echos->Areas().SetAreas(std::move(tags));
  }
  ApplyListColours();
  SetAreaCount();
  ShowLinksOfSelection();
  // Starting a timer that is already waiting only restarts it, so reloads in quick succession do
  // not pile up.
  m_readAhead.start();
}

void TfmEditAreas::ShowLinksOfSelection() {
  {
    // Clearing a list with selected links would run UpdateActions halfway through; it runs once at
    // the end instead, when the list is complete.
    const QSignalBlocker blockLinks(m_c.links);
    m_c.links->clear();
  }
  // The pointer is held to the end of the method because tags refers into it, and it may be the
  // model's shared list rather than a copy.
  const std::shared_ptr<const std::vector<std::string>> selected = SharedSelectedTags();
  const std::vector<std::string>& tags = *selected;
  if (!tags.empty()) {
    std::vector<std::string> links;
    // On failure links stays empty, and the count, status text and commands below are still
    // brought into line with the empty list.
    CommandGuard::Run([&] { links = AreaCommands::CommonLinks(tags, SortLinkList()); });
    for (const std::string& link : links) m_c.links->addItem(Cp1251::MakeItem(link));
    m_c.Echos->viewport()->update();
  }
  SetLinkCount();
  // front() is reached only with exactly one tag. Nothing selected reads "0 areas", three selected
  // read "3 areas".
  const QString shown = tags.size() == 1 ? Cp1251::Decode(tags.front())
                                         : QString::number(tags.size()) + QStringLiteral(" areas");
  m_c.StatusText->setText(QStringLiteral("Selected: ") + shown);
  UpdateActions();
}

// Tags are kept rather than row numbers, because a reload, the filter or the find text can move
// the rows. If two rows have equal tags, both come back selected even when only one was before.
void TfmEditAreas::SaveAreaSelection() {
  m_savedAreaSelection.clear();
  for (std::string& tag : SelectedTags()) m_savedAreaSelection.insert(std::move(tag));
}

void TfmEditAreas::RestoreAreaSelection() {
  // The list shows tags upper-cased, so the bytes compare as the tags do.
  const AreaListModel::TAreaListModel& areas = m_c.Echos->Areas();
  QItemSelection selection;
  int first = -1;
  const int count = areas.rowCount();
  const int lastColumn = AreaListModel::kColumnCount - 1;
  // Neighbouring wanted rows are joined into one range, which keeps the selection small for long
  // lists. The extra pass at row == count closes a run that reaches the end, and the row < count
  // test keeps TagAt from being asked for it. With rows 2, 3, 4 and 7 wanted out of 8, the ranges
  // are 2 to 4 and 7 to 7, the second closed at row 8.
  for (int row = 0; row <= count; ++row) {
    const bool wanted = row < count && !m_savedAreaSelection.empty() &&
                        m_savedAreaSelection.count(areas.TagAt(row));
    if (wanted && first < 0) first = row;
    if (!wanted && first >= 0) {
      selection.select(areas.index(first, 0), areas.index(row - 1, lastColumn));
      first = -1;
    }
  }
  QItemSelectionModel& model = *m_c.Echos->selectionModel();
  // The change is silent: neither EchosClick nor the view hears of it, so the viewport is
  // repainted by hand below and the callers refresh the links themselves.
  const QSignalBlocker blockAreas(&model);
  // Select adds to what is still selected and clears nothing.
  model.select(selection, QItemSelectionModel::Select);
  // The arrow keys go on from the selection, not from the top of the list.
  if (!selection.isEmpty()) {
    model.setCurrentIndex(selection.front().topLeft(), QItemSelectionModel::NoUpdate);
  }
  m_c.Echos->viewport()->update();
}

void TfmEditAreas::SetFilterView(bool on) {
  {
    // The call may come from either switch, so both are set to the same state; the blockers keep
    // this from being reported as a change.
    const QSignalBlocker blockButton(m_c.ToolButton6);
    const QSignalBlocker blockItem(m_c.Menu.Usefilterview1);
    m_c.ToolButton6->setChecked(on);
    m_c.Menu.Usefilterview1->setChecked(on);
  }
  // Set ahead of the reload, so that whatever asks for the flag during it sees the new state.
  SelfVar::UseFilter = on;
  // Areas the new view does not show cannot be reselected and drop out of the selection.
  SaveAreaSelection();
  ReloadAreaList();
  RestoreAreaSelection();
  ShowLinksOfSelection();
  if (m_history != nullptr) m_history->Refresh();
}

void TfmEditAreas::ApplyListColours() {
  for (QAbstractItemView* list :
       {static_cast<QAbstractItemView*>(m_c.Echos), static_cast<QAbstractItemView*>(m_c.links)}) {
    ColorSet::PaintList(*list, m_colors);
    list->viewport()->update();
  }
}

std::vector<int> TfmEditAreas::SelectedRows(const QAbstractItemView& list) const {
  // From the selection's ranges: the toolkit's selectedRows tests every
  // cell of every row, a tenth of a second for a hundred thousand areas.
  const int count = list.model()->rowCount();
  // One mark per row merges ranges that overlap or cover the same row in different columns, so the
  // result is ascending and holds no row twice.
  std::vector<char> selected(static_cast<std::size_t>(count), 0);
  for (const QItemSelectionRange& range : list.selectionModel()->selection()) {
    // Both ends are held to the rows the model has now. An invalid range, with top and bottom at
    // -1, marks nothing, and one that reaches past the last row cannot write outside the vector.
    for (int row = std::max(range.top(), 0); row <= range.bottom() && row < count; ++row) {
      selected[static_cast<std::size_t>(row)] = 1;
    }
  }
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(std::count(selected.begin(), selected.end(), 1)));
  for (int row = 0; row < count; ++row) {
    if (selected[static_cast<std::size_t>(row)] != 0) rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> TfmEditAreas::SelectedTags() const {
  return TagsOfRows(SelectedRows(*m_c.Echos));
}

// The rows must exist in the model as it is now; the tags come out in the order of the rows given.
std::vector<std::string> TfmEditAreas::TagsOfRows(const std::vector<int>& rows) const {
  const AreaListModel::TAreaListModel& areas = m_c.Echos->Areas();
  std::vector<std::string> tags;
  tags.reserve(rows.size());
  for (int row : rows) tags.push_back(areas.TagAt(row));
  return tags;
}

std::shared_ptr<const std::vector<std::string>> TfmEditAreas::SharedSelectedTags() const {
  // No row appears twice here, so when there are as many as the model has, every area is selected.
  const std::vector<int> rows = SelectedRows(*m_c.Echos);
  // A hub's whole list selected: its hundred thousand tags are not copied.
  if (!rows.empty() && rows.size() == static_cast<std::size_t>(m_c.Echos->Areas().rowCount())) {
    // A null answer is not an error; the tags are then copied as for a partial selection.
    if (auto all = m_c.Echos->Areas().TagsInListOrder()) return all;
  }
  // The caller gets an empty vector, not a null pointer, when nothing is selected.
  return std::make_shared<const std::vector<std::string>>(TagsOfRows(rows));
}

std::vector<std::string> TfmEditAreas::SelectedLinks() const {
  std::vector<std::string> links;
  for (int row : SelectedRows(*m_c.links)) links.push_back(Cp1251::BytesOf(*m_c.links->item(row)));
  return links;
}

// The check mark is itself the setting: FormCreate sets it from the stored options and FormClose
// writes it back.
bool TfmEditAreas::SortLinkList() const { return m_c.Menu.SortLinkList1->isChecked(); }

void TfmEditAreas::EchosClick() { ShowLinksOfSelection(); }

void TfmEditAreas::UpdateActions() {
  // The state given to AreaConfig also decides whether Enter and a double click on the area list
  // open the dialog, since both test it first.
  const bool area = m_c.Echos->selectionModel()->hasSelection();
  const bool link = m_c.links->selectionModel()->hasSelection();
  for (QWidget* w : {static_cast<QWidget*>(m_c.ToolButton3), static_cast<QWidget*>(m_c.ToolButton4),
                     static_cast<QWidget*>(m_c.ToolButton8)}) {
    w->setEnabled(area);
  }
  for (QAction* a : {m_c.Menu.AreaConfig, m_c.Menu.Removearea1, m_c.Menu.Addlinkstoareas1}) {
    a->setEnabled(area);
  }
  m_c.ToolButton9->setEnabled(link);
  m_c.ToolButton11->setEnabled(link);
  m_c.Popup.RemoveLink->setEnabled(link);
  m_c.Menu.Removelinksfromareas1->setEnabled(link);
}

void TfmEditAreas::FilterSwitchClick(bool on) { SetFilterView(on); }

// The check mark has already changed when triggered arrives, so the links are read in the new
// order.
void TfmEditAreas::SortLinkList1Click() { ShowLinksOfSelection(); }

void TfmEditAreas::ToolButton12Click() {
  if (m_linkEditWindow == nullptr) return;
  m_linkEditWindow->setGeometry(geometry());
  m_linkEditWindow->show();
  // The keys go on in the window shown.
  m_linkEditWindow->activateWindow();
  // Hidden last, so one of the two windows is on screen throughout. While hidden this window skips
  // Reload, and showEvent reads the areas when it comes back.
  hide();
}

void TfmEditAreas::LinkStateClick() {
  const QToolButton& button = *m_c.ToolButton11;
  // popup returns at once; the command runs later from the signal of the item chosen.
  m_c.Popup.PopupMenu1->popup(button.mapToGlobal(QPoint(0, button.height())));
}

void TfmEditAreas::RebuildSquishcfg1Click() {
  if (m_rebuildDialog != nullptr) RebuildCommand::Run(*m_rebuildDialog, *this);
}

void TfmEditAreas::AboutVelkoran1Click() {
  if (m_aboutBox == nullptr) return;
  DialogParts::ExecOver(*m_aboutBox, *this);
}

// Expects viewport coordinates. It answers true even when no link was hit, so the right press does
// not reach the list's own handling, which could change the selection.
bool TfmEditAreas::linksMouseDown(const QPoint& pos) {
  QListWidget& list = *m_c.links;
  QListWidgetItem* item = ListMenuPress::SelectForMenu(list, pos);
  if (item == nullptr) return true;
  // The right-clicked link becomes current, so the keys go on from it.
  list.setCurrentItem(item, QItemSelectionModel::NoUpdate);
  m_c.Popup.PopupMenu1->popup(list.viewport()->mapToGlobal(pos));
  return true;
}

void TfmEditAreas::linksContextKey() {
  QListWidget& list = *m_c.links;
  QListWidgetItem* item = list.currentItem();
  // After this block at least one link is selected, which front() below relies on. With no
  // selection and no current link there is nothing to act on, and no menu opens.
  if (list.selectedItems().isEmpty()) {
    if (item == nullptr) return;
    // This also runs UpdateActions through itemSelectionChanged, so the removal item is enabled
    // before the menu is shown.
    item->setSelected(true);
  }
  // Under the current link when it is in view, else under the list's top.
  QListWidgetItem* anchor =
      item != nullptr && item->isSelected() ? item : list.selectedItems().front();
  const QRect rect = list.visualItemRect(anchor);
  // The link counts as in view when its centre is; otherwise QPoint(), the viewport's top left
  // corner, is used.
  const QPoint at = list.viewport()->rect().contains(rect.center()) ? rect.bottomLeft() : QPoint();
  m_c.Popup.PopupMenu1->popup(list.viewport()->mapToGlobal(at));
}

void TfmEditAreas::SetAreaCount() {
  m_c.Label1->setText(QStringLiteral("AreaList: %1 item(s)").arg(m_c.Echos->Areas().rowCount()));
  // The label has to have its new size before the layout runs, because the progress bar and the
  // find field are placed by its width.
  m_c.Label1->adjustSize();
  FormResize();
}

void TfmEditAreas::SetLinkCount() {
  m_c.Label2->setText(QStringLiteral("Links: %1 item(s)").arg(m_c.links->count()));
  m_c.Label2->adjustSize();
  // The link list takes the width its entries need.
  FormResize();
}

void TfmEditAreas::FormResize() {
  EditAreasLayout::TInput in;
  in.bandHeight = m_c.CoolBar1->height();
  in.windowWidth = width();
  in.statusHeight = m_c.StatusBar1->isVisible() ? m_c.StatusBar1->height() : 0;
  // The central widget does not include the status bar, yet Compute takes that height off, so it
  // is added first. With a central height of 350 and a band of 40 the lists get 279 pixels,
  // whether a 20-pixel status bar is counted or not.
  in.clientHeight = centralWidget()->height() + in.statusHeight;
  in.areaLabelWidth = m_c.Label1->width();
  in.progressHeight = m_c.ProgressBar1->height();
  in.linkListWidth = LinkListWidth(in.windowWidth);
  const EditAreasLayout::TOutput out = EditAreasLayout::Compute(in);

  m_c.CoolBar1->setGeometry(0, 0, width(), in.bandHeight);
  m_c.ToolBar1->resize(out.toolBarWidth, m_c.ToolBar1->height());
  m_c.Label1->move(out.areaLabel);
  m_c.Label2->move(out.linkLabel);
  QRect area = out.areaList;
  area.setHeight(EditAreasLayout::WholeItemsHeight(area.height(), FixedHeightDelegate::kItemHeight,
                                                   m_c.Echos->frameWidth(),
                                                   m_c.Echos->CaptionHeight()));
  m_c.Echos->setGeometry(area);
  QRect links = out.linkList;
  // The link list takes the height already cut for the area list, so both end on the same line.
  links.setHeight(area.height());
  m_c.links->setGeometry(links);
  m_c.ProgressBar1->setGeometry(out.progress);
  m_c.FindEdit->setGeometry(out.find);
}

int TfmEditAreas::LinkListWidth(int windowWidth) const {
  // Wide enough for its longest entry, while the area list keeps most of the window.
  const QListWidget& list = *m_c.links;
  int widest = 0;
  for (int row = 0; row < list.count(); ++row) {
    widest = std::max(widest, list.fontMetrics().horizontalAdvance(list.item(row)->text()));
  }
  // Room for the text, the frame on both sides, 8 pixels of margin and a vertical scroll bar,
  // which is counted even when none is shown.
  const int needed = widest + 2 * list.frameWidth() + 8 +
                     list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
  // At a window width of 612 the limit is 204: a need of 177 is granted, one of 227 is cut to 204.
  // At 400 a third is only 133, so the inner max raises the limit to 137; std::clamp requires that
  // its upper bound is not below its lower one.
  return std::clamp(needed, EditAreasLayout::kLinkListWidth,
                    std::max(EditAreasLayout::kLinkListWidth, windowWidth / 3));
}

void TfmEditAreas::FormClose() {
  m_store.WriteColors(m_colors);
  m_store.WriteOptions({SelfVar::UseFilter, SortLinkList()});
  WindowPlace::Keep(*this, m_store);
  // The other window's place is stored here too, whether or not it is showing at the time.
  if (m_linkEditWindow != nullptr) WindowPlace::Keep(*m_linkEditWindow, m_store);
}

void TfmEditAreas::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The area file is known once the settings are read, before the first showing.
  if (m_fileWatcher == nullptr) WatchAreaFile();
  // A spontaneous show event comes from the window system, as when a minimised window is restored;
  // the lists are then still filled and keep their selection.
  if (!event->spontaneous()) ReloadAreaList();
}

void TfmEditAreas::Reload() {
  // A hidden window reads the file when it is shown again.
  if (!isVisible()) return;
  // The selection must be saved before the reload empties the list. The reload has already shown
  // the links of no selection, so they are looked up again once the areas are restored.
  SaveAreaSelection();
  ReloadAreaList();
  RestoreAreaSelection();
  ShowLinksOfSelection();
}

void TfmEditAreas::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TfmEditAreas::closeEvent(QCloseEvent* event) {
  // The window closes whatever the store says.
  CommandGuard::Run([this] { FormClose(); });
  event->accept();
}

// Returning true keeps the event from the watched control. The order of the branches matters:
// right clicks on the area list are taken before the general press branch, which therefore sees
// only the other buttons there.
bool TfmEditAreas::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == centralWidget()) {
    FormResize();
  } else if (watched == m_c.Echos && IsEnterKey(*event)) {
    // The list's own handling of Enter would take it before the menu's key.
    if (m_c.Menu.AreaConfig->isEnabled()) m_c.Menu.AreaConfig->trigger();
    // Enter is taken even while the command is disabled, so the list never acts on it itself.
    return true;
  } else if (watched == m_c.FindEdit && event->type() == QEvent::KeyPress) {
    // Keys that FindFieldKey does not use go on to the field, so typing works as usual.
    if (FindFieldKey(static_cast<QKeyEvent*>(event)->key())) return true;
  } else if (watched == m_c.links && IsContextKey(*event)) {
    CommandGuard::Run([this] { linksContextKey(); });
    return true;
  } else if (watched == m_c.Echos->viewport() && IsRightButton(*event)) {
    // A right click opens nothing here and must not replace a selection.
    if (event->type() == QEvent::MouseButtonPress) m_c.Echos->setFocus(Qt::MouseFocusReason);
    return true;
  } else if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == m_c.Echos->viewport()) {
      m_c.Echos->viewport()->update();
    } else if (watched == m_c.links->viewport() && mouse->button() == Qt::RightButton) {
      // Starts as true so that the press is still kept from the list if linksMouseDown fails
      // before it can answer.
      bool consumed = true;
      CommandGuard::Run([&] { consumed = linksMouseDown(mouse->position().toPoint()); });
      return consumed;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace fmEditAreasUnit
