/*
 * Edits the settings of one or several areas at once, writing each change to the session as it is
 * made rather than on OK. Fill opens the session and shows the combined values; clicks on buttons
 * and boxes write at once, while text fields write when the focus leaves them or on OK. For each
 * text field m_fields keeps the last written value, whether the user edited it and whether the
 * areas differ; m_fileState and m_fileLinkType do the same for boxes and link type. A failed write
 * puts the control back to that stored state.
 */
#include "ui/dialogs/fmAreaConfigUnit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QValidator>

#include "core/SelfVar.h"
#include "core/Words.h"
#include "ui/dialogs/MinimizeAll.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/DialogParts.h"

namespace fmAreaConfigUnit {
namespace {

constexpr QSize kClientSize(426, 416);

// The group field shows typed letters in upper case.
class TUpperCase : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// True for the container itself and for widgets inside it, so the parts of a combo box count as
// the combo; a null widget is in nothing.
bool Within(const QWidget* widget, const QWidget* container) {
  return widget != nullptr && (widget == container || container->isAncestorOf(widget));
}

QString Shown(const std::string& bytes) { return Cp1251::Decode(bytes); }

Qt::CheckState ToCheckState(AreaConfig::Check check) {
  switch (check) {
    case AreaConfig::Check::Checked:
      return Qt::Checked;
    case AreaConfig::Check::Undetermined:
      return Qt::PartiallyChecked;
    case AreaConfig::Check::Unchecked:
      break;
  }
  return Qt::Unchecked;
}

}  // namespace

TfmAreaconfig::TfmAreaconfig(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmAreaconfig"));
  setWindowTitle(QStringLiteral("Area configuration"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(DialogParts::DialogFont());
  m_c = AreaConfigControls::Build(*this);
  setFixedSize(kClientSize);
  new MinimizeAll::TMinimizeAll(*this);

  // The array is indexed by Field. The purge fields have to stay last in that enum, because other
  // methods recognise them by field >= StoreLast.
  m_fields[Description].widget = m_c.Edit1;
  m_fields[Aka].widget = m_c.ComboBox1;
  m_fields[Group].widget = m_c.ComboBox2;
  m_fields[StoreLast].widget = m_c.StoreLast.Field;
  m_fields[SaveNew].widget = m_c.SaveNew.Field;
  m_fields[Days].widget = m_c.Days.Field;
  m_c.ComboBox2->setValidator(new TUpperCase(m_c.ComboBox2));
  {
    const QSignalBlocker block(m_c.ComboBox2);
    for (const std::string& item : AreaConfig::GroupItems()) m_c.ComboBox2->addItem(Shown(item));
  }
  for (QComboBox* combo : {m_c.ComboBox1, m_c.ComboBox2}) combo->installEventFilter(this);
  ConnectControls();
}

TfmAreaconfig::~TfmAreaconfig() = default;

void TfmAreaconfig::ConnectControls() {
  // This signal covers the whole application, so FocusChanged itself has to sort out moves that do
  // not concern the dialog.
  connect(qApp, &QApplication::focusChanged, this, &TfmAreaconfig::FocusChanged);
  for (int f = 0; f < FieldCount; ++f) {
    // textEdited comes from typing and not from setText, so filling a field from the program never
    // marks it as edited.
    connect(EditOf(static_cast<Field>(f)), &QLineEdit::textEdited, this,
            [this, f] { m_fields[static_cast<std::size_t>(f)].edited = true; });
  }
  for (Field f : {Aka, Group}) {
    auto* combo = static_cast<QComboBox*>(m_fields[f].widget);
    // Picking an item from the drop-down list emits no textEdited, so it is marked as an edit
    // here.
    connect(combo, &QComboBox::activated, this, [this, f] { m_fields[f].edited = true; });
  }
  connect(m_c.LinkType, &QButtonGroup::idClicked, this,
          [this](int id) { CommandGuard::Run([&] { SetAllRadioClick(id); }); });
  for (QCheckBox* box : {m_c.mxFlatCheckBox1, m_c.mxFlatCheckBox2, m_c.mxFlatCheckBox3}) {
    connect(box, &QCheckBox::clicked, this,
            [this, box] { CommandGuard::Run([&] { AreaFlagClick(box); }); });
  }
  for (Field f : {StoreLast, SaveNew, Days}) {
    connect(PurgeRow(f).Box, &QCheckBox::clicked, this,
            [this, f] { CommandGuard::Run([&] { PurgeBoxClick(f); }); });
  }
  connect(m_c.mxFlatButton1, &QPushButton::clicked, this, &TfmAreaconfig::accept);
  connect(m_c.Button1, &QPushButton::clicked, this, &TfmAreaconfig::reject);
}

QLineEdit* TfmAreaconfig::EditOf(Field field) const {
  switch (field) {
    case Description:
      return m_c.Edit1;
    case Aka:
      return m_c.ComboBox1->lineEdit();
    case Group:
      return m_c.ComboBox2->lineEdit();
    default:
      return PurgeRow(field).Field;
  }
}

// Every field other than StoreLast and SaveNew gets the Days row, so callers must pass a purge
// field only. PurgeFlag follows the same rule.
const AreaConfigControls::TPurgeRow& TfmAreaconfig::PurgeRow(Field field) const {
  return field == StoreLast ? m_c.StoreLast : field == SaveNew ? m_c.SaveNew : m_c.Days;
}

int TfmAreaconfig::PurgeFlag(Field field) {
  return field == StoreLast ? SelfVar::kFlagStoreLast
         : field == SaveNew ? SelfVar::kFlagSaveNew
                            : SelfVar::kFlagDays;
}

void TfmAreaconfig::AC_AllClear() {
  ShowDescription({}, false);
  SetLinkTypeButton(-1);
  for (QCheckBox* box : {m_c.mxFlatCheckBox1, m_c.mxFlatCheckBox2, m_c.mxFlatCheckBox3,
                         m_c.StoreLast.Box, m_c.SaveNew.Box, m_c.Days.Box}) {
    SetBoxState(box, Qt::Unchecked);
  }
  m_c.ComboBox2->setEditText({});
  for (Field f : {StoreLast, SaveNew, Days}) {
    PurgeRow(f).Field->clear();
    PurgeRow(f).Field->setEnabled(false);
  }
  {
    const QSignalBlocker block(m_c.ComboBox1);
    m_c.ComboBox1->clear();
    // Fill relies on this list and on m_akaItems being fresh: it later adds only what the
    // session's values bring on top.
    m_systemAkas = SelfVar::FillComboByAKAs();
    m_akaItems = AreaConfig::AkaItems(m_systemAkas, {});
    for (const std::string& item : m_akaItems) m_c.ComboBox1->addItem(Shown(item));
    m_c.ComboBox1->setEditText({});
  }
  // Keeps the widget pointers set in the constructor and resets the rest, so no edit from an
  // earlier filling can be written to the new areas.
  for (TTextField& field : m_fields) field = TTextField{field.widget, {}, false, false};
  m_fileLinkType = -1;
}

void TfmAreaconfig::Fill(std::vector<std::string> tags,
                         const AreaConfig::TSession::Progress& progress) {
  AC_AllClear();
  m_session = AreaConfig::TSession::Open(std::move(tags), progress);
  const AreaConfig::View view = AreaConfig::Display(m_session.Fold());
  // The tags were moved into the session above, so the title has to take them from there.
  m_c.Label1->setText(Shown(AreaConfig::Title(m_session.Tags())));

  // With differing descriptions the field shows a grey notice, which must not count as a value:
  // the committed text stays empty and "different" is set.
  m_fields[Description].committed = view.DescriptionGrey ? QString() : Shown(view.Description);
  m_fields[Description].different = view.DescriptionGrey;
  ShowDescription(Shown(view.Description), view.DescriptionGrey);

  SetLinkTypeButton(view.LinkTypeButton);
  m_fileLinkType = view.LinkTypeButton;

  const std::vector<std::string> items = AreaConfig::AkaItems(m_systemAkas, view);
  // The combo already holds the first m_akaItems.size() entries, so only the tail is added: with 3
  // present and 5 in the new list, entries 3 and 4 are appended. This needs the new list to begin
  // with the old one.
  for (std::size_t i = m_akaItems.size(); i < items.size(); ++i) {
    m_c.ComboBox1->addItem(Shown(items[i]));
  }
  m_akaItems = items;
  for (auto [field, value] : {std::pair{Aka, &view.Aka}, std::pair{Group, &view.Group}}) {
    auto* combo = static_cast<QComboBox*>(m_fields[field].widget);
    const QSignalBlocker block(combo);
    combo->setEditText(Shown(*value));
    m_fields[field].committed = Shown(*value);
    // An empty value stands for areas that differ. Any text the user then enters is written, even
    // if it equals the committed one.
    m_fields[field].different = value->empty();
  }

  SetBoxState(m_c.mxFlatCheckBox1, ToCheckState(view.Visible));
  SetBoxState(m_c.mxFlatCheckBox2, ToCheckState(view.ControlInfo));
  SetBoxState(m_c.mxFlatCheckBox3, ToCheckState(view.Squish));
  for (auto [field, purge] : {std::pair{StoreLast, &view.StoreLast},
                              std::pair{SaveNew, &view.SaveNew}, std::pair{Days, &view.Days}}) {
    SetBoxState(PurgeRow(field).Box, ToCheckState(purge->State));
    PurgeRow(field).Field->setEnabled(purge->FieldEnabled);
    PurgeRow(field).Field->setText(Shown(purge->Text));
    m_fields[field].committed = Shown(purge->Text);
    // Only a checked box with a text counts as one common value; a grey or unchecked box, or an
    // empty text, makes a later edit always be written.
    m_fields[field].different = purge->State != AreaConfig::Check::Checked || purge->Text.empty();
  }
  // Starting on Cancel keeps the focus out of the description, where entering would clear the grey
  // notice.
  m_c.Button1->setFocus();
}

// Changes reach the session while the dialog is open, so taking them back needs this call.
void TfmAreaconfig::UndoChanges() { m_session.Undo(); }

bool TfmAreaconfig::TickedButEmpty(Field field) const {
  // The box says the flag is set, the file does not have it, and no value
  // was typed.
  if (field < StoreLast) return false;
  const AreaConfigControls::TPurgeRow& row = PurgeRow(field);
  return row.Field->isEnabled() && row.Box->checkState() == Qt::Checked &&
         m_fileState.value(row.Box) != Qt::Checked && row.Field->text().trimmed().isEmpty();
}

// Pressing Enter or OK need not move the focus, so pending edits are written here in field order.
// The first field that is not done keeps the dialog open; fields before it stay written. Edits in
// a disabled field are passed over.
void TfmAreaconfig::accept() {
  for (int f = 0; f < FieldCount; ++f) {
    const auto field = static_cast<Field>(f);
    if ((m_fields[field].edited && m_fields[field].widget->isEnabled()) || TickedButEmpty(field)) {
      // Starts false so that a FieldExit that does not run to its end also keeps the dialog open.
      bool done = false;
      CommandGuard::Run([&] { done = FieldExit(field); });
      if (!done) return;
    }
  }
  QDialog::accept();
}

void TfmAreaconfig::FocusChanged(QWidget* old, QWidget* now) {
  // Only a move between the dialog's own controls counts as leaving a field:
  // not a message box, another window or the dialog closing.
  if (!isVisible() || now == nullptr || now->window() != this) return;
  for (int f = 0; f < FieldCount; ++f) {
    const auto field = static_cast<Field>(f);
    const QWidget* widget = m_fields[field].widget;
    if (Within(now, widget) || now == m_c.Button1) continue;  // Cancel undoes everything anyway
    const bool purge = field >= StoreLast;
    // Moving to its own box may untick it, which removes the value: the typed
    // value is written when the focus goes on from the box instead.
    if (purge && now == PurgeRow(field).Box) continue;
    const bool leftField = Within(old, widget);
    // Example: the user types 30 for Days and moves to the Days box, which writes nothing yet;
    // moving on from the box then writes the 30, provided the field is still enabled.
    const bool leftOwnBox =
        purge && old == PurgeRow(field).Box && m_fields[field].edited && widget->isEnabled();
    if (leftField || leftOwnBox) CommandGuard::Run([&] { FieldExit(field); });
  }
  if (Within(now, m_c.Edit1) && !Within(old, m_c.Edit1)) Edit1Enter();
}

bool TfmAreaconfig::FieldExit(Field field) {
  switch (field) {
    case Description:
      return DescriptionExit();
    case Aka:
    case Group:
      return ComboExit(field);
    default:
      return PurgeExit(field);
  }
}

// The "grey" property records which kind of text is showing, and Edit1Enter goes by it. Colours
// come from the application palette, so switching back from grey restores the normal text colour.
void TfmAreaconfig::ShowDescription(const QString& text, bool grey) {
  QPalette palette = m_c.Edit1->palette();
  palette.setColor(
      QPalette::Text,
      QApplication::palette().color(grey ? QPalette::Disabled : QPalette::Active, QPalette::Text));
  m_c.Edit1->setPalette(palette);
  m_c.Edit1->setText(text);
  m_c.Edit1->setProperty("grey", grey);
}

// Removes the notice so that typing starts in an empty field. This is no edit: leaving without
// typing makes DescriptionExit show the notice again.
void TfmAreaconfig::Edit1Enter() {
  if (m_c.Edit1->property("grey").toBool()) ShowDescription({}, false);
}

bool TfmAreaconfig::DescriptionExit() {
  TTextField& field = m_fields[Description];
  if (!field.edited) {
    // Nothing typed: the field shows again what the lines hold.
    if (field.different)
      ShowDescription(Shown(std::string(AreaConfig::kDifferentDescription)), true);
    return true;
  }
  const std::string typed = Cp1251::Encode(m_c.Edit1->text());
  const QString trimmed = Shown(AreaConfig::TrimField(typed));
  // Unchanged text is skipped only when all areas share it; when they differ, the same text still
  // has to be written to make them equal.
  if (!field.different && trimmed == field.committed) {
    field.edited = false;
    m_c.Edit1->setText(trimmed);
    return true;
  }
  const std::optional<AreaConfig::FlagWrite> write = AreaConfig::DescriptionWrite(typed);
  // Cleared before the write, so a focus change during it finds no pending edit and does not write
  // the same text a second time.
  field.edited = false;
  if (write && Write(write)) {
    field.committed = trimmed;
    field.different = false;
  }
  // Runs after success and failure alike: a written text is already in "committed", otherwise the
  // previous value comes back. The focus returns to the field only if the text was refused.
  ShowFileValue(Description);
  if (!write) ReturnFocus(m_c.Edit1);
  return write.has_value();
}

void TfmAreaconfig::ShowFileValue(Field field) {
  const TTextField& state = m_fields[field];
  if (field == Description) {
    ShowDescription(
        state.different ? Shown(std::string(AreaConfig::kDifferentDescription)) : state.committed,
        state.different);
  } else if (field == Aka || field == Group) {
    auto* combo = static_cast<QComboBox*>(state.widget);
    const QSignalBlocker block(combo);
    combo->setEditText(state.committed);
  } else {
    PurgeRow(field).Field->setText(state.committed);
  }
}

bool TfmAreaconfig::ComboExit(Field field) {
  TTextField& state = m_fields[field];
  if (!state.edited) return true;
  auto* combo = static_cast<QComboBox*>(state.widget);
  const QString text = combo->currentText();
  // Letter case alone is no change here, unlike in the description and purge fields.
  if (!state.different && text.compare(state.committed, Qt::CaseInsensitive) == 0) {
    state.edited = false;
    return true;
  }
  const std::string bytes = Cp1251::Encode(text);
  // The AKA text is checked together with the items on offer, so m_akaItems must match what the
  // combo shows.
  const std::optional<AreaConfig::FlagWrite> write =
      field == Aka ? AreaConfig::ComboWrite(SelfVar::kFlagAka, bytes, m_akaItems)
                   : AreaConfig::GroupWrite(bytes);
  state.edited = false;
  if (write && Write(write)) {
    // Removing the flag leaves no value to show, so the field then displays the text for "none".
    state.committed = write->Remove ? Shown(std::string(AreaConfig::kNone)) : Shown(write->Value);
    state.different = false;
  }
  ShowFileValue(field);
  if (!write) ReturnFocus(combo);
  return write.has_value();
}

bool TfmAreaconfig::PurgeExit(Field field) {
  TTextField& state = m_fields[field];
  QLineEdit* edit = PurgeRow(field).Field;
  if (!state.edited && TickedButEmpty(field)) {
    // Nothing to write: the box goes back to what the file holds, so the
    // dialog never shows a flag the file does not have.
    const AreaConfigControls::TPurgeRow& row = PurgeRow(field);
    SetBoxState(row.Box, m_fileState.value(row.Box));
    // Only a checked box has a usable field; going back to unchecked or grey disables it again.
    row.Field->setEnabled(row.Box->checkState() == Qt::Checked);
    return true;
  }
  if (!state.edited) return true;
  const std::string typed = Cp1251::Encode(edit->text());
  const QString trimmed = Shown(AreaConfig::TrimField(typed));
  if (!state.different && trimmed == state.committed) {
    state.edited = false;
    edit->setText(trimmed);
    return true;
  }
  const std::optional<AreaConfig::FlagWrite> write =
      AreaConfig::PurgeValueWrite(PurgeFlag(field), typed);
  state.edited = false;
  if (write && Write(write)) {
    state.committed = trimmed;
    state.different = false;
    // A written value means the flag is now set, which also stops TickedButEmpty from treating the
    // box as unfinished.
    m_fileState[PurgeRow(field).Box] = Qt::Checked;
  }
  ShowFileValue(field);
  if (!write) ReturnFocus(edit);
  return write.has_value();
}

void TfmAreaconfig::SetAllRadioClick(int button) {
  if (!isVisible()) return;
  if (Write(AreaConfig::LinkTypeWrite(button))) {
    m_fileLinkType = button;
  } else {
    // The click has already moved the button, so a failed write moves it back; a stored -1 leaves
    // none checked.
    SetLinkTypeButton(m_fileLinkType);
  }
}

void TfmAreaconfig::AreaFlagClick(QCheckBox* box) {
  if (!isVisible()) return;
  // The first click on a grey box makes it checked. Without this line, later clicks would go
  // through the grey state again, which cannot be written as on or off.
  box->setTristate(false);
  const bool checked = box->isChecked();
  const AreaConfig::FlagWrite write = box == m_c.mxFlatCheckBox1 ? AreaConfig::VisibleWrite(checked)
                                      : box == m_c.mxFlatCheckBox2
                                          ? AreaConfig::ControlInfoWrite(checked)
                                          : AreaConfig::SquishWrite(checked);
  if (Write(write)) {
    m_fileState[box] = box->checkState();
  } else {
    // Goes through SetBoxState so that a box that was grey gets its third state back as well.
    SetBoxState(box, m_fileState.value(box));
  }
}

// The two directions differ: ticking only opens the field, and the flag is written with its value
// later, while unticking removes the flag at once.
void TfmAreaconfig::PurgeBoxClick(Field field) {
  const AreaConfigControls::TPurgeRow& row = PurgeRow(field);
  TTextField& state = m_fields[field];
  row.Box->setTristate(false);
  if (row.Box->isChecked()) {
    row.Field->setEnabled(true);
    // A value still showing from before the box was unticked is the operator's to write.
    state.edited = !row.Field->text().isEmpty() && row.Field->text() != state.committed;
    if (isVisible() && row.Field->focusPolicy() != Qt::NoFocus) row.Field->setFocus();
    return;
  }
  row.Field->setEnabled(false);
  if (!isVisible()) return;
  state.edited = false;
  if (Write(AreaConfig::PurgeOffWrite(PurgeFlag(field)))) {
    m_fileState[row.Box] = Qt::Unchecked;
    // The text stays visible in the disabled field. If it shows 30 and the box is ticked again, 30
    // differs from the now empty committed value, so it counts as edited and is written on
    // leaving.
    state.committed.clear();
    state.different = false;
  } else {
    SetBoxState(row.Box, m_fileState.value(row.Box));
    // The flag is still there after a failed removal, so the field disabled above opens again if
    // the box is back to checked.
    row.Field->setEnabled(row.Box->checkState() == Qt::Checked);
  }
}

// Takes 0 to 5; any other number, such as -1 for differing link types, clears all buttons. Setting
// a button here emits no idClicked, so nothing is written.
void TfmAreaconfig::SetLinkTypeButton(int button) {
  if (button >= 0 && button < 6) {
    m_c.mxFlatRadioButton[static_cast<std::size_t>(button)]->setChecked(true);
    return;
  }
  // No button checked: an exclusive group cannot uncheck its last one.
  m_c.LinkType->setExclusive(false);
  for (QRadioButton* radio : m_c.mxFlatRadioButton) radio->setChecked(false);
  m_c.LinkType->setExclusive(true);
}

// Also records the state as what the file holds, so it must not be used for a state that is still
// to be written. After a click, the handlers update m_fileState only once the write has succeeded.
void TfmAreaconfig::SetBoxState(QCheckBox* box, Qt::CheckState state) {
  box->setTristate(state == Qt::PartiallyChecked);
  box->setCheckState(state);
  m_fileState[box] = state;
}

void TfmAreaconfig::ReturnFocus(QWidget* widget) {
  widget->setFocus();
  // Selects the text of a plain field so that typing replaces it; a combo box only gets the focus.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

// An empty write, meaning refused input, returns false without touching the session. Callers
// update their stored state only on true, so the result of the guard decides whether the new value
// is kept.
bool TfmAreaconfig::Write(const std::optional<AreaConfig::FlagWrite>& write) {
  if (!write) return false;
  return CommandGuard::Run([&] { m_session.Write(*write); });
}

void TfmAreaconfig::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  // At the fixed width of 426 this is 417. The lower frame ends 8 pixels above the OK button and
  // so follows its position.
  const int right = width() - 9;
  painter.drawRect(QRect(QPoint(8, 8), QPoint(right, 35)));
  painter.drawRect(QRect(QPoint(8, 42), QPoint(right, m_c.mxFlatButton1->y() - 8)));
}

bool TfmAreaconfig::eventFilter(QObject* watched, QEvent* event) {
  // An editable combo box keeps Enter and Escape to itself; the dialog's keys must still work.
  if (event->type() == QEvent::KeyPress) {
    auto* combo = qobject_cast<QComboBox*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // While the drop-down list is open the keys are left to it, so Escape closes the list and not
    // the dialog. Otherwise returning true keeps the combo from handling the key too.
    if (combo != nullptr && (combo->view() == nullptr || !combo->view()->isVisible())) {
      if (key == Qt::Key_Escape) {
        reject();
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace fmAreaConfigUnit
