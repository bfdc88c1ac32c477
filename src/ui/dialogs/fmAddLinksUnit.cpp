/*
 * Lets the user pick links from a list or type one address, and hands back the result as bytes.
 * SetLinks fills the list, Choose runs the dialog and reads the selection after OK. A typed
 * address takes the same way out: it replaces the list with one selected item and accepts, so
 * SelectedLinks needs no special case for it. The OK button follows the selection throughout.
 */
#include "ui/dialogs/fmAddLinksUnit.h"

#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>

#include "core/CharCvt.h"
#include "model/SubscriptionEdits.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/DialogParts.h"
#include "ui/shared/PickList.h"

namespace fmAddLinksUnit {

// Only a reference to the colours is kept, so the caller's set must outlive the dialog.
TfmAddLinks::TfmAddLinks(const ColorSet::TColorSet& colors, QWidget* parent)
    : QDialog(parent), m_colors(colors) {
  DialogParts::SetUpDialog(*this, "fmAddLinks", QStringLiteral("Select link(s) to add"),
                           QSize(258, 203));
  mxFlatListBox1 =
      DialogParts::MakeListBox(this, "mxFlatListBox1", QAbstractItemView::ExtendedSelection);
  mxFlatListBox1->setGeometry(8, 8, 161, 185);
  mxFlatButton1 =
      DialogParts::MakeButton(this, "mxFlatButton1", QStringLiteral("OK"), {176, 8, 75, 25});
  mxFlatButton2 =
      DialogParts::MakeButton(this, "mxFlatButton2", QStringLiteral("Cancel"), {176, 40, 75, 25});
  mxFlatButton3 = DialogParts::MakeButton(this, "mxFlatButton3", QStringLiteral("Select All"),
                                          {176, 80, 75, 25});
  mxFlatButton4 = DialogParts::MakeButton(this, "mxFlatButton4", QStringLiteral("Add by hand"),
                                          {176, 168, 75, 25});
  mxFlatButton4->setToolTip(QStringLiteral("Ввести линка вручную"));
  mxFlatButton1->setEnabled(false);

  connect(mxFlatListBox1, &QListWidget::itemSelectionChanged, this,
          &TfmAddLinks::mxFlatListBox1SelectionChanged);
  connect(mxFlatButton1, &QPushButton::clicked, this, &QDialog::accept);
  connect(mxFlatButton2, &QPushButton::clicked, this, &QDialog::reject);
  connect(mxFlatButton3, &QPushButton::clicked, this, &TfmAddLinks::mxFlatButton3Click);
  connect(mxFlatButton4, &QPushButton::clicked, this,
          [this] { CommandGuard::Run([this] { mxFlatButton4Click(); }); });
  PickList::Install(*this, *mxFlatListBox1, *mxFlatButton1);
}

void TfmAddLinks::SetLinks(const std::vector<std::string>& links) {
  mxFlatListBox1->clear();
  for (const std::string& link : links) mxFlatListBox1->addItem(Cp1251::MakeItem(link));
  // Called directly so that OK is disabled for the new list even if clearing the old one signals
  // no selection change.
  mxFlatListBox1SelectionChanged();
}

std::optional<std::vector<std::string>> TfmAddLinks::Choose(const QWidget* owner) {
  DialogParts::CentreOn(*this, owner);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return SelectedLinks();
}

std::vector<std::string> TfmAddLinks::SelectedLinks() const {
  std::vector<std::string> links;
  for (int row = 0; row < mxFlatListBox1->count(); ++row) {
    const QListWidgetItem& item = *mxFlatListBox1->item(row);
    if (item.isSelected()) links.push_back(Cp1251::BytesOf(item));
  }
  return links;
}

void TfmAddLinks::showEvent(QShowEvent* event) {
  // Painted at each showing rather than in the constructor, so colours changed in between are
  // picked up.
  ColorSet::PaintList(*mxFlatListBox1, m_colors);
  mxFlatListBox1->setFocus(Qt::OtherFocusReason);
  QDialog::showEvent(event);
}

void TfmAddLinks::mxFlatListBox1SelectionChanged() {
  // OK means "add these": it is offered exactly while there is something to add.
  mxFlatButton1->setEnabled(!mxFlatListBox1->selectedItems().isEmpty());
}

void TfmAddLinks::mxFlatButton3Click() { mxFlatListBox1->selectAll(); }

void TfmAddLinks::mxFlatButton4Click() {
  QInputDialog box(this);
  box.setObjectName(QStringLiteral("InputBox"));
  box.setWindowTitle(QStringLiteral("Add new link"));
  box.setLabelText(QStringLiteral("Enter link full address"));
  box.setTextValue(QString());
  if (box.exec() != QDialog::Accepted) return;
  // Bytes in the code page of the file, so that a report shows what was typed.
  const std::string utf8 = box.textValue().trimmed().toStdString();
  // Text that cannot be converted goes on as its UTF-8 bytes instead of being dropped.
  const std::string typed = CharCvt::Utf8ToCp1251(utf8).value_or(utf8);
  if (typed.empty()) return;
  // Checked by the routine the command-line tool uses, so both refuse the same input.
  const std::optional<std::string> address = Squish::LinkAddressToEdit(typed);
  // An address that is refused ends only the input box: this dialog stays open with its list and
  // selection untouched.
  if (!address) return;
  // The typed link replaces everything offered, including links already selected, so Choose
  // returns exactly this one. It must be selected before accept(), because SelectedLinks skips
  // unselected rows.
  mxFlatListBox1->clear();
  mxFlatListBox1->addItem(Cp1251::MakeItem(*address));
  mxFlatListBox1->item(0)->setSelected(true);
  accept();
}

}  // namespace fmAddLinksUnit
