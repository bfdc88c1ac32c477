/*
 * Shows tags in a list with OK and Cancel beside it and turns the user's selection back into tag
 * bytes. Fill has to run before the dialog is shown, and SelectedTags reads the answer afterwards.
 * The list widget is the only store between them: tags go in through Cp1251::MakeItem and come out
 * through Cp1251::BytesOf.
 */
#include "ui/dialogs/fmAddAreasUnit.h"

#include <QListWidget>
#include <QPushButton>

#include "ui/shared/Cp1251.h"
#include "ui/shared/DialogParts.h"
#include "ui/shared/PickList.h"

namespace fmAddAreasUnit {
namespace {

constexpr QSize kInitialSize(411, 253);
constexpr QSize kButtonSize(75, 25);
constexpr int kMargin = 16;
constexpr int kGap = 10;

}  // namespace

TfmAddAreas::TfmAddAreas(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmAddAreas"));
  setWindowTitle(QStringLiteral("Select area to connect"));
  m_list = DialogParts::MakeListBox(this, "ListBox1", QAbstractItemView::ExtendedSelection);
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("OKButton"));
  m_ok->setDefault(true);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("CancelButton"));
  for (QPushButton* button : {m_ok, m_cancel}) button->setFixedSize(kButtonSize);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(kInitialSize);
  // The list is 292 by 195 pixels; right() gives 16 + 292 - 1 = 307, so both buttons start at x =
  // 317.
  m_list->setGeometry(kMargin, kMargin, kInitialSize.width() - 119, kInitialSize.height() - 58);
  const int buttonsLeft = m_list->geometry().right() + kGap;
  m_ok->move(buttonsLeft, kMargin);
  m_cancel->move(buttonsLeft, kMargin + 32);
  // A double click on an area picks it, as a click and OK would; so does Enter.
  PickList::Install(*this, *m_list, *m_ok);
}

void TfmAddAreas::Fill(const std::vector<std::string>& tags, const ColorSet::TColorSet& colors) {
  ColorSet::PaintList(*m_list, colors);
  m_list->clear();
  for (const std::string& tag : tags) m_list->addItem(Cp1251::MakeItem(tag));
  // NoUpdate makes the first row current without selecting it, so SelectedTags stays empty until
  // the user picks something.
  if (m_list->count() > 0) m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  m_list->setFocus();
}

std::vector<std::string> TfmAddAreas::SelectedTags() const {
  std::vector<std::string> tags;
  for (int row = 0; row < m_list->count(); ++row) {
    if (m_list->item(row)->isSelected()) tags.push_back(Cp1251::BytesOf(*m_list->item(row)));
  }
  return tags;
}

}  // namespace fmAddAreasUnit
